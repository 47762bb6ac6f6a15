/*
 * Counts how often each number came out as a main number, over the whole history and over its
 * latest draws. It judges those counts against fair draws in two ways. The first is a
 * two-standard-deviation band for any single count, with the exact number of counts expected to
 * fall outside it. The second is the X² spread test, adjusted for five distinct numbers a draw.
 * detectableShare inverts that test's power to say how far one number must lean before the test
 * finds it.
 */
#include "stats/number_figures.h"

#include <algorithm>
#include <cmath>

#include "stats/probability.h"

namespace stats {

namespace {

constexpr double MainChance = static_cast<double>(game::SetSize) / game::NumberCount;

std::size_t slot(int number)
{
    return static_cast<std::size_t>(number - game::LowestNumber);
}

} // namespace

ChanceBand chanceBand(int draws)
{
    // For 31 draws the mean is 5 and the spread is 2·sqrt(130/31), about 4.1, so counts of 0 and
    // of 10 or more fall outside.
    const double expected = draws * MainChance;
    const double spread = 2.0 * std::sqrt(draws * MainChance * (1.0 - MainChance));
    ChanceBand band{expected, expected - spread, expected + spread};
    double outside = 0.0;
    for (int count = 0; count <= draws; ++count) {
        if (!band.holds(count))
            outside += binomialChance(count, draws, MainChance);
    }
    // This is the exact chance that one count falls outside, times 31. By linearity of expectation
    // that is the mean number outside, however the counts depend on each other.
    band.outsideByChance = outside * game::NumberCount;
    return band;
}

Uniformity uniformity(const std::array<int, game::NumberCount>& counts, int draws)
{
    Uniformity result;
    // With no draws the defaults stand: X² is 0 and the p-value is 1.
    if (draws <= 0)
        return result;
    const double expected = draws * MainChance;
    for (int count : counts)
        result.chiSquare += (count - expected) * (count - expected) / expected;
    result.adjusted =
        result.chiSquare * result.degreesOfFreedom / (game::NumberCount - game::SetSize);
    result.pValue = chiSquareSurvival(result.adjusted, result.degreesOfFreedom);
    result.spreadRatio = std::sqrt(result.adjusted / result.degreesOfFreedom);
    return result;
}

double detectableShare(int draws, double level, double power)
{
    constexpr int Freedom = game::NumberCount - 1;
    constexpr double Scale = static_cast<double>(Freedom) / (game::NumberCount - game::SetSize);
    if (draws <= 0)
        return 1.0;
    const double critical = chiSquareCritical(level, Freedom);
    // One number at `share`, the other 30 at (5 - share)/30 each: X² grows by
    // N·Σ(p - 5/31)²/(5/31), and the adjusted statistic by 30/26 of that.
    const auto found = [&](double share) {
        const double gap = share - MainChance;
        // The other 30 numbers share the deficit, each off by gap/30, so Σ gap² is gap²·31/30.
        // Scale then applies the same 30/26 as the adjusted statistic.
        const double shift = draws * gap * gap / MainChance * game::NumberCount / Freedom * Scale;
        return noncentralChiSquareSurvival(critical, Freedom, shift);
    };
    // Power rises with the share, so bisection finds the smallest share that reaches `power`. If
    // even a number drawn every time is not found, the result is 1.
    double low = MainChance;
    double high = 1.0;
    if (found(high) < power)
        return 1.0;
    for (int i = 0; i < 60; ++i) {
        const double middle = 0.5 * (low + high);
        (found(middle) < power ? low : high) = middle;
    }
    return high;
}

NumberFigures numberFigures(const Draws& draws)
{
    NumberFigures figures;
    figures.drawCount = static_cast<int>(draws.size());
    figures.recentDraws = std::min(figures.drawCount, RecentDrawCount);
    for (int n = game::LowestNumber; n <= game::HighestNumber; ++n)
        figures.numbers[slot(n)].number = n;

    // Draws are counted from 1, so with 250 draws and 100 recent ones, draws 151..250 are recent.
    const int firstRecent = figures.drawCount - figures.recentDraws + 1;
    for (int t = 1; t <= figures.drawCount; ++t) {
        for (int n : heldMains(draws[static_cast<std::size_t>(t - 1)])) {
            NumberFigure& figure = figures.numbers[slot(n)];
            ++figure.count;
            if (t >= firstRecent)
                ++figure.recentCount;
            // Overwritten at every appearance, so it ends at the latest one; a number never drawn
            // keeps it empty.
            figure.drawsSince = figures.drawCount - t;
        }
    }

    figures.band = chanceBand(figures.drawCount);
    figures.recentBand = chanceBand(figures.recentDraws);
    // One array is filled from the whole-history counts and then refilled from the recent counts.
    std::array<int, game::NumberCount> counts{};
    for (const NumberFigure& figure : figures.numbers)
        counts[slot(figure.number)] = figure.count;
    figures.uniformity = uniformity(counts, figures.drawCount);
    for (const NumberFigure& figure : figures.numbers)
        counts[slot(figure.number)] = figure.recentCount;
    figures.recentUniformity = uniformity(counts, figures.recentDraws);
    return figures;
}

} // namespace stats
