// What kept sets won in yen: each win at its draw's real prize, the theoretical amount only where
// the real one is unknown, and the 収支 in total and per year. The draws and prizes are the
// lottery's own (draws 1 to 7, 1999; draw 7's 1等 hit the 40,000,000-yen cap).

#include <QTest>

#include "history/draw_history.h"
#include "history/prize_table.h"
#include "stats/proposal_check.h"

using namespace stats;
using history::DrawPrizes;
using history::PrizeTable;

namespace {

history::DrawHistory firstSevenDraws()
{
    history::DrawHistory draws;
    for (const history::DrawRecord& draw :
         std::initializer_list<history::DrawRecord>{{1, "110413", {1, 3, 17, 20, 25}, -26},
                                                    {2, "110427", {2, 11, 12, 21, 30}, -28},
                                                    {3, "110511", {1, 8, 10, 24, 30}, -28},
                                                    {4, "110525", {11, 12, 14, 20, 31}, -29},
                                                    {5, "110608", {8, 9, 15, 21, 25}, -23},
                                                    {6, "110622", {2, 11, 16, 24, 29}, -4},
                                                    {7, "110706", {3, 24, 25, 26, 31}, -2}})
        draws.append(draw);
    return draws;
}

// Draw 2's 4等 is left unknown, and its 1等 had no winner in this made-up row.
PrizeTable prizesOfTheFirstDraws()
{
    PrizeTable prizes;
    prizes.set({1, {{{29, 6'090'500}, {46, 275'800}, {2331, 9'400}, {59593, 900}}}, {}});
    prizes.set({2, {{{0, {}}, {35, 380'800}, {1672, 13'800}, {}}}, {}});
    prizes.set({7, {{{3, 40'000'000}, {57, 2'381'300}, {1289, 23'000}, {61193, 1'200}}}, {}});
    return prizes;
}

} // namespace

class TestLedger : public QObject
{
    Q_OBJECT

private slots:
    void payoutAtRealPrizes_data();
    void payoutAtRealPrizes();
    void keptRunsBalance();
    void ownNumbersOverTheHistory();
};

void TestLedger::payoutAtRealPrizes_data()
{
    QTest::addColumn<int>("draw");
    QTest::addColumn<int>("tier");
    QTest::addColumn<qint64>("yen");
    QTest::addColumn<bool>("theoretical");

    QTest::newRow("3等 at draw 1") << 1 << 3 << qint64{9'400} << false;
    QTest::newRow("1等 at its cap, draw 7") << 7 << 1 << qint64{40'000'000} << false;
    QTest::newRow("unknown 4等, draw 2") << 2 << 4 << qint64{1'000} << true;
    QTest::newRow("1等 with no winner on record") << 2 << 1 << qint64{10'000'000} << true;
    QTest::newRow("a draw the file lacks") << 3 << 2 << qint64{150'000} << true;
    QTest::newRow("no prize") << 1 << 0 << qint64{0} << false;
}

void TestLedger::payoutAtRealPrizes()
{
    QFETCH(int, draw);
    QFETCH(int, tier);
    QFETCH(qint64, yen);
    QFETCH(bool, theoretical);
    const PrizeTable prizes = prizesOfTheFirstDraws();
    const Payout paid = payout(static_cast<Tier>(tier), prizes.find(draw));
    QCOMPARE(paid.yen, yen);
    QCOMPARE(paid.theoretical, theoretical);
}

void TestLedger::keptRunsBalance()
{
    const history::DrawHistory draws = firstSevenDraws();
    const PrizeTable prizes = prizesOfTheFirstDraws();
    // Draw 1: a 3等 (1 3 17 20 and 4) and a miss; draw 7: the capped 1等 and a 4等; draw 2: a 4等
    // whose prize is unknown; draw 9 is not drawn yet.
    const std::vector<KeptRun> runs{
        {1, std::nullopt, {{1, 3, 4, 17, 20}, {5, 6, 7, 8, 9}}},
        {7, std::nullopt, {{3, 24, 25, 26, 31}, {3, 24, 25, 1, 2}}},
        {2, std::nullopt, {{2, 11, 12, 1, 3}}},
        {9, std::nullopt, {{1, 2, 3, 4, 5}}},
    };
    Ledger ledger;
    for (const KeptRun& run : runs) {
        const RunOutcome outcome = checkRun(run, draws);
        ledger.add(outcome.historyDate, runBalance(outcome, run.drawNumber, prizes));
    }
    QCOMPARE(ledger.total.sets, 5);
    QCOMPARE(ledger.total.cost, 1'000);
    QCOMPARE(ledger.total.won, 9'400 + 40'000'000 + 1'200 + 1'000);
    QCOMPARE(ledger.total.theoreticalWins, 1);
    QCOMPARE(ledger.total.net(), 40'011'600 - 1'000);
    QCOMPARE(ledger.total.returnRate(), 40'011.6);
    QCOMPARE(ledger.years.size(), std::size_t{1});
    QCOMPARE(ledger.years.at(1999).won, ledger.total.won);
}

void TestLedger::ownNumbersOverTheHistory()
{
    const history::DrawHistory draws = firstSevenDraws();
    // Draw 7's numbers: the capped 1等 there, never more than two numbers at the others.
    const Ledger ledger = ledgerOverHistory({3, 24, 25, 26, 31}, draws, prizesOfTheFirstDraws());
    QCOMPARE(ledger.total.sets, 7);
    QCOMPARE(ledger.total.cost, 1'400);
    QCOMPARE(ledger.total.won, 40'000'000);
    QCOMPARE(ledger.total.theoreticalWins, 0);
    QCOMPARE(ledger.years.at(1999).sets, 7);

    // Draw 1's numbers with no prize file: the theoretical 1等, marked.
    const Ledger plain = ledgerOverHistory({1, 3, 17, 20, 25}, draws, {});
    QCOMPARE(plain.total.won, 10'000'000);
    QCOMPARE(plain.total.theoreticalWins, 1);
}

QTEST_GUILESS_MAIN(TestLedger)
#include "tst_ledger.moc"
