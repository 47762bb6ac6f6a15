/*
 * Reads test results against one significance level. The three beyondChance overloads and verdict
 * compare a p-value strictly below the level. holmAdjusted rescales a whole family of p-values
 * before such a comparison, and sideOf places a count against a chance band. Every function is
 * stateless and stands alone.
 */
#include "stats/verdicts.h"

#include <algorithm>
#include <numeric>

namespace stats {

bool beyondChance(const Uniformity& uniformity, double level)
{
    return uniformity.pValue < level;
}

bool beyondChance(const LargestPairChance& chance, double level)
{
    return chance.pValue < level;
}

bool beyondChance(const FitTest& test, double level)
{
    // A fit that was never tested is not beyond chance, whatever its pValue field holds.
    return test.tested && test.pValue < level;
}

Verdict verdict(const FairSpread& spread, double pValue, double level)
{
    // A p-value equal to the level counts as chance, matching the strict comparison in
    // beyondChance.
    if (pValue >= level)
        return Verdict::AsChance;
    return spread.observed > spread.expected ? Verdict::Better : Verdict::Worse;
}

std::vector<double> holmAdjusted(const std::vector<double>& pValues)
{
    // Ranks indices by raw p-value; stable_sort keeps ties in their given order, and empty input
    // gives empty output. Example {0.01, 0.04, 0.03}: order 0, 2, 1; scaled 0.03, 0.06, 0.04;
    // running max 0.03, 0.06, 0.06; result {0.03, 0.06, 0.06}.
    std::vector<std::size_t> order(pValues.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return pValues[a] < pValues[b]; });
    std::vector<double> adjusted(pValues.size());
    double running = 0.0;
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        // The multiplier runs from the family size for the smallest p-value down to 1 for the
        // largest.
        const double scaled = static_cast<double>(order.size() - rank) * pValues[order[rank]];
        // An adjusted p-value never falls below that of a smaller raw one.
        running = std::max(running, std::min(1.0, scaled));
        adjusted[order[rank]] = running;
    }
    return adjusted;
}

BandSide sideOf(int count, const ChanceBand& band)
{
    if (band.holds(count))
        return BandSide::Inside;
    return count > band.high ? BandSide::Above : BandSide::Below;
}

} // namespace stats
