#include <QTest>

#include "stats/backtest.h"
#include "stats/engine_adapter.h"
#include "stats/probability.h"
#include "stats_fixtures.h"

using game::Method;
using stats::Draw;
using stats::Draws;
using stats::NumberSet;
using stats::engine::RunSets;

Q_DECLARE_METATYPE(Method)

namespace {

RunSets filled(const NumberSet& set)
{
    RunSets sets;
    sets.fill(set);
    return sets;
}

} // namespace

class TestBacktest : public QObject
{
    Q_OBJECT

private slots:
    void noPeeking_data();
    void noPeeking();
    void walkMatchesAFreshRun();
    void whimSetsAreFairAndRepeat();
    void whimIsShownAsItsManyRuns();
    void scoring();
    void cumulativeWins();
    void cancels_data();
    void cancels();
    void tooShortToScore();
};

void TestBacktest::noPeeking_data()
{
    QTest::addColumn<int>("target");
    QTest::newRow("draw 2") << 2;
    QTest::newRow("draw 40") << 40;
    QTest::newRow("the last draw") << 120;
}

// The sets for draw t must not change whatever draws t, t+1, ... hold, or whether they exist.
void TestBacktest::noPeeking()
{
    QFETCH(int, target);
    FairHistories source(11);
    const Draws original = source.history(120);
    Draws changed(original.begin(), original.begin() + target - 1);
    for (int t = target; t <= 150; ++t)
        changed.push_back(source.draw());
    // The target itself becomes a draw the narrowing sets would score well on if they could see
    // it: the latest draw's numbers are its leads.
    changed[static_cast<std::size_t>(target - 1)] = original[static_cast<std::size_t>(target - 2)];

    const auto before = stats::walkForward(original);
    const auto after = stats::walkForward(changed);
    QVERIFY(before && after);
    for (int t = 2; t <= target; ++t) {
        const auto& a = (*before)[static_cast<std::size_t>(t - 2)];
        const auto& b = (*after)[static_cast<std::size_t>(t - 2)];
        QVERIFY2(a.narrowing == b.narrowing,
                 qPrintable(QStringLiteral("narrowing, draw %1").arg(t)));
        QVERIFY2(a.whim == b.whim, qPrintable(QStringLiteral("whim, draw %1").arg(t)));
    }
    const auto truncated = stats::walkForward(Draws(original.begin(), original.begin() + target));
    QVERIFY(truncated);
    QCOMPARE(truncated->size(), std::size_t(target - 1));
    QVERIFY(truncated->back().narrowing ==
            (*before)[static_cast<std::size_t>(target - 2)].narrowing);
}

// The walk grows its pair counts draw by draw; the program counts them afresh over the whole
// history. Both must propose the same sets at every step.
void TestBacktest::walkMatchesAFreshRun()
{
    FairHistories source(3);
    Draws draws = source.history(80);
    draws[30].bonus = 0; // a draw without a bonus pairs its mains only
    const auto proposals = stats::walkForward(draws);
    QVERIFY(proposals);
    for (int t = 2; t <= 80; ++t) {
        const RunSets fresh =
            stats::engine::narrowingFromScratch(Draws(draws.begin(), draws.begin() + t - 1));
        QVERIFY2((*proposals)[static_cast<std::size_t>(t - 2)].narrowing == fresh,
                 qPrintable(QStringLiteral("draw %1").arg(t)));
    }
}

void TestBacktest::whimSetsAreFairAndRepeat()
{
    QVERIFY(stats::engine::whimProposals(5) == stats::engine::whimProposals(5));
    QVERIFY(stats::engine::whimProposals(5) != stats::engine::whimProposals(6));
    std::array<int, 32> counts{};
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        for (const NumberSet& set : stats::engine::whimProposals(seed)) {
            for (std::size_t i = 0; i < set.size(); ++i) {
                QVERIFY(set[i] >= 1 && set[i] <= 31);
                for (std::size_t j = 0; j < i; ++j)
                    QVERIFY(set[i] != set[j]);
                ++counts[static_cast<std::size_t>(set[i])];
            }
        }
    }
    // 30,000 numbers: 967.7 each, sd 29.
    for (int n = 1; n <= 31; ++n)
        QVERIFY2(std::abs(counts[static_cast<std::size_t>(n)] - 967.7) < 150,
                 qPrintable(QString::number(n)));
}

// Whim is shown as its exact mean and the range 95 % of its runs fall in, not as one seed's wins:
// over many seeds on one history its totals average that mean and stay in that range 95 % of the
// time, so no seed is a finding.
void TestBacktest::whimIsShownAsItsManyRuns()
{
    constexpr int Seeds = 200;
    constexpr int DrawCount = 120;
    const Draws draws = FairHistories(21).history(DrawCount);
    std::vector<stats::Proposals> proposals(DrawCount - 1);
    stats::Backtest first;
    double sum = 0.0;
    double squares = 0.0;
    int outside = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        for (std::size_t i = 0; i < proposals.size(); ++i)
            proposals[i].whim = stats::engine::whimProposals(
                1'000'000ull * static_cast<std::uint64_t>(seed + 1) + i);
        const stats::Backtest result = stats::scoreProposals(draws, proposals);
        if (seed == 0)
            first = result;
        const int total = result.whim.anyPrize.observed;
        const stats::WinRange& range = result.whimRanges[stats::TierCount];
        sum += total;
        squares += static_cast<double>(total) * total;
        outside += total < range.low || total > range.high ? 1 : 0;
    }
    const int sets = (DrawCount - 1) * 15;
    const double chance = 3381.0 / 169911;
    QCOMPARE(first.whim.anyPrize.expected, sets * chance);
    // Binomial: the sets are independent, so the spread is that of 1,785 single sets.
    const double sd = std::sqrt(sets * chance * (1 - chance));
    const double mean = sum / Seeds;
    QVERIFY2(std::abs(mean - sets * chance) < 3 * sd / std::sqrt(Seeds),
             qPrintable(QString::number(mean)));
    const double spread = std::sqrt(squares / Seeds - mean * mean);
    QVERIFY2(spread > 0.8 * sd && spread < 1.2 * sd, qPrintable(QString::number(spread)));
    const double rate = static_cast<double>(outside) / Seeds;
    QVERIFY2(rate <= 0.05 + 3 * std::sqrt(0.05 * 0.95 / Seeds), qPrintable(QString::number(rate)));
    // The range quoted beside the mean is the binomial's own middle 95 %.
    const stats::WinRange& range = first.whimRanges[stats::TierCount];
    QVERIFY(range.low < sets * chance && sets * chance < range.high);
    QCOMPARE(range.low, stats::binomialQuantile(0.025, sets, chance));
}

// Hand-made proposals: every tier is hit a known number of times.
void TestBacktest::scoring()
{
    const Draws draws = {
        Draw{{1, 2, 3, 4, 5}, 6},
        Draw{{3, 8, 15, 22, 29}, 11},
        Draw{{1, 2, 3, 4, 5}, 6},
    };
    std::vector<stats::Proposals> proposals(2);
    proposals[0].narrowing = filled({1, 2, 4, 5, 6});   // none against draw 2
    proposals[0].narrowing[0] = {3, 8, 15, 22, 29};     // 1等
    proposals[0].narrowing[1] = {3, 8, 15, 22, 11};     // 2等
    proposals[0].narrowing[2] = {3, 8, 15, 22, 30};     // 3等
    proposals[0].narrowing[3] = {3, 8, 15, 11, 30};     // 4等
    proposals[1].narrowing = filled({1, 2, 3, 30, 31}); // 4等 fifteen times
    proposals[0].whim = filled({1, 2, 4, 5, 6});
    proposals[1].whim = filled({1, 2, 7, 8, 9});

    const stats::Backtest result = stats::scoreProposals(draws, proposals);
    QCOMPARE(result.scoredDraws, 2);
    QCOMPARE(result.setsPerMethod, 30);
    const auto& narrowing = result.of(game::Method::DataNarrowing).tiers;
    QCOMPARE(narrowing[0].observed, 1);
    QCOMPARE(narrowing[1].observed, 1);
    QCOMPARE(narrowing[2].observed, 1);
    QCOMPARE(narrowing[3].observed, 16);
    QCOMPARE(result.narrowing.anyPrize.observed, 19);
    QCOMPARE(narrowing[3].expected, 30 * 3250.0 / 169911);
    QCOMPARE(result.anyPrizeChance, 3381.0 / 169911);
    QVERIFY(narrowing[0].pValue < 0.001);
    QCOMPARE(result.whim.anyPrize.observed, 0);
    QCOMPARE(result.whim.anyPrize.pValue, 1.0);
}

void TestBacktest::cumulativeWins()
{
    FairHistories source(17);
    const Draws draws = source.history(150);
    const auto result = stats::backtest(draws);
    QVERIFY(result);
    QCOMPARE(result->scoredDraws, 149);
    for (Method method : {game::Method::DataNarrowing, game::Method::Whim}) {
        const auto& record = result->of(method);
        QCOMPARE(record.cumulativeWins.size(), std::size_t{149});
        QCOMPARE(record.cumulativeWins.back(), record.anyPrize.observed);
        QVERIFY(std::is_sorted(record.cumulativeWins.begin(), record.cumulativeWins.end()));
        int tiers = 0;
        for (const auto& tier : record.tiers)
            tiers += tier.observed;
        QCOMPARE(tiers, record.anyPrize.observed);
    }
}

void TestBacktest::cancels_data()
{
    QTest::addColumn<int>("stopAt");
    QTest::newRow("while walking the draws") << 10;
    QTest::newRow("while replaying fair draws") << 59 + 10;
}

// Progress runs over the walk's 59 scored draws and then the replays, and stops either.
void TestBacktest::cancels()
{
    QFETCH(int, stopAt);
    FairHistories source(1);
    const Draws draws = source.history(60);
    stats::WalkOptions options;
    options.replays.replays = 100;
    QCOMPARE(stats::backtestSteps(60, options), 59 + 100);
    int last = 0;
    bool totalsAgree = true;
    const auto result = stats::backtest(draws, options, [&](int done, int total) {
        totalsAgree = totalsAgree && total == 159;
        last = done;
        return done < stopAt;
    });
    QVERIFY(!result);
    QVERIFY(totalsAgree);
    QCOMPARE(last, stopAt);
}

void TestBacktest::tooShortToScore()
{
    for (int n : {0, 1}) {
        const auto result =
            stats::backtest(Draws(static_cast<std::size_t>(n), Draw{{1, 2, 3, 4, 5}, 6}));
        QVERIFY(result);
        QCOMPARE(result->scoredDraws, 0);
        QCOMPARE(result->narrowing.anyPrize.pValue, 1.0);
        QVERIFY(result->whim.cumulativeWins.empty());
    }
}

QTEST_GUILESS_MAIN(TestBacktest)
#include "tst_backtest.moc"
