#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#include "stats/belief_figures.h"
#include "stats/test_family.h"
#include "stats/verdicts.h"
#include "stats_fixtures.h"

using stats::Draw;
using stats::Draws;

namespace {

constexpr int SetCount = 169911;

// Every set of five of 1..31, once.
void forEverySet(const std::function<void(const std::array<int, 5>&)>& visit)
{
    std::array<int, 5> s{};
    for (s[0] = 1; s[0] <= 27; ++s[0])
        for (s[1] = s[0] + 1; s[1] <= 28; ++s[1])
            for (s[2] = s[1] + 1; s[2] <= 29; ++s[2])
                for (s[3] = s[2] + 1; s[3] <= 30; ++s[3])
                    for (s[4] = s[3] + 1; s[4] <= 31; ++s[4])
                        visit(s);
}

bool near(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

// The five tests the window reads, by name.
struct NamedTest
{
    const char* name;
    const stats::FitTest* test;
};

std::vector<NamedTest> testsOf(const stats::BeliefFigures& figures)
{
    return {{"gaps", &figures.gaps.fit.test},
            {"repeats", &figures.repeats.test},
            {"sums", &figures.sums.test},
            {"odd counts", &figures.oddCounts.test},
            {"bonuses", &figures.bonuses.test}};
}

// A history whose draws are fair but for one rule that a belief's test should see.
using Bent = std::function<Draw(FairHistories&, const Draws& before)>;

Draws bentHistory(int draws, unsigned seed, const Bent& next)
{
    FairHistories fair(seed);
    Draws h;
    for (int t = 0; t < draws; ++t)
        h.push_back(next(fair, h));
    return h;
}

bool holds(const Draw& d, int number)
{
    return std::find(d.mains.begin(), d.mains.end(), number) != d.mains.end();
}

// Puts `number` among the main numbers in place of the first one that `keep` does not protect.
void plant(Draw& d, int number, const std::function<bool(int)>& keep = {})
{
    if (holds(d, number))
        return;
    for (int& n : d.mains) {
        if (!keep || !keep(n)) {
            if (d.bonus == number)
                d.bonus = n;
            n = number;
            return;
        }
    }
}

} // namespace

Q_DECLARE_METATYPE(Bent)

class TestBeliefFigures : public QObject
{
    Q_OBJECT

private slots:
    void exactChancesMatchEverySet();
    void expectedGapsMatchEverySequence();
    void countsAHandMadeHistory();
    void shortHistoryIsNotTested();
    void fairHistoriesAreFlaggedAtTheNominalRate();
    void bentHistoriesAreCaught_data();
    void bentHistoriesAreCaught();
};

void TestBeliefFigures::exactChancesMatchEverySet()
{
    std::vector<int> sums(146, 0);
    std::array<int, 6> odds{};
    // The previous draw at the low end and spread out: the overlap's chances are the same for both.
    const std::array<int, 5> low = {1, 2, 3, 4, 5};
    const std::array<int, 5> spread = {2, 9, 16, 23, 30};
    std::array<int, 6> lowRepeats{};
    std::array<int, 6> spreadRepeats{};
    int sets = 0;
    forEverySet([&](const std::array<int, 5>& s) {
        ++sets;
        ++sums[static_cast<std::size_t>(std::accumulate(s.begin(), s.end(), 0))];
        ++odds[static_cast<std::size_t>(
            std::count_if(s.begin(), s.end(), [](int n) { return n % 2; }))];
        const auto shared = [&s](const std::array<int, 5>& before) {
            return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [&](int n) {
                return std::find(before.begin(), before.end(), n) != before.end();
            }));
        };
        ++lowRepeats[shared(low)];
        ++spreadRepeats[shared(spread)];
    });
    QCOMPARE(sets, SetCount);

    const std::vector<double> sumChances = stats::sumChances();
    QCOMPARE(sumChances.size(), sums.size());
    for (std::size_t s = 0; s < sums.size(); ++s)
        QVERIFY2(near(sumChances[s] * SetCount, sums[s]), qPrintable(QString::number(s)));
    const auto odd = stats::oddChances();
    const auto repeat = stats::repeatChances();
    for (std::size_t k = 0; k < 6; ++k) {
        QVERIFY2(near(odd[k] * SetCount, odds[k]), qPrintable(QString::number(k)));
        QVERIFY2(near(repeat[k] * SetCount, lowRepeats[k]), qPrintable(QString::number(k)));
        QVERIFY2(near(repeat[k] * SetCount, spreadRepeats[k]), qPrintable(QString::number(k)));
    }
}

void TestBeliefFigures::expectedGapsMatchEverySequence()
{
    // One number over 12 draws: every sequence of in and out, weighted by its chance.
    constexpr int Length = 12;
    constexpr double P = 5.0 / 31.0;
    std::vector<double> expected(Length, 0.0);
    for (int mask = 0; mask < (1 << Length); ++mask) {
        const int hits = __builtin_popcount(static_cast<unsigned>(mask));
        const double chance = std::pow(P, hits) * std::pow(1.0 - P, Length - hits);
        int last = -1;
        for (int t = 0; t < Length; ++t) {
            if (!(mask >> t & 1))
                continue;
            if (last >= 0)
                expected[static_cast<std::size_t>(t - last)] += chance;
            last = t;
        }
    }
    for (int gap = 1; gap < Length; ++gap)
        QVERIFY2(
            near(stats::expectedGapCount(gap, Length), expected[static_cast<std::size_t>(gap)]),
            qPrintable(QString::number(gap)));
    QCOMPARE(stats::expectedGapCount(Length, Length), 0.0);
    QCOMPARE(stats::expectedGapCount(0, Length), 0.0);
}

void TestBeliefFigures::countsAHandMadeHistory()
{
    const Draws draws = {
        Draw{{1, 2, 3, 4, 5}, 6},      // sum 15
        Draw{{1, 2, 3, 30, 31}, 5},    // three again; 1, 2, 3 wait 1
        Draw{{7, 8, 9, 10, 11}, 0},    // none again; no bonus
        Draw{{1, 8, 8, 32, 20}, 1},    // damaged: counts for the gaps, not for the others; bonus 1
                                       // is among its numbers, so not a bonus
        Draw{{27, 28, 29, 30, 31}, 3}, // sum 145; 30 and 31 wait 3
    };
    const stats::BeliefFigures f = stats::beliefFigures(draws);
    QCOMPARE(f.drawCount, 5);
    const auto observed = [](const stats::Fit& fit) {
        std::vector<int> counts;
        for (const stats::FitBin& bin : fit.bins)
            counts.push_back(bin.observed);
        return counts;
    };
    // Waits: 1, 2, 3 after one draw; 1 again after two (draw 4); 8 after one; 30, 31 after three.
    std::vector<int> gaps(stats::MaxGapBin, 0);
    gaps[0] = 4;
    gaps[1] = 1;
    gaps[2] = 2;
    QCOMPARE(observed(f.gaps.fit), gaps);
    QCOMPARE(f.gaps.meanGap, (4 * 1 + 2 + 2 * 3) / 7.0);
    QCOMPARE(observed(f.repeats), (std::vector<int>{1, 0, 0, 1})); // draws 2 and 3 only
    QCOMPARE(f.meanRepeats, 1.5);
    QCOMPARE(f.sums.bins.front().observed, 2); // 15 and 45
    QCOMPARE(f.sums.bins.back().observed, 1);
    QCOMPARE(f.sums.observedTotal(), 4);
    QCOMPARE(observed(f.oddCounts), (std::vector<int>{0, 0, 0, 4, 0, 0}));
    QCOMPARE(f.bonuses.observedTotal(), 3); // 6, 5 and 3
    QCOMPARE(f.bonuses.bins[5].observed, 1);
    // The share of waits that end at each length is read from the waits that reached it.
    QCOMPARE(f.gaps.comeBackShare[0], 4.0 / 7.0);
    QCOMPARE(f.gaps.comeBackShare[1], 1.0 / 3.0);
    QCOMPARE(f.gaps.comeBackShare[2], 1.0);
}

void TestBeliefFigures::shortHistoryIsNotTested()
{
    FairHistories fair(3);
    const stats::BeliefFigures f = stats::beliefFigures(fair.history(20));
    for (const NamedTest& named : testsOf(f)) {
        QVERIFY2(!named.test->tested, named.name);
        QVERIFY2(!stats::beyondChance(*named.test), named.name);
    }
    const stats::BeliefFigures none = stats::beliefFigures({});
    QCOMPARE(none.gaps.fit.observedTotal(), 0);
    QVERIFY(!none.bonuses.test.tested);
}

void TestBeliefFigures::fairHistoriesAreFlaggedAtTheNominalRate()
{
    // The tests read draws that share numbers (waits of 31 numbers at once, each draw against the
    // one before), so that they hold their level is measured, not assumed.
    constexpr int Histories = 500;
    const double allowed = 3.0 * std::sqrt(0.05 * 0.95 / Histories);
    std::array<int, 5> fired{};
    int anyAdjusted = 0;
    for (int seed = 1; seed <= Histories; ++seed) {
        FairHistories fair(static_cast<unsigned>(seed));
        const stats::BeliefFigures f = stats::beliefFigures(fair.history(1400));
        const auto tests = testsOf(f);
        for (std::size_t i = 0; i < tests.size(); ++i) {
            QVERIFY2(tests[i].test->tested, tests[i].name);
            fired[i] += stats::beyondChance(*tests[i].test) ? 1 : 0;
        }
        stats::TestFamily together;
        stats::recordBeliefTests(together, f);
        anyAdjusted += together.anyBeyondChance() ? 1 : 0;
    }
    const stats::BeliefFigures names = stats::beliefFigures({});
    for (std::size_t i = 0; i < fired.size(); ++i) {
        const double rate = static_cast<double>(fired[i]) / Histories;
        QVERIFY2(std::abs(rate - 0.05) <= allowed,
                 qPrintable(QStringLiteral("%1: %2").arg(testsOf(names)[i].name).arg(rate)));
    }
    // Read together, the five stay at the level, or under it.
    const double anyRate = static_cast<double>(anyAdjusted) / Histories;
    QVERIFY2(anyRate <= 0.05 + allowed, qPrintable(QString::number(anyRate)));
}

void TestBeliefFigures::bentHistoriesAreCaught_data()
{
    QTest::addColumn<Bent>("next");
    QTest::addColumn<int>("test"); // index into testsOf
    // The bin the bend empties most against its expectation, -1 where that is not plain.
    QTest::addColumn<int>("farthest");

    QTest::newRow("the number away longest always comes") << Bent([](FairHistories& fair,
                                                                     const Draws& before) {
        Draw d = fair.draw();
        std::array<int, 32> since{};
        for (const Draw& old : before)
            for (int n = 1; n <= 31; ++n)
                since[static_cast<std::size_t>(n)] =
                    holds(old, n) ? 0 : since[static_cast<std::size_t>(n)] + 1;
        const int longest =
            static_cast<int>(std::max_element(since.begin() + 1, since.end()) - since.begin());
        plant(d, longest);
        return d;
    }) << 0 << -1;
    QTest::newRow("one of the last numbers always comes again") << Bent([](FairHistories& fair,
                                                                           const Draws& before) {
        Draw d = fair.draw();
        if (!before.empty()) {
            const Draw& last = before.back();
            if (std::none_of(d.mains.begin(), d.mains.end(), [&](int n) { return holds(last, n); }))
                plant(d, last.mains[0]);
        }
        return d;
    }) << 1 << 0;
    QTest::newRow("sums kept near the middle") << Bent([](FairHistories& fair, const Draws&) {
        Draw d;
        do {
            d = fair.draw();
        } while (std::abs(std::accumulate(d.mains.begin(), d.mains.end(), 0) - 80) > 20);
        return d;
    }) << 2 << -1;
    QTest::newRow("two or three odd numbers") << Bent([](FairHistories& fair, const Draws&) {
        Draw d;
        int odd = 0;
        do {
            d = fair.draw();
            odd = static_cast<int>(
                std::count_if(d.mains.begin(), d.mains.end(), [](int n) { return n % 2; }));
        } while (odd != 2 && odd != 3);
        return d;
    }) << 3 << 4;
    QTest::newRow("a bonus under 21") << Bent([](FairHistories& fair, const Draws&) {
        Draw d;
        do {
            d = fair.draw();
        } while (d.bonus > 20);
        return d;
    }) << 4 << -1;
}

// Each bent history is caught, and the bin that differs most is the one the bend moved.
void TestBeliefFigures::bentHistoriesAreCaught()
{
    QFETCH(Bent, next);
    QFETCH(int, test);
    QFETCH(int, farthest);
    for (unsigned seed : {11u, 12u, 13u}) {
        const stats::BeliefFigures f = stats::beliefFigures(bentHistory(1400, seed, next));
        const NamedTest named = testsOf(f)[static_cast<std::size_t>(test)];
        // Caught even among the analysis window's eight tests, at Holm's first step.
        QVERIFY2(stats::beyondChance(*named.test, stats::SignificanceLevel / 8),
                 qPrintable(QStringLiteral("%1, seed %2: p = %3")
                                .arg(named.name)
                                .arg(seed)
                                .arg(named.test->pValue)));
        const stats::Fit* fits[] = {&f.gaps.fit, &f.repeats, &f.sums, &f.oddCounts, &f.bonuses};
        if (farthest >= 0)
            QCOMPARE(fits[test]->farthestBin().value_or(99), static_cast<std::size_t>(farthest));
    }
}

QTEST_GUILESS_MAIN(TestBeliefFigures)
#include "tst_belief_figures.moc"
