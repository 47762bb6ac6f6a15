#pragma once
// Which prize a set of five numbers wins against a draw.

#include <array>
#include <cstdint>

#include "stats/draws.h"

namespace stats {

enum class Tier { None, First, Second, Third, Fourth };

inline constexpr int TierCount = 4;             // First to Fourth
inline constexpr int CombinationCount = 169911; // 5 of 31
// The lottery's theoretical prize amounts in 円, 1等 to 4等; what is paid varies draw by draw.
// The most a 1等 ticket is paid; what its pool holds beyond goes to the 2等.
inline constexpr std::int64_t FirstPrizeCap = 40'000'000;
// The share of sales the lottery pays out, split over the tiers in fixed shares; estimates use it
// where the sales are not known.
inline constexpr double PayoutShare = 0.45;

inline constexpr std::array<std::int64_t, TierCount> TheoreticalPrizes{10'000'000, 150'000, 10'000,
                                                                       1'000};

// 1等 five main numbers; 2等 four and the bonus; 3等 four; 4等 three. The bonus only ever
// decides between 2等 and 3等.
Tier prizeTier(const NumberSet& set, const Draw& draw);

// How many of the 169,911 possible sets win `tier` against any one draw.
constexpr int winningSets(Tier tier)
{
    switch (tier) {
    case Tier::First:
        return 1;
    case Tier::Second:
        return 5;
    case Tier::Third:
        return 125;
    case Tier::Fourth:
        return 3250;
    case Tier::None:
        break;
    }
    return CombinationCount - 3381;
}

constexpr double tierChance(Tier tier)
{
    return static_cast<double>(winningSets(tier)) / CombinationCount;
}

// Tier::First .. Tier::Fourth for index 0..3.
constexpr Tier tierAt(int index)
{
    return static_cast<Tier>(index + 1);
}

} // namespace stats
