/*
 * Tests the narrowing generator step by step. countFrequencies and rankNumbers order numbers by
 * how often they appear in the analysis window; filterLeads and packLeads turn that ranking into
 * one lead per prediction row from within the pool; buildPrediction adds companions to a lead; and
 * narrowingPredictions runs the whole chain. NumberList slots are used from 1, with slot 0 holding
 * 0. The last test reads the sample history found under the directory given by
 * YOMIKAZU_SOURCE_DIR.
 */
#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>

#include "formats/history_file.h"
#include "history/companion_table.h"
#include "predict/narrowing_generator.h"
#include "predict_fixtures.h"

using namespace predict;

namespace {

// Copies slots 1 to count, skipping slot 0.
Numbers slotsOf(const NumberList& list, int count)
{
    Numbers out;
    for (int i = 1; i <= count; ++i)
        out << list[static_cast<std::size_t>(i)];
    return out;
}

// Every number from first to last in ascending order except those in except; it writes the tail of
// an expected ranking.
Numbers ascending(int first, int last, const Numbers& except = {})
{
    Numbers out;
    for (int n = first; n <= last; ++n) {
        if (!except.contains(n))
            out << n;
    }
    return out;
}

// A history of many draws in which every number comes out, built by a fixed rule.
history::DrawHistory longHistory()
{
    Draws draws;
    // 60 draws, each taking the first five distinct values of (7d + 3·step² + 11·step) mod 31 + 1;
    // for d = 0, steps 0 to 4 give 1, 15, 4, 30 and 31.
    for (int d = 0; d < 60; ++d) {
        Numbers mains;
        for (int step = 0; mains.size() < 5; ++step) {
            const int n = (d * 7 + step * step * 3 + step * 11) % 31 + 1;
            if (!mains.contains(n))
                mains << n;
        }
        draws << mains;
    }
    return makeHistory(draws);
}

} // namespace

namespace {

// Runs the same chain as narrowingPredictions so that tests can compare rows with their leads:
// count within the window, rank, keep pool numbers, pack.
NumberList leadsOf(const history::DrawHistory& h, const CandidatePool& pool)
{
    NumberList leads = filterLeads(rankNumbers(countFrequencies(h)), pool);
    packLeads(leads);
    return leads;
}

} // namespace

class TestNarrowingGenerator : public QObject
{
    Q_OBJECT

private slots:
    void ranking_data();
    void ranking();
    void leads_data();
    void leads();
    void companions_data();
    void companions();
    void companionExampleIsStoredLargestFirst();
    void runsAreRepeatableAndWellFormed();
    void sampleHistoryWithFullPool();
    void poolTooSmallIsRefused();
};

void TestNarrowingGenerator::ranking_data()
{
    QTest::addColumn<Draws>("draws");
    QTest::addColumn<int>("windowStart");
    QTest::addColumn<Numbers>("ranked");

    // Expected rankings put the more frequent numbers first, ties in ascending order, and numbers
    // never drawn ascending after them.
    QTest::newRow("one-draw window")
        << Draws{{3, 8, 15, 22, 30}} << 1
        << Numbers{3, 8, 15, 22, 30} + ascending(1, 31, {3, 8, 15, 22, 30});
    QTest::newRow("draws before the window are not counted")
        << Draws{{1, 2, 4, 5, 6}, {30, 22, 15, 8, 3}} << 2
        << Numbers{3, 8, 15, 22, 30} + ascending(1, 31, {3, 8, 15, 22, 30});
    // 9 appears three times, 1 and 8 twice each (1 before 8), and the rest once each.
    QTest::newRow("counts over three draws, ties ascending")
        << Draws{{5, 6, 7, 8, 9}, {9, 8, 1, 2, 3}, {9, 1, 30, 31, 4}} << 1
        << Numbers{9, 1, 8, 2, 3, 4, 5, 6, 7, 30, 31} + ascending(10, 29);
    QTest::newRow("mains outside 1 to 31 are not counted")
        << Draws{{0, 32, -3, 7, 7}} << 1 << Numbers{7} + ascending(1, 31, {7});
    // Counting from draw 1 puts 5, the one number seen in both draws, first.
    QTest::newRow("a window start below 1 counts from draw 1")
        << Draws{{1, 2, 3, 4, 5}, {5, 6, 7, 8, 9}} << 0 << Numbers{5} + ascending(1, 31, {5});
    QTest::newRow("empty history") << Draws{} << 0 << ascending(1, 31);
}

void TestNarrowingGenerator::ranking()
{
    QFETCH(Draws, draws);
    QFETCH(int, windowStart);
    QFETCH(Numbers, ranked);

    auto h = makeHistory(draws);
    h.setAnalysisWindowStart(static_cast<std::int16_t>(windowStart));
    const NumberList rankedNumbers = rankNumbers(countFrequencies(h));
    QCOMPARE(slotsOf(rankedNumbers, 31), ranked);
    // Slot 0 is left at 0.
    QCOMPARE(rankedNumbers[0], std::int16_t{0});
}

void TestNarrowingGenerator::leads_data()
{
    QTest::addColumn<Numbers>("outOfPool");
    QTest::addColumn<Numbers>("leads");

    // Each row lists the numbers taken out of the pool and the expected leads, packed from the
    // latest draw 3, 8, 15, 22, 30.
    QTest::newRow("full pool") << Numbers{}
                               << Numbers{3, 8, 15, 22, 30, 1, 2, 4, 5, 6, 7, 9, 10, 11, 12};
    QTest::newRow("29 out: the leading run turns, 3 before 31")
        << Numbers{29}
        << Numbers{8, 15, 22, 30, 1, 2} + ascending(4, 28, {8, 15, 22}) + Numbers{3, 31};
    QTest::newRow("3 out: plain packing")
        << Numbers{3} << Numbers{8, 15, 22, 30} + ascending(1, 31, {3, 8, 15, 22, 30});
    QTest::newRow("12 and 22 out")
        << Numbers{12, 22} << Numbers{8, 15, 3, 30, 1, 2, 4, 5, 6, 7, 9, 10, 11, 13, 14};
    QTest::newRow("1 out") << Numbers{1} << Numbers{8, 15, 22, 30, 3, 2, 4};
    QTest::newRow("sixteen out") << ascending(16, 31)
                                 << Numbers{8, 15, 3, 1, 2, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14};
}

// Leads for the latest draw 3, 8, 15, 22, 30. No companions at all, so each prediction is its
// lead and the smallest pool numbers besides it.
void TestNarrowingGenerator::leads()
{
    QFETCH(Numbers, outOfPool);
    QFETCH(Numbers, leads);

    const CandidatePool pool = poolWithout(outOfPool);
    const auto h = makeHistory({{3, 8, 15, 22, 30}});
    const PredictionTable table = narrowingPredictions(h, pool, history::CompanionTable{});

    const NumberList packed = leadsOf(h, pool);
    QCOMPARE(slotsOf(packed, static_cast<int>(leads.size())), leads);
    // Slots 1 to poolSize must hold exactly the pool numbers in some order, and the slots after
    // them up to 31 must hold 0; with 16 out, for example, slots 16 to 31 are 0.
    const int poolSize = 31 - static_cast<int>(outOfPool.size());
    Numbers held = slotsOf(packed, poolSize);
    std::sort(held.begin(), held.end());
    QCOMPARE(held, ascending(1, 31, outOfPool));
    QCOMPARE(slotsOf(packed, 31).mid(poolSize), Numbers(31 - poolSize, 0));

    // Row r must contain its lead, which is packed[r].
    for (int row = 1; row <= game::SetsPerRun; ++row)
        QVERIFY(rowOf(table, row).contains(packed[static_cast<std::size_t>(row)]));
    verifyRows(table, pool);
}

void TestNarrowingGenerator::companions_data()
{
    QTest::addColumn<int>("lead");
    QTest::addColumn<Numbers>("list");
    QTest::addColumn<Numbers>("outOfPool");
    QTest::addColumn<Numbers>("prediction");

    // Expected predictions keep build order: the lead first, then companions in rank order that
    // are in the pool and not yet taken, then the smallest pool numbers not yet taken. In the
    // second row 3 is out, so only 14 is kept, and with 1 also out the row is filled with 2, 4 and
    // 5.
    QTest::newRow("first four in the pool, in rank order")
        << 8 << Numbers{14, 3, 27, 11, 20, 1} << Numbers{3} << Numbers{8, 14, 27, 11, 20};
    QTest::newRow("list runs out: smallest pool numbers not yet taken")
        << 8 << Numbers{14, 3} << Numbers{1, 3} << Numbers{8, 14, 2, 4, 5};
    QTest::newRow("list runs out with the lead among the smallest")
        << 2 << Numbers{3, 1} << Numbers{} << Numbers{2, 3, 1, 4, 5};
    QTest::newRow("empty list") << 5 << Numbers{} << Numbers{} << Numbers{5, 1, 2, 3, 4};
    QTest::newRow("lead among its own companions is passed over")
        << 8 << Numbers{8, 14, 27, 11, 20} << Numbers{} << Numbers{8, 14, 27, 11, 20};
    QTest::newRow("a companion listed twice is taken once")
        << 8 << Numbers{14, 14, 27, 11, 27, 20} << Numbers{} << Numbers{8, 14, 27, 11, 20};
    // Ranks 1 to 30 hold 1 to 30 and rank 31 holds the lead itself; with 1 to 16 out, the first
    // usable companions are 17 to 20.
    QTest::newRow("all 31 ranks used up by numbers out of the pool")
        << 31 << ascending(1, 30) + Numbers{31} << ascending(1, 16) << Numbers{31, 17, 18, 19, 20};
}

void TestNarrowingGenerator::companions()
{
    QFETCH(int, lead);
    QFETCH(Numbers, list);
    QFETCH(Numbers, outOfPool);
    QFETCH(Numbers, prediction);

    history::CompanionTable table;
    setCompanions(table, lead, list);
    const Prediction built = buildPrediction(lead, table, poolWithout(outOfPool));
    // Prediction keeps build order, unlike the table rows, which are stored largest first.
    QCOMPARE(Numbers(built.begin(), built.end()), prediction);
}

void TestNarrowingGenerator::companionExampleIsStoredLargestFirst()
{
    history::CompanionTable companions;
    setCompanions(companions, 8, {14, 3, 27, 11, 20});
    // 3 ranks first and is out of the pool, so the packing keeps 8 in slot 1.
    const PredictionTable table =
        narrowingPredictions(makeHistory({{3, 8, 9, 10, 12}}), poolWithout({3}), companions);
    // Built as 8, 14, 27, 11, 20 and stored in descending order.
    QCOMPARE(rowOf(table, 1), (Numbers{27, 20, 14, 11, 8}));
}

void TestNarrowingGenerator::runsAreRepeatableAndWellFormed()
{
    const auto h = longHistory();
    const auto companions = history::buildCompanionTable(h);
    const CandidatePool pool = poolWithout({2, 9, 15, 27});

    const PredictionTable first = narrowingPredictions(h, pool, companions);
    const PredictionTable second = narrowingPredictions(h, pool, companions);

    // Two runs over the same inputs must give exactly the same rows.
    QCOMPARE(first.rows, second.rows);
    const Numbers leads = slotsOf(leadsOf(h, pool), game::SetsPerRun);
    // The leads of the SetsPerRun rows must all be different.
    QCOMPARE(QSet<int>(leads.begin(), leads.end()).size(), game::SetsPerRun);
    verifyRows(first, pool);
}

// Over the shipped sample, with every number allowed, each prediction is its lead and the lead's
// four most frequent companions.
void TestNarrowingGenerator::sampleHistoryWithFullPool()
{
    history::DrawHistory h;
    const QByteArray root = qgetenv("YOMIKAZU_SOURCE_DIR");
    // loadDrawHistory's result is false on success, so this fails when the sample cannot be
    // loaded.
    QVERIFY(!formats::loadDrawHistory(root.toStdString() + "/data/MVMLDB.MVD", h));
    QVERIFY(h.drawCount() > 3);
    // The window holds only the latest draw, so its five mains rank first and, being tied, in
    // ascending order.
    h.setAnalysisWindowStart(h.drawCount());
    const auto companions = history::buildCompanionTable(h);
    const auto pool = CandidatePool::full();

    const PredictionTable table = narrowingPredictions(h, pool, companions);
    const NumberList leads = leadsOf(h, pool);

    Numbers latest(h.latest().mainNumbers.begin(), h.latest().mainNumbers.end());
    std::sort(latest.begin(), latest.end());
    QCOMPARE(slotsOf(leads, 5), latest);
    for (int row = 1; row <= game::SetsPerRun; ++row) {
        const int lead = leads[static_cast<std::size_t>(row)];
        Numbers expected{lead};
        // Each expected row is the lead plus its companions at ranks 1 to 4.
        for (int rank = 1; rank <= 4; ++rank)
            expected << companions.at(lead, rank);
        // Rows are stored in descending order, so the expected list is sorted the same way.
        std::sort(expected.begin(), expected.end(), std::greater<>());
        QCOMPARE(rowOf(table, row), expected);
    }
}

void TestNarrowingGenerator::poolTooSmallIsRefused()
{
    // A pool of four cannot make five numbers, and a pool of five that leaves out lead 9 is also
    // refused.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             buildPrediction(1, history::CompanionTable{}, poolOf({1, 2, 3, 4})));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, buildPrediction(9, history::CompanionTable{},
                                                                    poolOf({1, 2, 3, 4, 5})));
}

QTEST_GUILESS_MAIN(TestNarrowingGenerator)
#include "tst_narrowing_generator.moc"
