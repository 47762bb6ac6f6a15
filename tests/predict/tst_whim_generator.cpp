/*
 * Checks whimPredictions, which fills a PredictionTable with rows drawn from a candidate pool
 * through a random source. ScriptedRandom feeds exact value sequences to show which draws are
 * refused: numbers outside the pool, repeats within a row, and values outside [0, 1). It also
 * counts reseeds against values taken. Other tests use ClockSeededRandom on a frozen or real clock
 * to show that runs finish, even for a pool of exactly fifteen numbers. A chi-square bound shows
 * each pool number comes out about equally often, and a pool of four is refused with
 * std::invalid_argument.
 */
#include <QTest>

#include <cmath>
#include <limits>

#include "fake_random.h"
#include "predict/whim_generator.h"
#include "predict_fixtures.h"

using namespace predict;
using testsupport::FrozenTicks;
using testsupport::ScriptedRandom;

namespace {

// Returns the numbers first..last inclusive, so range(17, 31) has fifteen entries.
Numbers range(int first, int last)
{
    Numbers out;
    for (int n = first; n <= last; ++n)
        out << n;
    return out;
}

// n/31 is the top end of n's part of [0, 1), so mapToNumber turns it back into n.
double valueFor(int n)
{
    return static_cast<double>(n) / 31.0;
}

} // namespace

class TestWhimGenerator : public QObject
{
    Q_OBJECT

private slots:
    void rejectsWhatTheSourceGives_data();
    void rejectsWhatTheSourceGives();
    void exactPoolOfFifteen_data();
    void exactPoolOfFifteen();
    void realClockRunCompletes();
    void uniformOverThePool_data();
    void uniformOverThePool();
    void poolTooSmallIsRefused();
};

void TestWhimGenerator::rejectsWhatTheSourceGives_data()
{
    QTest::addColumn<QList<double>>("script");
    QTest::addColumn<Numbers>("pool");
    QTest::addColumn<Numbers>("firstRow");

    // Traced against the pool 17..31: 0.0 gives 1 (refused), then 17 (taken), 17 (repeat), 0.5
    // gives 16 (refused), 18, 17 (repeat), 19, 20, 16 (refused) and 21. That leaves {21, 20, 19,
    // 18, 17}, stored largest first.
    QTest::newRow("outside the pool and repeats")
        << QList<double>{0.0,          valueFor(17), valueFor(17), 0.5,          valueFor(18),
                         valueFor(17), valueFor(19), valueFor(20), valueFor(16), valueFor(21)}
        << range(17, 31) << Numbers{21, 20, 19, 18, 17};
    // -1, 2, NaN and infinity give nothing. -0.0 gives nothing either: it is out of range, or else
    // it maps to 1, which is outside range(2, 30). The row is built from 5, 3, 9, 12 and 7.
    QTest::newRow("values outside [0, 1)")
        << QList<double>{-1.0,
                         2.0,
                         std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity(),
                         valueFor(5),
                         valueFor(3),
                         valueFor(9),
                         -0.0,
                         valueFor(12),
                         valueFor(7)}
        << range(2, 30) << Numbers{12, 9, 7, 5, 3};
    // 0.1 × 31 = 3.1 gives 4, 0.2 gives 7 (6.2), 0.3 gives 10 (9.3), 0.4 gives 13 (12.4) and 0.9
    // gives 28 (27.9). Each repeat is refused.
    QTest::newRow("the same value again and again before a new one")
        << QList<double>{0.1, 0.1, 0.1, 0.1, 0.2, 0.2, 0.3, 0.4, 0.4, 0.9} << range(1, 31)
        << Numbers{28, 13, 10, 7, 4};
}

void TestWhimGenerator::rejectsWhatTheSourceGives()
{
    QFETCH(QList<double>, script);
    QFETCH(Numbers, pool);
    QFETCH(Numbers, firstRow);

    ScriptedRandom random(script);
    const CandidatePool candidates = poolOf(pool);
    const PredictionTable table = whimPredictions(candidates, random);

    QCOMPARE(rowOf(table, 1), firstRow);
    // There is one reseed for each value taken, refused values included.
    QCOMPARE(random.reseeds, random.values);
    verifyRows(table, candidates);
}

void TestWhimGenerator::exactPoolOfFifteen_data()
{
    QTest::addColumn<Numbers>("pool");
    QTest::newRow("lowest fifteen") << range(1, 15);
    QTest::newRow("highest fifteen") << range(17, 31);
    QTest::newRow("scattered") << Numbers{1, 3, 4, 8, 11, 12, 15, 16, 19, 22, 23, 26, 29, 30, 31};
}

void TestWhimGenerator::exactPoolOfFifteen()
{
    QFETCH(Numbers, pool);
    FrozenTicks ticks; // a clock that never moves must not stall the trials
    ClockSeededRandom random(ticks, 5);
    const CandidatePool candidates = poolOf(pool);
    // Fifty runs on exactly fifteen numbers; returning at the first failure stops one bad table
    // from being reported 49 more times.
    for (int run = 0; run < 50; ++run) {
        const PredictionTable table = whimPredictions(candidates, random);
        verifyRows(table, candidates);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestWhimGenerator::realClockRunCompletes()
{
    // Uses the real steady clock, seed 0 and the full pool: one run on production inputs must
    // finish with valid rows.
    SteadyTickSource ticks;
    ClockSeededRandom random(ticks, 0);
    const CandidatePool pool = CandidatePool::full();
    const PredictionTable table = whimPredictions(pool, random);
    verifyRows(table, pool);
}

void TestWhimGenerator::uniformOverThePool_data()
{
    QTest::addColumn<Numbers>("pool");
    QTest::newRow("full pool") << range(1, 31);
    QTest::newRow("sixteen numbers") << range(8, 23);
}

// Every pool number should come out equally often over many runs. With a fixed seed this is
// deterministic; the bound is about six standard deviations of chi-square above its mean, far
// below what a mapping that favours or starves one number gives over this many values.
void TestWhimGenerator::uniformOverThePool()
{
    QFETCH(Numbers, pool);
    FrozenTicks ticks;
    ClockSeededRandom random(ticks, 2024);
    const CandidatePool candidates = poolOf(pool);
    constexpr int Runs = 2000;
    // Counts are indexed by the number itself, so slot 0 stays unused.
    QList<int> counts(32, 0);
    for (int run = 0; run < Runs; ++run) {
        const PredictionTable table = whimPredictions(candidates, random);
        for (const auto& row : table.rows)
            for (std::int16_t n : row)
                ++counts[n];
    }
    // Each run draws 75 numbers, so the expected count is 2000 × 75 / 31 ≈ 4838.7 per number for
    // the full pool and 9375 for sixteen numbers.
    const double expected = Runs * 75.0 / pool.size();
    double chiSquare = 0;
    for (int n = 1; n <= 31; ++n) {
        // Numbers outside the pool must never appear, and they do not enter the statistic.
        if (!pool.contains(n)) {
            QCOMPARE(counts[n], 0);
            continue;
        }
        chiSquare += (counts[n] - expected) * (counts[n] - expected) / expected;
    }
    // For 31 numbers dof is 30, so the bound is 30 + 6 × √60 ≈ 76.5. For sixteen numbers it is 15
    // + 6 × √30 ≈ 47.9.
    const double dof = pool.size() - 1;
    qInfo("chi-square %.1f with %.0f degrees of freedom", chiSquare, dof);
    QVERIFY(chiSquare < dof + 6 * std::sqrt(2 * dof));
}

void TestWhimGenerator::poolTooSmallIsRefused()
{
    // A row of five distinct numbers cannot come from four, so the call must throw. The script
    // holds a single value.
    ScriptedRandom random({0.5});
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, whimPredictions(poolOf({1, 2, 3, 4}), random));
}

QTEST_GUILESS_MAIN(TestWhimGenerator)
#include "tst_whim_generator.moc"
