#include "wheel/odds.h"

#include <bit>
#include <cmath>

#include "wheel/subsets.h"

namespace wheel {

namespace {

// What the sets match in one main draw.
struct DrawMatches
{
    bool five = false;
    bool three = false;
    Mask fourMissed = 0; // the fifth number of each set matching four, outside the draw
};

// Only the draws that share three or more numbers with a set matter to it: 3,381 of the
// 169,911. So each set visits those, instead of every draw looking at every set.
std::vector<DrawMatches> matchesByDraw(const std::vector<Mask>& sets)
{
    std::vector<DrawMatches> draws(static_cast<std::size_t>(stats::CombinationCount));
    for (Mask set : sets) {
        for (int shared = 3; shared <= game::SetSize; ++shared) {
            forEachSubsetOf(set, shared, [&](Mask kept) {
                forEachSubset(game::NumberCount, game::SetSize - shared, [&](Mask others) {
                    if (others & set)
                        return;
                    auto& draw = draws[static_cast<std::size_t>(colexRank(kept | others))];
                    draw.five = draw.five || shared == 5;
                    draw.three = draw.three || shared == 3;
                    if (shared == 4)
                        draw.fourMissed |= set & ~kept;
                });
            });
        }
    }
    return draws;
}

} // namespace

Odds odds(const std::vector<stats::NumberSet>& sets)
{
    std::vector<Mask> masks;
    for (const auto& set : sets) {
        Mask mask = 0;
        for (int n : set)
            mask |= Mask{1} << (n - game::LowestNumber);
        masks.push_back(mask);
    }
    std::array<std::int64_t, stats::TierCount> outcomes{};
    Odds result;
    for (const auto& draw : matchesByDraw(masks)) {
        result.winningDraws += draw.five || draw.three || draw.fourMissed != 0 ? 1 : 0;
        // A four-match set wins 2等 when the bonus is its fifth number and 3等 otherwise; with
        // two different fifth numbers among them, some set wins 3等 whatever the bonus.
        const int bonusHits = std::popcount(draw.fourMissed);
        outcomes[0] += draw.five ? BonusChoices : 0;
        outcomes[1] += bonusHits;
        outcomes[2] += bonusHits > 1 ? BonusChoices : bonusHits * (BonusChoices - 1);
        outcomes[3] += draw.three ? BonusChoices : 0;
    }
    result.anyWin =
        static_cast<double>(result.winningDraws) / static_cast<double>(stats::CombinationCount);
    for (std::size_t i = 0; i < result.tiers.size(); ++i) {
        auto& tier = result.tiers[i];
        tier.winningOutcomes = outcomes[i];
        tier.chance = static_cast<double>(outcomes[i]) / static_cast<double>(DrawOutcomes);
        // Each set wins a tier in as many draws as any other, so the expected count is additive.
        tier.expectedSets = static_cast<double>(sets.size()) *
                            stats::tierChance(stats::tierAt(static_cast<int>(i)));
        tier.expectedReturn = tier.expectedSets * static_cast<double>(TheoreticalPrizes[i]);
        result.expectedReturn += tier.expectedReturn;
    }
    result.cost = std::int64_t{game::SetPrice} * static_cast<std::int64_t>(sets.size());
    return result;
}

Applies guaranteeApplies(int poolSize, Guarantee guarantee)
{
    Applies applies;
    for (int inPool = guarantee.inPool; inPool <= game::SetSize; ++inPool) {
        applies.draws += binomial(poolSize, inPool) *
                         binomial(game::NumberCount - poolSize, game::SetSize - inPool);
    }
    applies.chance =
        static_cast<double>(applies.draws) / static_cast<double>(stats::CombinationCount);
    return applies;
}

double randomSetsAnyWin(int setCount)
{
    // A set wins something when it holds three or more of the five main numbers.
    std::int64_t winning = 0;
    for (int shared = 3; shared <= game::SetSize; ++shared) {
        winning += binomial(game::SetSize, shared) *
                   binomial(game::NumberCount - game::SetSize, game::SetSize - shared);
    }
    const double one = static_cast<double>(winning) / static_cast<double>(stats::CombinationCount);
    return 1.0 - std::pow(1.0 - one, setCount);
}

} // namespace wheel
