#pragma once
// What a collection of sets wins, exactly: every one of the 169,911 main draws, each with every
// one of the 26 numbers left for the bonus, all equally likely.

#include <array>
#include <cstdint>
#include <vector>

#include "game/game.h"
#include "game/prize_tier.h"
#include "wheel/guarantee.h"

namespace wheel {

using stats::TheoreticalPrizes;
inline constexpr int BonusChoices = game::NumberCount - game::SetSize;
inline constexpr std::int64_t DrawOutcomes = std::int64_t{stats::CombinationCount} * BonusChoices;

struct TierOdds
{
    std::int64_t winningOutcomes = 0; // of DrawOutcomes, those where some set wins the tier
    double chance = 0.0;              // winningOutcomes / DrawOutcomes
    double expectedSets = 0.0;        // sets winning the tier, on average over all outcomes
    double expectedReturn = 0.0;      // expectedSets at the tier's theoretical prize, 円
};

struct Odds
{
    std::array<TierOdds, stats::TierCount> tiers{}; // 1等..4等 at [0]..[3]
    double expectedReturn = 0.0;                    // all tiers, 円
    std::int64_t cost = 0;                          // 円
    std::int64_t winningDraws = 0; // of the main draws, those where some set wins any tier
    double anyWin = 0.0;           // winningDraws over every main draw
};

// Each set is five distinct numbers in 1..31; a set listed twice is bought twice.
Odds odds(const std::vector<stats::NumberSet>& sets);

// How often a guarantee applies at all: the main draws with m or more of their numbers in a pool
// of `poolSize`, and their share of all draws.
struct Applies
{
    std::int64_t draws = 0;
    double chance = 0.0;
};
Applies guaranteeApplies(int poolSize, Guarantee guarantee);

// The chance that some of `setCount` sets, each chosen at random on its own, wins any tier: what
// a wheel's chance of winning anything compares with, as it buys its certainty in one case with
// fewer wins overall.
double randomSetsAnyWin(int setCount);

} // namespace wheel
