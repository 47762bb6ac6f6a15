/*
 * Checks stats::prizeTier, which grades a set of five numbers against a draw's five mains and
 * bonus. A table of hand-picked sets covers each tier and the bonus rules. An exhaustive run over
 * every ascending five-number set from 1 to 31 counts the sets in each tier and compares the
 * counts with stats::CombinationCount and stats::winningSets.
 */
#include <QTest>

#include "game/prize_tier.h"

using stats::Draw;
using stats::NumberSet;
using stats::Tier;

// Q_DECLARE_METATYPE lets QTest::addColumn and QFETCH carry these types.
Q_DECLARE_METATYPE(NumberSet)
Q_DECLARE_METATYPE(Draw)
Q_DECLARE_METATYPE(Tier)

namespace {

const Draw Sample{{3, 8, 15, 22, 29}, 11};

} // namespace

class TestPrizeTier : public QObject
{
    Q_OBJECT

private slots:
    void tiers_data();
    void tiers();
    void everySetAgainstOneDraw_data();
    void everySetAgainstOneDraw();
};

void TestPrizeTier::tiers_data()
{
    QTest::addColumn<NumberSet>("set");
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<Tier>("tier");

    QTest::newRow("all five") << NumberSet{3, 8, 15, 22, 29} << Sample << Tier::First;
    QTest::newRow("all five, any order") << NumberSet{29, 3, 22, 8, 15} << Sample << Tier::First;
    QTest::newRow("four and the bonus") << NumberSet{3, 8, 15, 22, 11} << Sample << Tier::Second;
    QTest::newRow("four, no bonus") << NumberSet{3, 8, 15, 22, 30} << Sample << Tier::Third;
    // The bonus lifts only four mains to 2等; with three mains it adds nothing.
    QTest::newRow("three and the bonus is still 4等")
        << NumberSet{3, 8, 15, 11, 30} << Sample << Tier::Fourth;
    QTest::newRow("three") << NumberSet{29, 22, 15, 1, 2} << Sample << Tier::Fourth;
    QTest::newRow("two and the bonus") << NumberSet{3, 8, 11, 1, 2} << Sample << Tier::None;
    QTest::newRow("the bonus alone") << NumberSet{11, 1, 2, 4, 5} << Sample << Tier::None;
    QTest::newRow("nothing") << NumberSet{1, 2, 4, 5, 6} << Sample << Tier::None;
    // A bonus of 0 matches no number, so four mains stay 3等.
    QTest::newRow("four, draw without a bonus")
        << NumberSet{3, 8, 15, 22, 30} << Draw{{3, 8, 15, 22, 29}, 0} << Tier::Third;
    // A malformed draw whose bonus repeats a main number: that number already counted as a main
    // hit, so it cannot also be the bonus hit.
    QTest::newRow("bonus repeating a main number")
        << NumberSet{3, 8, 15, 22, 30} << Draw{{3, 8, 15, 22, 29}, 22} << Tier::Third;
}

void TestPrizeTier::tiers()
{
    QFETCH(NumberSet, set);
    QFETCH(Draw, draw);
    QFETCH(Tier, tier);
    QCOMPARE(stats::prizeTier(set, draw), tier);
}

void TestPrizeTier::everySetAgainstOneDraw_data()
{
    QTest::addColumn<Draw>("draw");
    QTest::newRow("low numbers, bonus above") << Draw{{1, 2, 3, 4, 5}, 6};
    QTest::newRow("spread, bonus inside") << Draw{{3, 8, 15, 22, 29}, 11};
    QTest::newRow("high numbers, bonus below") << Draw{{31, 30, 29, 28, 27}, 1};
}

// The chances the backtest compares with are these counts over 169,911; checking every set
// shows the rule and the counts agree.
void TestPrizeTier::everySetAgainstOneDraw()
{
    QFETCH(Draw, draw);
    std::array<int, 5> winners{}; // None, First..Fourth
    int sets = 0;
    NumberSet set{};
    // The upper bounds 27 to 31 leave room for the places after, so every set is strictly
    // ascending and each five-of-31 combination is counted once.
    for (set[0] = 1; set[0] <= 27; ++set[0])
        for (set[1] = set[0] + 1; set[1] <= 28; ++set[1])
            for (set[2] = set[1] + 1; set[2] <= 29; ++set[2])
                for (set[3] = set[2] + 1; set[3] <= 30; ++set[3])
                    for (set[4] = set[3] + 1; set[4] <= 31; ++set[4]) {
                        ++winners[static_cast<std::size_t>(stats::prizeTier(set, draw))];
                        ++sets;
                    }
    QCOMPARE(sets, stats::CombinationCount);
    // Worked counts: 1等 is one set; 2等 is four of the five mains plus the bonus, 5 × 1 = 5; 3等 is
    // four mains plus one of the 25 numbers that are neither main nor bonus, 5 × 25 = 125; 4等 is
    // three mains plus any two of the other 26, 10 × 325 = 3250.
    QCOMPARE(winners[1], 1);
    QCOMPARE(winners[2], 5);
    QCOMPARE(winners[3], 125);
    QCOMPARE(winners[4], 3250);
    // The count for every tier that tierAt yields must match what winningSets gives.
    for (int i = 0; i < stats::TierCount; ++i) {
        const Tier tier = stats::tierAt(i);
        QCOMPARE(winners[static_cast<std::size_t>(tier)], stats::winningSets(tier));
    }
}

QTEST_GUILESS_MAIN(TestPrizeTier)
#include "tst_prize_tier.moc"
