/*
 * Tests for the pair statistics. pairFigures counts how often each pair of main numbers appears
 * together in one draw, ranks all pairs and gives a fair range. topPairs picks a display list that
 * never splits a tie. largestPairChance simulates seeded fair histories to judge the largest pair
 * count, with a progress callback that can cancel it. fairDraws makes random draws. Most tests
 * build their draws with FairHistories so that every run repeats exactly.
 */
#include <QTest>

#include <cmath>
#include <set>

#include "stats/pair_figures.h"
#include "stats_fixtures.h"

using stats::Draw;
using stats::Draws;
using stats::Pair;

class TestPairFigures : public QObject
{
    Q_OBJECT

private slots:
    void countsMainPairsOnly();
    void rankedMostFrequentFirst();
    void topPairsNeverSplitATie_data();
    void topPairsNeverSplitATie();
    void fairLargestPairIsUsual();
    void fairRangeHoldsWholeFairHistories_data();
    void fairRangeHoldsWholeFairHistories();
    void plantedPairIsCaught();
    void simulationRepeatsWithItsSeed();
    void simulationCancels();
    void fairDrawsAreDraws();
};

void TestPairFigures::countsMainPairsOnly()
{
    // The damaged draw adds only 1, 10 and 11: the repeated 1 counts once, and 40 is dropped.
    const Draws draws = {
        Draw{{1, 2, 3, 4, 5}, 6}, Draw{{2, 1, 7, 8, 9}, 3},
        Draw{{1, 1, 10, 11, 40}, 2}, // damaged: a repeat and a value out of range
    };
    const stats::PairFigures figures = stats::pairFigures(draws);
    // Counts are indexed directly by the two numbers and read the same both ways; draw 2 lists 2
    // before 1 and still adds to the pair 1 and 2.
    QCOMPARE(figures.counts[1][2], 2);
    QCOMPARE(figures.counts[2][1], 2);
    QCOMPARE(figures.counts[1][3], 1); // the second draw's bonus 3 is no main number
    QCOMPARE(figures.counts[5][6], 0);
    QCOMPARE(figures.counts[1][1], 0);
    QCOMPARE(figures.counts[1][10], 1);
    QCOMPARE(figures.counts[10][11], 1);
    // Each draw has 10 pairs among 465 possible ones, so the expected count per pair is 3 · 10 /
    // 465 = 6/93.
    QCOMPARE(figures.expected, 3 * 2.0 / 93);

    int total = 0;
    for (const Pair& pair : figures.ranked)
        total += pair.count;
    QCOMPARE(total, 10 + 10 + 3); // the damaged draw holds 1, 10 and 11: three pairs
    // Every one of the 31·30/2 pairs is ranked, including those never seen.
    QCOMPARE(figures.ranked.size(), std::size_t{465});
}

void TestPairFigures::rankedMostFrequentFirst()
{
    // 20 and 30 share three draws, 4 and 5 share two, and every other pair at most one; a bonus of
    // 0 plays no part.
    const Draws draws = {
        Draw{{20, 30, 1, 2, 3}, 0},
        Draw{{20, 30, 4, 5, 6}, 0},
        Draw{{20, 30, 7, 8, 9}, 0},
        Draw{{4, 5, 10, 11, 12}, 0},
    };
    const stats::PairFigures figures = stats::pairFigures(draws);
    QCOMPARE(figures.largest(), 3);
    QCOMPARE(figures.ranked[0], (Pair{20, 30, 3}));
    QCOMPARE(figures.ranked[1], (Pair{4, 5, 2}));
    // Pairs with the same count are ordered by their lower number, then by their higher one.
    QCOMPARE(figures.ranked[2], (Pair{1, 2, 1})); // equal counts: smaller pair first
    QCOMPARE(figures.ranked[3], (Pair{1, 3, 1}));
    for (std::size_t i = 1; i < figures.ranked.size(); ++i)
        QVERIFY(figures.ranked[i - 1].count >= figures.ranked[i].count);
}

void TestPairFigures::topPairsNeverSplitATie_data()
{
    QTest::addColumn<QList<int>>("counts"); // most frequent first
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("most");
    QTest::addColumn<QList<int>>("ranks");
    QTest::addColumn<int>("leftOut");
    QTest::addColumn<int>("leftOutCount");
    // The ranks are shared within a tie and the next rank skips past it: four pairs at 45 all rank
    // 1, and the 44 ranks 5.
    QTest::newRow("no ties") << QList<int>{9, 8, 7, 6} << 3 << 5 << QList<int>{1, 2, 3} << 0 << 0;
    // Four pairs at 45 share first place; all six at 42 are listed, not four of them.
    QTest::newRow("ties at the top and at the cut")
        << QList<int>{45, 45, 45, 45, 44, 43, 42, 42, 42, 42, 42, 42, 41} << 10 << 20
        << QList<int>{1, 1, 1, 1, 5, 6, 7, 7, 7, 7, 7, 7} << 0 << 0;
    // Reaching through the four pairs at 7 would need six entries, more than `most` allows, so the
    // list stops at rank 2 and the four pairs are reported as left out at count 7.
    QTest::newRow("a tie too long for the list is counted instead")
        << QList<int>{9, 8, 7, 7, 7, 7, 6} << 3 << 5 << QList<int>{1, 2} << 4 << 7;
    // A short history: the most frequent count alone is shared by more pairs than the list holds.
    QTest::newRow("the top tie longer than the list")
        << QList<int>{1, 1, 1, 0} << 2 << 2 << QList<int>{1, 1} << 1 << 1;
}

void TestPairFigures::topPairsNeverSplitATie()
{
    QFETCH(QList<int>, counts);
    QFETCH(int, wanted);
    QFETCH(int, most);
    QFETCH(QList<int>, ranks);
    QFETCH(int, leftOut);
    QFETCH(int, leftOutCount);
    // ranked is filled directly with pairs (1, 2+i) in the given order, so topPairs is tested
    // without counting any draws.
    stats::PairFigures figures;
    for (qsizetype i = 0; i < counts.size(); ++i)
        figures.ranked.push_back({1, 2 + static_cast<int>(i), counts[i]});
    const stats::TopPairs top =
        stats::topPairs(figures, static_cast<std::size_t>(wanted), static_cast<std::size_t>(most));
    QList<int> got;
    for (const stats::RankedPair& ranked : top.shown)
        got.append(ranked.rank);
    QCOMPARE(got, ranks);
    QCOMPARE(top.leftOut, leftOut);
    QCOMPARE(top.leftOutCount, leftOutCount);
}

void TestPairFigures::fairLargestPairIsUsual()
{
    FairHistories source(99);
    const Draws draws = source.history(300);
    const stats::PairFigures figures = stats::pairFigures(draws);
    // The second value of the options acts as the seed, as simulationRepeatsWithItsSeed shows.
    const auto chance = stats::largestPairChance(300, figures.largest(), {400, 1});
    QVERIFY(chance);
    QCOMPARE(chance->histories, 400);
    // The expected pair count is 6.45; the largest of 465 such counts sits well above it.
    QVERIFY2(chance->usualLow >= 10 && chance->usualHigh <= 20,
             qPrintable(QStringLiteral("%1..%2").arg(chance->usualLow).arg(chance->usualHigh)));
    QVERIFY(chance->usualLow < chance->usualHigh);
    QVERIFY2(chance->pValue > 0.05, qPrintable(QString::number(chance->pValue)));
}

void TestPairFigures::plantedPairIsCaught()
{
    // 9 and 23 forced together into one draw in ten on top of chance.
    FairHistories source(5);
    Draws draws;
    for (int t = 0; t < 300; ++t) {
        Draw d = source.draw();
        // Only draws holding neither 9 nor 23 are changed, so writing both into the first two
        // slots cannot create a repeat.
        if (source.chance(0.1) && std::find(d.mains.begin(), d.mains.end(), 9) == d.mains.end() &&
            std::find(d.mains.begin(), d.mains.end(), 23) == d.mains.end()) {
            d.mains[0] = 9;
            d.mains[1] = 23;
            // A bonus of 9 or 23 is cleared so that it does not duplicate a main number.
            d.bonus = d.bonus == 9 || d.bonus == 23 ? 0 : d.bonus;
        }
        draws.push_back(d);
    }
    const stats::PairFigures figures = stats::pairFigures(draws);
    QCOMPARE(figures.ranked[0].low, 9);
    QCOMPARE(figures.ranked[0].high, 23);
    const auto chance = stats::largestPairChance(300, figures.largest(), {400, 1});
    QVERIFY(chance);
    QVERIFY(figures.largest() > chance->usualHigh);
    // 1/401 is the value expected when none of the 400 fair histories reaches the planted count.
    QCOMPARE(chance->pValue, 1.0 / 401);
}

void TestPairFigures::simulationRepeatsWithItsSeed()
{
    const auto first = stats::largestPairChance(200, 12, {300, 42});
    const auto again = stats::largestPairChance(200, 12, {300, 42});
    const auto other = stats::largestPairChance(200, 12, {300, 43});
    QVERIFY(first && again && other);
    QCOMPARE(again->pValue, first->pValue);
    QCOMPARE(again->usualLow, first->usualLow);
    QCOMPARE(again->usualHigh, first->usualHigh);
    QVERIFY(other->pValue != first->pValue);
}

void TestPairFigures::simulationCancels()
{
    int calls = 0;
    int totals = 0;
    // The callback gets the number of histories done and the total, and returns false to stop;
    // here it stops on its 20th call.
    const auto chance = stats::largestPairChance(100, 10, {500, 1}, [&](int done, int total) {
        ++calls;
        totals += total == 500 ? 0 : 1;
        return done < 20;
    });
    // A cancelled simulation returns no result at all, not a partial one.
    QVERIFY(!chance);
    QCOMPARE(calls, 20);
    // totals counts any call whose reported total was not 500.
    QCOMPARE(totals, 0);
}

void TestPairFigures::fairDrawsAreDraws()
{
    const Draws draws = stats::fairDraws(2000, 3);
    QCOMPARE(draws.size(), std::size_t{2000});
    std::array<int, 32> counts{};
    for (const Draw& d : draws) {
        // A set of six elements shows that the five mains and the bonus are all distinct.
        std::set<int> six(d.mains.begin(), d.mains.end());
        six.insert(d.bonus);
        QCOMPARE(six.size(), std::size_t{6});
        QVERIFY(*six.begin() >= 1 && *six.rbegin() <= 31);
        for (int n : d.mains)
            ++counts[static_cast<std::size_t>(n)];
    }
    // 2000 · 5/31 = 322.6 with sd 16.4 per number.
    for (int n = 1; n <= 31; ++n)
        QVERIFY2(std::abs(counts[static_cast<std::size_t>(n)] - 322.6) < 70,
                 qPrintable(QString::number(n)));
    // The same seed gives the same leading draws, whatever the number of draws asked for.
    QVERIFY(stats::fairDraws(10, 3)[9].mains == draws[9].mains);
}

void TestPairFigures::fairRangeHoldsWholeFairHistories_data()
{
    QTest::addColumn<int>("draws");
    QTest::addColumn<double>("atMost"); // a short history's counts are too coarse to cut closely
    QTest::newRow("100 draws") << 100 << 1.0;
    QTest::newRow("1,400 draws") << 1400 << 0.99;
}

// The heat map's range claims that all 465 pairs stay inside it in about 95 % of fair histories:
// measured, not assumed, since the pairs of one draw are not independent.
void TestPairFigures::fairRangeHoldsWholeFairHistories()
{
    QFETCH(int, draws);
    QFETCH(double, atMost);
    constexpr int Histories = 400;
    int inside = 0;
    int low = 0;
    int high = 0;
    for (int seed = 1; seed <= Histories; ++seed) {
        FairHistories fair(static_cast<unsigned>(seed));
        const stats::PairFigures figures = stats::pairFigures(fair.history(draws));
        // The range of each history is overwritten, so only the last seed's range is checked and
        // reported.
        low = figures.fairLow;
        high = figures.fairHigh;
        // ranked runs from the largest count to the smallest, so its front and back are enough to
        // check that all 465 pairs lie in the range.
        inside += figures.ranked.front().count <= high && figures.ranked.back().count >= low;
    }
    QVERIFY(low < high);
    const double share = static_cast<double>(inside) / Histories;
    // Three binomial standard deviations of a 5 % share over 400 histories is about 0.033, so the
    // share must be at least about 0.917.
    const double allowed = 3.0 * std::sqrt(0.05 * 0.95 / Histories);
    QVERIFY2(
        share >= 0.95 - allowed && share <= atMost,
        qPrintable(
            QStringLiteral("%1 of fair histories inside %2..%3").arg(share).arg(low).arg(high)));
}

QTEST_GUILESS_MAIN(TestPairFigures)
#include "tst_pair_figures.moc"
