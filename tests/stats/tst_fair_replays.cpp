#include <QTest>

#include <algorithm>
#include <cmath>

#include "game/prize_tier.h"
#include "stats/backtest.h"
#include "stats/fair_replays.h"
#include "stats/verdicts.h"
#include "stats_fixtures.h"

using stats::Draws;
using stats::engine::RunSets;

namespace {

int winsOf(const RunSets& sets, const stats::Draw& draw)
{
    return static_cast<int>(
        std::count_if(sets.begin(), sets.end(), [&](const stats::NumberSet& set) {
            return stats::prizeTier(set, draw) != stats::Tier::None;
        }));
}

std::vector<int> cumulativeWins(const std::vector<RunSets>& sets, const Draws& draws)
{
    std::vector<int> path;
    int wins = 0;
    for (std::size_t i = 0; i < sets.size(); ++i)
        path.push_back(wins += winsOf(sets[i], draws[i]));
    return path;
}

// Outside the band where it ends, the range the headline quotes.
bool endsOutside(const std::vector<int>& path, const stats::FairSpread& spread)
{
    return path.back() < spread.bandLow.back() || path.back() > spread.bandHigh.back();
}

// Data narrowing's own sets for `draws` draws of a fair history: they overlap as the real
// method's do.
std::vector<RunSets> narrowingSets(int draws, unsigned seed)
{
    const Draws history = FairHistories(seed).history(draws + 1);
    const auto proposals = stats::walkForward(history);
    std::vector<RunSets> sets;
    for (const stats::Proposals& p : *proposals)
        sets.push_back(p.narrowing);
    return sets;
}

} // namespace

class TestFairReplays : public QObject
{
    Q_OBJECT

private slots:
    void bothWinChance_data();
    void bothWinChance();
    void holdsItsErrorRateOnFairHistories();
    void findsAMethodThatPeeks();
    void spreadOfOverlappingSets();
    void cancelsAndRefusesMismatchedInput();
};

void TestFairReplays::bothWinChance_data()
{
    QTest::addColumn<int>("shared");
    QTest::addColumn<double>("chance");
    // One set matches 3 or more of a fair draw in 3,381 of the 169,911 draws.
    QTest::newRow("the same set twice") << 5 << 3381.0 / 169911.0;
    // Both need 3 of the draw's 5 numbers and can share none of them.
    QTest::newRow("no number shared") << 0 << 0.0;
    // Sharing one, the draw is that number, 2 of the first set's other 4 and 2 of the second's: 6
    // × 6.
    QTest::newRow("one number shared") << 1 << 36.0 / 169911.0;
}

void TestFairReplays::bothWinChance()
{
    QFETCH(int, shared);
    QFETCH(double, chance);
    QVERIFY2(std::abs(stats::bothWinChance(shared) - chance) < 1e-12,
             qPrintable(QString::number(stats::bothWinChance(shared), 'g', 12)));
}

// The headline's p-value and the band's end, each read at 5 %, on fair histories met by the real
// method's overlapping sets: each fires in 5 % of them, give or take the simulation's error; the
// band ends on the very range the headline quotes.
// A binomial count that ignores the overlap fires far more often. The replays do not depend on
// the history judged, so one run of them serves every history, as one run serves every opening.
void TestFairReplays::holdsItsErrorRateOnFairHistories()
{
    constexpr int Histories = 1000;
    const std::vector<RunSets> sets = narrowingSets(400, 1);
    const auto replays = stats::replayFairDraws(sets, {4000, 11});
    QVERIFY(replays);
    FairHistories fair(2);
    int verdicts = 0;
    int leftTheBand = 0;
    for (int h = 0; h < Histories; ++h) {
        const std::vector<int> path =
            cumulativeWins(sets, fair.history(static_cast<int>(sets.size())));
        const stats::FairSpread spread = stats::spreadOf(*replays, path);
        verdicts += stats::verdict(spread, spread.pValue) != stats::Verdict::AsChance ? 1 : 0;
        leftTheBand += endsOutside(path, spread) ? 1 : 0;
        QCOMPARE(spread.bandLow.back(), static_cast<double>(spread.usualLow));
        QCOMPARE(spread.bandHigh.back(), static_cast<double>(spread.usualHigh));
    }
    const double error = 3.0 * std::sqrt(0.05 * 0.95 / Histories);
    for (const int fired : {verdicts, leftTheBand}) {
        const double rate = static_cast<double>(fired) / Histories;
        QVERIFY2(std::abs(rate - 0.05) < error,
                 qPrintable(QStringLiteral("verdicts %1, left the band %2 of %3")
                                .arg(verdicts)
                                .arg(leftTheBand)
                                .arg(Histories)));
    }
}

// A method that knows three of the next draw's numbers wins with one set every draw.
void TestFairReplays::findsAMethodThatPeeks()
{
    std::vector<RunSets> sets = narrowingSets(200, 3);
    FairHistories fair(4);
    for (int h = 0; h < 10; ++h) {
        const Draws draws = fair.history(static_cast<int>(sets.size()));
        for (std::size_t t = 0; t < sets.size(); ++t) {
            stats::NumberSet peek = sets[t][0];
            std::copy(draws[t].mains.begin(), draws[t].mains.begin() + 3, peek.begin());
            // The other two: any numbers not in the draw.
            int next = 1;
            for (std::size_t i = 3; i < peek.size(); ++i) {
                while (std::find(draws[t].mains.begin(), draws[t].mains.end(), next) !=
                       draws[t].mains.end())
                    ++next;
                peek[i] = next++;
            }
            sets[t][0] = peek;
        }
        const auto replays = stats::replayFairDraws(sets, {199, 5});
        QVERIFY(replays);
        const stats::FairSpread spread = stats::spreadOf(*replays, cumulativeWins(sets, draws));
        QCOMPARE(stats::verdict(spread, spread.pValue), stats::Verdict::Better);
    }
}

// Fifteen copies of one set win all together or not at all: the totals spread fifteen times as
// wide as fifteen independent sets', and the band and range must show it.
void TestFairReplays::spreadOfOverlappingSets()
{
    const int draws = 300;
    RunSets same;
    same.fill({1, 2, 3, 4, 5});
    const std::vector<RunSets> sets(draws, same);
    // Every set won every draw.
    std::vector<int> path(draws);
    for (int t = 0; t < draws; ++t)
        path[static_cast<std::size_t>(t)] = 15 * (t + 1);
    const auto replays = stats::replayFairDraws(sets, {2000, 6});
    QVERIFY(replays);
    const auto spread = std::optional(stats::spreadOf(*replays, path));
    const double p = 3381.0 / 169911.0;
    QVERIFY(std::abs(spread->expected - draws * 15 * p) < 1e-9);
    QCOMPARE(spread->expectedPath.size(), std::size_t(draws));
    // Every total is a multiple of 15, and the middle 95 % spans about ±2 standard deviations of
    // 15 × Binomial(300, p): ±2 × 15 × 2.4.
    QCOMPARE(spread->usualLow % 15, 0);
    QCOMPARE(spread->usualHigh % 15, 0);
    QVERIFY2(spread->usualHigh - spread->usualLow >= 90,
             qPrintable(QString::number(spread->usualHigh)));
    QVERIFY(spread->pValue < 0.01);
    QCOMPARE(stats::verdict(*spread, spread->pValue), stats::Verdict::Better);
    QVERIFY(endsOutside(path, *spread));
}

void TestFairReplays::cancelsAndRefusesMismatchedInput()
{
    const std::vector<RunSets> sets = narrowingSets(20, 7);
    int calls = 0;
    QVERIFY(!stats::replayFairDraws(sets, {100, 1}, [&](int done, int total) {
        ++calls;
        return done < total / 2;
    }));
    QCOMPARE(calls, 50);
    const auto replays = stats::replayFairDraws(sets, {100, 1});
    QVERIFY(replays);
    const std::vector<int> path(sets.size() - 1, 0);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, stats::spreadOf(*replays, path));
}

QTEST_GUILESS_MAIN(TestFairReplays)
#include "tst_fair_replays.moc"
