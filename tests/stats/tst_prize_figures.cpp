// What the draws really paid, in figures: the means per tier, the 1等 by year with its cap, and
// the return of a set chosen at random beside the average ticket sold. Draws 1 and 7 as paid
// (1999); draw 7's 1等 hit the cap.

#include <QTest>

#include "history/draw_history.h"
#include "history/prize_table.h"
#include "stats/prize_figures.h"

using namespace stats;

namespace {

history::DrawHistory sevenDraws()
{
    history::DrawHistory draws;
    const char* codes[] = {"110413", "110427", "110511", "110525", "110608", "110622", "110706"};
    std::int16_t n = 1;
    for (const char* code : codes) {
        draws.append(history::DrawRecord{n, code, {1, 2, 3, 4, 5}, -6});
        ++n;
    }
    return draws;
}

} // namespace

class TestPrizeFigures : public QObject
{
    Q_OBJECT

private slots:
    void figuresOfTwoDraws();
};

void TestPrizeFigures::figuresOfTwoDraws()
{
    history::PrizeTable prizes;
    prizes.set({1, {{{29, 6'090'500}, {46, 275'800}, {2331, 9'400}, {59593, 900}}}, 800'000'000});
    prizes.set({7, {{{3, 40'000'000}, {57, 2'381'300}, {1289, 23'000}, {61193, 1'200}}}, {}});
    // A made-up draw 2 with no 1等 winner: left out of the 1等 figures and of the random set's
    // return. Draw 1's sales are made up too.
    prizes.set({2, {{{0, {}}, {35, 380'800}, {1672, 13'800}, {50969, 1'100}}}, {}});
    const PrizeFigures figures = prizeFigures(prizes, sevenDraws());

    QCOMPARE(figures.tiers[0].mean.draws, 2);
    QCOMPARE(figures.tiers[0].mean.yen, (6'090'500.0 + 40'000'000.0) / 2);
    QCOMPARE(figures.tiers[0].lowest, 6'090'500);
    QCOMPARE(figures.tiers[0].highest, 40'000'000);
    QCOMPARE(figures.tiers[3].mean.draws, 3);

    QCOMPARE(figures.firstByYear.size(), std::size_t{1});
    QCOMPARE(figures.firstByYear[0].year, 1999);
    QCOMPARE(figures.firstByYear[0].capped, 1);

    // Per draw: the chances of the tiers (1, 5, 125 and 3,250 sets of 169,911) at its prizes,
    // over the 200 yen a set costs.
    const double draw1 =
        (6'090'500.0 + 5 * 275'800.0 + 125 * 9'400.0 + 3'250 * 900.0) / 169'911 / 200;
    const double draw7 =
        (40'000'000.0 + 5 * 2'381'300.0 + 125 * 23'000.0 + 3'250 * 1'200.0) / 169'911 / 200;
    QCOMPARE(figures.randomSetDraws, 2);
    QCOMPARE(*figures.randomSetReturn, (draw1 + draw7) / 2);

    // Only draw 1 states its sales: the prizes paid over them.
    QCOMPARE(figures.salesDraws, 1);
    const double paid = 29 * 6'090'500.0 + 46 * 275'800.0 + 2331 * 9'400.0 + 59593 * 900.0;
    QCOMPARE(*figures.soldTicketReturn, paid / 800'000'000.0);
}

QTEST_GUILESS_MAIN(TestPrizeFigures)
#include "tst_prize_figures.moc"
