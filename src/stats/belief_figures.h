#pragma once
// What players often believe about the draws, set against what fair draws give: the waits between
// a number's appearances, how many of the last draw's numbers come again, the sum and the odd
// numbers of a draw, and the bonus number. Each figure is a histogram beside its exact
// expectation, with one goodness-of-fit test.

#include <array>
#include <optional>
#include <vector>

#include "stats/draws.h"

namespace stats {

// One bar of a histogram: the values from `low` to `high`, or `low` and above when `high` is
// OpenEnd.
struct FitBin
{
    static constexpr int OpenEnd = -1;

    int low = 0;
    int high = 0;
    int observed = 0;
    double expected = 0.0;

    bool holds(int value) const { return value >= low && (high == OpenEnd || value <= high); }
};

// Pearson's X² of the bins against their expectation. Not run while some bin expects fewer
// than MinimumExpected, where X² no longer follows χ².
struct FitTest
{
    static constexpr double MinimumExpected = 5.0;

    bool tested = false;
    double chiSquare = 0.0;
    int degreesOfFreedom = 0;
    double pValue = 1.0;
    // sqrt(X² / degrees of freedom): how far the bins stand from their expectation against how far
    // chance alone puts them, on average; about 1 for fair draws.
    double spreadRatio() const;
};

struct Fit
{
    std::vector<FitBin> bins;
    FitTest test;

    int observedTotal() const;
    // The bin that adds most to X², the one that says which way the histogram differs; the first
    // of equals. Empty without bins or expectation.
    std::optional<std::size_t> farthestBin() const;
};

// Waits counted from one appearance of a number to its next: 1 when it comes in the very next
// draw. Only complete waits count; the one still running for each number does not.
struct GapFigures
{
    Fit fit;            // waits of 1..MaxGapBin-1 draws, then MaxGapBin and longer
    double meanGap = 0; // observed; fair draws give 31/5 = 6.2 on a long history
    // For each bin but the open one: of the waits that reached this length, the share that ended
    // there, that is how often a number that had been away this long came in the next draw.
    std::vector<double> comeBackShare;
    std::vector<double> expectedComeBackShare;
};

inline constexpr int MaxGapBin = 15;

struct BeliefFigures
{
    int drawCount = 0;
    GapFigures gaps;
    Fit repeats; // per draw from the second: 0, 1, 2, 3 or more of the previous draw's numbers
    double meanRepeats = 0.0;
    Fit sums;      // of the five main numbers, in bins of ten around the middle
    Fit oddCounts; // 0..5 odd numbers among the five
    Fit bonuses;   // how often each of 1..31 was the bonus, over draws that hold one
};

// A draw's bonus is used when it is a lottery number not among its main numbers; a draw with a
// damaged main number (a repeat or a value outside 1..31) counts for no figure but the bonus.
BeliefFigures beliefFigures(const Draws& draws);

// The exact chances under fair draws, each over all C(31, 5) = 169,911 sets.
// [k]: k of a given five numbers come again in the next draw (hypergeometric).
std::array<double, game::SetSize + 1> repeatChances();
// [k]: k of the five main numbers are odd (16 of 1..31 are).
std::array<double, game::SetSize + 1> oddChances();
// [s]: the five main numbers sum to s, for s from 0 to 145 (15 is the least).
std::vector<double> sumChances();
// The expected number of complete waits of exactly `gap` draws of one number over `drawCount`
// fair draws: (N - k)·p²·(1 - p)^(k - 1), with p = 5/31, counting each pair of draws k apart.
double expectedGapCount(int gap, int drawCount);

} // namespace stats
