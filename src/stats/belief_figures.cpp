/*
 * Builds the belief figures from a history of draws, along with the exact fair-draw chances they
 * are tested against. Each figure counts values into FitBins and turns per-value chances into
 * per-bin shares with binShares. fitOf then scales those shares to the observed total and tests
 * the fit when every bin expects enough. Damaged draws pass through heldMains, and the sum,
 * odd-count and repeat figures also skip any draw whose five mains are not all held.
 */
#include "stats/belief_figures.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "stats/probability.h"

namespace stats {

namespace {

// The chance that a given number is among the five mains of a fair draw.
constexpr double MainChance = static_cast<double>(game::SetSize) / game::NumberCount;
constexpr int LowestSum = 15;   // 1 + 2 + 3 + 4 + 5
constexpr int HighestSum = 145; // 27 + 28 + 29 + 30 + 31

double choose(int n, int k)
{
    if (k < 0 || k > n)
        return 0.0;
    double result = 1.0;
    // Each step multiplies before dividing, so the running value is the whole C(n - k + i, i): for
    // C(31, 5) it runs 27, 378, 3654, 27405, 169911. The rounding clears floating-point drift.
    for (int i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;
    return std::round(result);
}

double setCount()
{
    return choose(game::NumberCount, game::SetSize);
}

// The bins of a histogram whose shares of the total are `shares`, their expectation scaled to the
// observed total; `observed` holds the observed counts in the same order.
Fit fitOf(std::vector<FitBin> bins, const std::vector<double>& shares)
{
    Fit fit{std::move(bins), {}};
    const int total = fit.observedTotal();
    // With no observations, or with any bin expecting fewer than MinimumExpected, the bins keep
    // their expectations but the test stays untested with a p-value of 1.
    bool enough = total > 0;
    for (std::size_t i = 0; i < fit.bins.size(); ++i) {
        fit.bins[i].expected = total * shares[i];
        enough = enough && fit.bins[i].expected >= FitTest::MinimumExpected;
    }
    if (!enough)
        return fit;
    fit.test.tested = true;
    for (const FitBin& bin : fit.bins)
        fit.test.chiSquare +=
            (bin.observed - bin.expected) * (bin.observed - bin.expected) / bin.expected;
    fit.test.degreesOfFreedom = static_cast<int>(fit.bins.size()) - 1;
    fit.test.pValue = chiSquareSurvival(fit.test.chiSquare, fit.test.degreesOfFreedom);
    return fit;
}

void count(std::vector<FitBin>& bins, int value)
{
    // Only the first bin holding the value counts it; a value that no bin holds is dropped.
    for (FitBin& bin : bins) {
        if (bin.holds(value)) {
            ++bin.observed;
            return;
        }
    }
}

// The chances of the values each bin holds, from the chances of single values.
template <typename Chances>
std::vector<double> binShares(const std::vector<FitBin>& bins, const Chances& chances)
{
    std::vector<double> shares;
    for (const FitBin& bin : bins) {
        double share = 0.0;
        // Values beyond the chances vector add nothing, so an open-ended bin sums only up to the
        // last tabulated value.
        for (std::size_t v = 0; v < chances.size(); ++v)
            share += bin.holds(static_cast<int>(v)) ? chances[v] : 0.0;
        shares.push_back(share);
    }
    return shares;
}

bool isWhole(const HeldMains& held)
{
    return held.size == game::SetSize;
}

GapFigures gapFigures(const Draws& draws)
{
    const int drawCount = static_cast<int>(draws.size());
    std::vector<FitBin> bins;
    for (int gap = 1; gap < MaxGapBin; ++gap)
        bins.push_back({gap, gap});
    bins.push_back({MaxGapBin, FitBin::OpenEnd});

    // 0 means not yet seen; draw numbers start at 1, so a real last appearance is never 0.
    std::array<int, game::HighestNumber + 1> lastSeen{};
    long long gapSum = 0;
    for (int t = 1; t <= drawCount; ++t) {
        for (int n : heldMains(draws[static_cast<std::size_t>(t - 1)])) {
            int& last = lastSeen[static_cast<std::size_t>(n)];
            if (last > 0) {
                count(bins, t - last);
                gapSum += t - last;
            }
            last = t;
        }
    }

    // Waits can only be 1..drawCount - 1 draws long, and index 0 stays 0. With one draw or none,
    // every chance stays 0 and nothing is normalised.
    std::vector<double> chances(static_cast<std::size_t>(std::max(drawCount, 1)), 0.0);
    double all = 0.0;
    for (int gap = 1; gap < drawCount; ++gap) {
        chances[static_cast<std::size_t>(gap)] = expectedGapCount(gap, drawCount);
        all += chances[static_cast<std::size_t>(gap)];
    }
    // Normalising turns expected counts into shares that sum to 1 over the waits a finite history
    // can hold.
    if (all > 0.0) {
        for (double& chance : chances)
            chance /= all;
    }

    GapFigures figures;
    const std::vector<double> shares = binShares(bins, chances);
    figures.fit = fitOf(std::move(bins), shares);
    const int total = figures.fit.observedTotal();
    figures.meanGap = total > 0 ? static_cast<double>(gapSum) / total : 0.0;
    // The waits still running at a length are the total less those that ended in earlier bins. For
    // example, 100 waits with 20 of length 1 give 0.2 for the first bin and leave 80 for the
    // second.
    double observedLeft = total;
    double expectedLeft = total;
    for (std::size_t i = 0; i + 1 < figures.fit.bins.size(); ++i) {
        const FitBin& bin = figures.fit.bins[i];
        figures.comeBackShare.push_back(observedLeft > 0 ? bin.observed / observedLeft : 0.0);
        // With no expected waits left, MainChance is used: the chance that an absent number comes
        // in any one fair draw.
        figures.expectedComeBackShare.push_back(expectedLeft > 0 ? bin.expected / expectedLeft
                                                                 : MainChance);
        observedLeft -= bin.observed;
        expectedLeft -= bin.expected;
    }
    return figures;
}

int overlap(const HeldMains& a, const HeldMains& b)
{
    int shared = 0;
    for (int n : a)
        shared += static_cast<int>(std::count(b.begin(), b.end(), n));
    return shared;
}

void repeatFigures(const Draws& draws, BeliefFigures& figures)
{
    std::vector<FitBin> bins = {{0, 0}, {1, 1}, {2, 2}, {3, FitBin::OpenEnd}};
    long long repeated = 0;
    for (std::size_t t = 1; t < draws.size(); ++t) {
        const HeldMains before = heldMains(draws[t - 1]);
        const HeldMains now = heldMains(draws[t]);
        // A pair counts only when both draws hold five distinct valid mains, so one damaged draw
        // drops out of two pairs.
        if (!isWhole(before) || !isWhole(now))
            continue;
        const int shared = overlap(before, now);
        count(bins, shared);
        repeated += shared;
    }
    figures.repeats = fitOf(bins, binShares(bins, repeatChances()));
    const int total = figures.repeats.observedTotal();
    figures.meanRepeats = total > 0 ? static_cast<double>(repeated) / total : 0.0;
}

void drawFigures(const Draws& draws, BeliefFigures& figures)
{
    // Eight sum bins: 15..49, six bins of ten from 50..59 to 100..109, then 110 and above, which
    // together cover every sum of five distinct numbers.
    std::vector<FitBin> sums = {{LowestSum, 49}};
    for (int low = 50; low < 110; low += 10)
        sums.push_back({low, low + 9});
    sums.push_back({110, FitBin::OpenEnd});
    std::vector<FitBin> odds;
    for (int k = 0; k <= game::SetSize; ++k)
        odds.push_back({k, k});
    std::vector<FitBin> bonuses;
    for (int n = game::LowestNumber; n <= game::HighestNumber; ++n)
        bonuses.push_back({n, n});

    for (const Draw& draw : draws) {
        const HeldMains held = heldMains(draw);
        if (isWhole(held)) {
            count(sums, std::accumulate(held.begin(), held.end(), 0));
            count(odds, static_cast<int>(std::count_if(held.begin(), held.end(),
                                                       [](int n) { return n % 2 == 1; })));
        }
        // The bonus counts even when the mains are damaged, as long as it is a valid number not
        // among those held.
        if (game::isLotteryNumber(draw.bonus) &&
            std::find(held.begin(), held.end(), draw.bonus) == held.end())
            count(bonuses, draw.bonus);
    }
    figures.sums = fitOf(sums, binShares(sums, sumChances()));
    figures.oddCounts = fitOf(odds, binShares(odds, oddChances()));
    figures.bonuses = fitOf(bonuses, std::vector<double>(bonuses.size(), 1.0 / game::NumberCount));
}

// The chance that a fair draw of five holds exactly `hits` of `marked` given numbers. For five
// marked and no hits it is C(26, 5) / C(31, 5) = 65780 / 169911, about 0.387.
double hypergeometric(int marked, int hits)
{
    return choose(marked, hits) * choose(game::NumberCount - marked, game::SetSize - hits) /
           setCount();
}

} // namespace

int Fit::observedTotal() const
{
    int total = 0;
    for (const FitBin& bin : bins)
        total += bin.observed;
    return total;
}

std::optional<std::size_t> Fit::farthestBin() const
{
    std::optional<std::size_t> farthest;
    // Starting below zero lets the first bin with an expectation win even when it adds nothing;
    // the strict comparison keeps the first of equals.
    double largest = -1.0;
    for (std::size_t i = 0; i < bins.size(); ++i) {
        if (bins[i].expected <= 0.0)
            continue;
        const double gap = bins[i].observed - bins[i].expected;
        const double share = gap * gap / bins[i].expected;
        if (share > largest) {
            largest = share;
            farthest = i;
        }
    }
    return farthest;
}

double FitTest::spreadRatio() const
{
    return degreesOfFreedom > 0 ? std::sqrt(chiSquare / degreesOfFreedom) : 0.0;
}

BeliefFigures beliefFigures(const Draws& draws)
{
    BeliefFigures figures;
    figures.drawCount = static_cast<int>(draws.size());
    figures.gaps = gapFigures(draws);
    repeatFigures(draws, figures);
    drawFigures(draws, figures);
    return figures;
}

std::array<double, game::SetSize + 1> repeatChances()
{
    std::array<double, game::SetSize + 1> chances{};
    for (int k = 0; k <= game::SetSize; ++k)
        chances[static_cast<std::size_t>(k)] = hypergeometric(game::SetSize, k);
    return chances;
}

std::array<double, game::SetSize + 1> oddChances()
{
    constexpr int OddNumbers = (game::NumberCount + 1) / 2;
    std::array<double, game::SetSize + 1> chances{};
    for (int k = 0; k <= game::SetSize; ++k)
        chances[static_cast<std::size_t>(k)] = hypergeometric(OddNumbers, k);
    return chances;
}

std::vector<double> sumChances()
{
    // ways[k][s]: sets of k numbers from those seen so far that sum to s.
    std::vector<std::vector<double>> ways(game::SetSize + 1,
                                          std::vector<double>(HighestSum + 1, 0.0));
    ways[0][0] = 1.0;
    // A 0/1 knapsack over the numbers: k and s run downward, so ways[k - 1] still holds the count
    // from before n was added, and each number joins a set at most once.
    for (int n = game::LowestNumber; n <= game::HighestNumber; ++n) {
        for (int k = game::SetSize; k >= 1; --k) {
            for (int s = HighestSum; s >= n; --s)
                ways[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)] +=
                    ways[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(s - n)];
        }
    }
    // Only sums of exactly five numbers are kept, each divided by all sets: sum 15 comes only from
    // 1..5, giving 1 / 169911.
    std::vector<double> chances = ways[game::SetSize];
    for (double& chance : chances)
        chance /= setCount();
    return chances;
}

double expectedGapCount(int gap, int drawCount)
{
    if (gap < 1 || gap >= drawCount)
        return 0.0;
    // For gap 1 over 100 draws: 99 · (5/31)² ≈ 99 · 0.026 ≈ 2.58 expected waits.
    return (drawCount - gap) * MainChance * MainChance * std::pow(1.0 - MainChance, gap - 1);
}

} // namespace stats
