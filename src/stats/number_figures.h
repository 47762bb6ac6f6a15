#pragma once
// How often each number came out as a main number, and whether the spread of those counts is
// what chance alone gives.

#include <array>
#include <optional>

#include "stats/draws.h"

namespace stats {

inline constexpr int RecentDrawCount = 100;

// What chance gives for one number's count over `draws` draws: each draw holds a given number
// with probability 5/31, so its count is binomial whatever the other numbers do.
struct ChanceBand
{
    double expected = 0.0; // 5N/31
    double low = 0.0;      // expected - 2 standard deviations
    double high = 0.0;     // expected + 2 standard deviations
    // How many of the 31 numbers fall outside the band in a fair history, on average. The band
    // is each number's own, so about 1.4 of them do, every time.
    double outsideByChance = 0.0;

    bool holds(int count) const { return count >= low && count <= high; }
};
ChanceBand chanceBand(int draws);

struct NumberFigure
{
    int number = 0;
    int count = 0;       // over the whole history
    int recentCount = 0; // over the latest RecentDrawCount draws
    // Draws since it last came out: 0 when it is in the latest draw, empty when it never came out.
    std::optional<int> drawsSince;
};

// Pearson's X² over the 31 counts. Five distinct numbers a draw make the counts negatively
// correlated, so X² averages 26 rather than 30; X²·30/26 follows χ² with 30 degrees of freedom.
struct Uniformity
{
    double chiSquare = 0.0;
    double adjusted = 0.0;
    int degreesOfFreedom = 30;
    double pValue = 1.0;
    // sqrt(adjusted / degrees of freedom): how widely the counts spread against how widely chance
    // spreads them; about 1 for fair draws.
    double spreadRatio = 0.0;
};

struct NumberFigures
{
    int drawCount = 0;
    int recentDraws = 0;                                   // min(drawCount, RecentDrawCount)
    std::array<NumberFigure, game::NumberCount> numbers{}; // numbers 1..31 at [0]..[30]
    ChanceBand band;                                       // for `count`
    ChanceBand recentBand;                                 // for `recentCount`
    Uniformity uniformity;
    Uniformity recentUniformity; // over `recentCount`
};

// Counts what each draw holds (heldMains), so a damaged draw counts a repeated number once.
NumberFigures numberFigures(const Draws& draws);

Uniformity uniformity(const std::array<int, game::NumberCount>& counts, int draws);

// The share of draws one number would have to come out in, instead of 5/31, for the spread test
// over `draws` draws, read at `level`, to find it with probability `power`: what a test that
// finds nothing could have found. From the noncentral χ², the other 30 numbers sharing the rest.
double detectableShare(int draws, double level, double power = 0.8);

} // namespace stats
