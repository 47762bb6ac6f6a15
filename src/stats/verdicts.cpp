#include "stats/verdicts.h"

namespace stats {

bool beyondChance(const Uniformity& uniformity, double level)
{
    return uniformity.pValue < level;
}

bool beyondChance(const LargestPairChance& chance, double level)
{
    return chance.pValue < level;
}

Verdict verdict(const TierTally& tally, double level)
{
    if (tally.pValue >= level)
        return Verdict::AsChance;
    return tally.observed > tally.expected ? Verdict::Better : Verdict::Worse;
}

BandSide sideOf(int count, const ChanceBand& band)
{
    if (band.holds(count))
        return BandSide::Inside;
    return count > band.high ? BandSide::Above : BandSide::Below;
}

} // namespace stats
