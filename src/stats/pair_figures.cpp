/*
 * Counts how often each pair of numbers came out together among a draw's mains and ranks all 465
 * pairs. It also judges the most frequent pair against fair draws. A per-pair binomial gives the
 * range that all counts should keep together. The largest count has no simple distribution, so
 * simulateLargestPairs draws whole fair histories with FairPicker and sorts their maxima.
 * largestPairChance reads a p-value and quantiles from those maxima, and topPairs chooses the
 * leading pairs to show without splitting a tie where it can.
 */
#include "stats/pair_figures.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "stats/fair_picker.h"
#include "stats/probability.h"

namespace stats {

namespace {

// The largest pair count of one simulated history, in a flat table reused across histories.
int simulatedLargest(FairPicker& picker, int drawCount, std::vector<std::uint16_t>& table)
{
    // Pair (a, b) with a < b sits at a·32 + b. The table is cleared for each history, so one
    // allocation serves them all.
    constexpr int Stride = game::HighestNumber + 1;
    std::fill(table.begin(), table.end(), std::uint16_t{0});
    for (int t = 0; t < drawCount; ++t) {
        const auto mains = picker.pick<game::SetSize>();
        for (std::size_t i = 0; i < mains.size(); ++i) {
            for (std::size_t j = i + 1; j < mains.size(); ++j) {
                const int a = std::min(mains[i], mains[j]);
                const int b = std::max(mains[i], mains[j]);
                ++table[static_cast<std::size_t>(a * Stride + b)];
            }
        }
    }
    // Unused cells stay 0, so the maximum is the largest pair count.
    return *std::max_element(table.begin(), table.end());
}

// Nearest rank: the smallest value with at least `share` of the sorted values at or below it.
int quantile(const std::vector<int>& sorted, double share)
{
    // Share 0.5 of 10 values gives rank 5 and so sorted[4]; callers pass a nonempty vector.
    const auto rank =
        static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// The counts between which every pair stays in 95 % of fair histories, near enough: the pairs'
// counts are almost independent, so each tail is cut at 2.5 % shared among the 465.
void setFairRange(PairFigures& figures)
{
    constexpr double Tail = 0.025 / PairCount;
    const int n = figures.drawCount;
    // 2/93 is C(29,3)/C(31,5): the draw's other three numbers come from the remaining 29.
    const double p = 2.0 / 93.0;
    double below = 0.0;
    int low = 0;
    // Grows the lower tail while it stays within Tail, so P(count < fairLow) ≤ Tail. With no
    // draws, both ends stay 0.
    while (low < n && below + binomialChance(low, n, p) <= Tail)
        below += binomialChance(low++, n, p);
    double above = 0.0;
    // The same from the top gives P(count > fairHigh) ≤ Tail; stopping at low keeps the range from
    // inverting.
    int high = n;
    while (high > low && above + binomialChance(high, n, p) <= Tail)
        above += binomialChance(high--, n, p);
    figures.fairLow = low;
    figures.fairHigh = high;
}

} // namespace

PairFigures pairFigures(const Draws& draws)
{
    PairFigures figures;
    figures.drawCount = static_cast<int>(draws.size());
    figures.expected = figures.drawCount * 2.0 / 93.0;
    for (const Draw& draw : draws) {
        const HeldMains held = heldMains(draw);
        for (const int* a = held.begin(); a != held.end(); ++a) {
            for (const int* b = a + 1; b != held.end(); ++b) {
                // Both cells are kept so that counts[a][b] reads the same either way round.
                ++figures.counts[static_cast<std::size_t>(*a)][static_cast<std::size_t>(*b)];
                ++figures.counts[static_cast<std::size_t>(*b)][static_cast<std::size_t>(*a)];
            }
        }
    }
    figures.ranked.reserve(PairCount);
    // Pushed in lexicographic order, so the stable sort leaves pairs with equal counts smaller
    // pair first.
    for (int a = game::LowestNumber; a <= game::HighestNumber; ++a) {
        for (int b = a + 1; b <= game::HighestNumber; ++b)
            figures.ranked.push_back(
                {a, b, figures.counts[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)]});
    }
    std::stable_sort(figures.ranked.begin(), figures.ranked.end(),
                     [](const Pair& x, const Pair& y) { return x.count > y.count; });
    setFairRange(figures);
    return figures;
}

TopPairs topPairs(const PairFigures& figures, std::size_t wanted, std::size_t most)
{
    TopPairs top;
    const std::vector<Pair>& ranked = figures.ranked;
    if (ranked.empty() || wanted == 0)
        return top;
    // Take wanted 10 and most 20. If the tenth pair has count 7 and 14 pairs reach 7, all 14 show.
    // If 25 reach 7 and 8 exceed it, those 8 show and 17 are left out at count 7. If every pair
    // has count 1, the first 20 show and 445 are left out.
    const int cut = ranked[std::min(wanted, ranked.size()) - 1].count;
    const auto atLeast = static_cast<std::size_t>(std::count_if(
        ranked.begin(), ranked.end(), [cut](const Pair& pair) { return pair.count >= cut; }));
    const auto above = static_cast<std::size_t>(std::count_if(
        ranked.begin(), ranked.end(), [cut](const Pair& pair) { return pair.count > cut; }));
    // The tie at the cut whole, or left out; when the most frequent count alone is tied more
    // than `most` times, as in a short history, the first `most` of it, the rest counted.
    const std::size_t shown = atLeast <= most ? atLeast : above > 0 ? above : most;
    if (shown < atLeast) {
        top.leftOut = static_cast<int>(atLeast - shown);
        top.leftOutCount = cut;
    }
    // Competition ranking: counts 9, 9, 8 get ranks 1, 1, 3.
    int rank = 1;
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0 && ranked[i].count < ranked[i - 1].count)
            rank = static_cast<int>(i) + 1;
        top.shown.push_back({ranked[i], rank});
    }
    return top;
}

std::optional<std::vector<int>>
simulateLargestPairs(int drawCount, const SimulationOptions& options, const Progress& progress)
{
    const int histories = std::max(options.histories, 1);
    FairPicker picker(options.seed);
    // 32×32 cells, so numbers index the table directly.
    std::vector<std::uint16_t> table(
        static_cast<std::size_t>((game::HighestNumber + 1) * (game::HighestNumber + 1)));
    std::vector<int> largest;
    largest.reserve(static_cast<std::size_t>(histories));
    for (int h = 0; h < histories; ++h) {
        largest.push_back(simulatedLargest(picker, drawCount, table));
        // Progress is reported after each history; returning false cancels the simulation.
        if (progress && !progress(h + 1, histories))
            return std::nullopt;
    }
    std::sort(largest.begin(), largest.end());
    return largest;
}

LargestPairChance largestPairChance(const std::vector<int>& simulatedLargest, int observedLargest)
{
    LargestPairChance chance;
    chance.histories = static_cast<int>(simulatedLargest.size());
    chance.observed = observedLargest;
    if (simulatedLargest.empty())
        return chance;
    // One-sided: only histories whose largest count reaches the observed one count against it.
    const auto reaching = std::count_if(simulatedLargest.begin(), simulatedLargest.end(),
                                        [observedLargest](int l) { return l >= observedLargest; });
    // Adding one to both sides counts the observed history as one of the simulated ones. If none
    // of 2000 histories reaches it, the p-value is 1/2001.
    chance.pValue = static_cast<double>(reaching + 1) / (chance.histories + 1);
    chance.usualLow = quantile(simulatedLargest, 0.025);
    chance.usualHigh = quantile(simulatedLargest, 0.975);
    return chance;
}

std::optional<LargestPairChance> largestPairChance(int drawCount, int observedLargest,
                                                   const SimulationOptions& options,
                                                   const Progress& progress)
{
    const auto simulated = simulateLargestPairs(drawCount, options, progress);
    if (!simulated)
        return std::nullopt;
    return largestPairChance(*simulated, observedLargest);
}

Draws fairDraws(int count, std::uint64_t seed)
{
    FairPicker picker(seed);
    Draws draws;
    // A negative count gives no draws.
    draws.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int t = 0; t < count; ++t) {
        // One partial shuffle gives six distinct numbers: the first five are the mains and the
        // sixth is the bonus.
        const auto six = picker.pick<game::SetSize + 1>();
        Draw draw;
        std::copy(six.begin(), six.begin() + game::SetSize, draw.mains.begin());
        draw.bonus = six[game::SetSize];
        draws.push_back(draw);
    }
    return draws;
}

} // namespace stats
