#pragma once
// How often each pair of numbers came out together as main numbers, and whether the most
// frequent pair stands out from what fair draws give.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "stats/draws.h"

namespace stats {

inline constexpr int PairCount = game::NumberCount * (game::NumberCount - 1) / 2; // 465

// [a][b] for numbers a and b, symmetric; row and column 0 and the diagonal stay 0.
using PairTable = std::array<std::array<int, game::HighestNumber + 1>, game::HighestNumber + 1>;

struct Pair
{
    int low = 0;
    int high = 0;
    int count = 0;

    bool operator==(const Pair&) const = default;
};

struct PairFigures
{
    int drawCount = 0;
    PairTable counts{};
    double expected = 0.0;    // N·2/93: a draw holds a given pair with probability C(29,3)/C(31,5)
    std::vector<Pair> ranked; // all 465, most frequent first, equal counts smaller pair first
    // Where all 465 counts stay together in about 95 % of fair histories: each pair's count is
    // binomial, and each end is cut at 2.5 %/465 of it.
    int fairLow = 0;
    int fairHigh = 0;

    int largest() const { return ranked.empty() ? 0 : ranked.front().count; }
};

// Counts what each draw holds (heldMains): a damaged draw pairs its distinct numbers in range.
PairFigures pairFigures(const Draws& draws);

// A pair's place among the most frequent: one more than the pairs with a larger count, so pairs
// with equal counts share it.
struct RankedPair
{
    Pair pair;
    int rank = 0;
};

struct TopPairs
{
    std::vector<RankedPair> shown;
    // Pairs tied at the cut and left out, and their count: 0 when none is.
    int leftOut = 0;
    int leftOutCount = 0;
};

// The `wanted` most frequent pairs and every pair tied with the last of them; when that would make
// more than `most`, the tied group at the cut is left out and counted instead. Only when the most
// frequent count alone is shared by more than `most` pairs does the list end inside a tie, and
// then the rest of it is counted.
TopPairs topPairs(const PairFigures& figures, std::size_t wanted = 10, std::size_t most = 20);

struct SimulationOptions
{
    int histories = 2000;
    std::uint64_t seed = 20240607; // fixed, so the figures repeat from one opening to the next
};

// The largest pair count of `drawCount` fair draws, as found in simulated histories.
struct LargestPairChance
{
    int histories = 0;
    int observed = 0;
    // The share of histories whose largest count reaches `observed`, counting the observed
    // history itself, so it is never 0.
    double pValue = 1.0;
    int usualLow = 0;  // 2.5 % quantile of the simulated largest counts
    int usualHigh = 0; // 97.5 % quantile
};

// Empty when cancelled.
std::optional<LargestPairChance> largestPairChance(int drawCount, int observedLargest,
                                                   const SimulationOptions& options = {},
                                                   const Progress& progress = {});

// The same in two steps. The largest pair counts of simulated fair histories, ascending, depend on
// the length and the options alone, so one simulation serves every history of that length.
std::optional<std::vector<int>> simulateLargestPairs(int drawCount,
                                                     const SimulationOptions& options = {},
                                                     const Progress& progress = {});
LargestPairChance largestPairChance(const std::vector<int>& simulatedLargest, int observedLargest);

// Fair draws: five distinct main numbers and a sixth distinct one as the bonus, each 6-set
// equally likely. For benchmarks and demonstrations; `seed` fixes the sequence.
Draws fairDraws(int count, std::uint64_t seed);

} // namespace stats
