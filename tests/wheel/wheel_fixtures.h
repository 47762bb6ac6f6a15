#pragma once
// Checks of a wheel written the plain way, so that they share no code with what they check.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "wheel/guarantee.h"

using Sets = std::vector<stats::NumberSet>;

// Whether the m pool numbers at the set bits of `chosen` share t with some set.
inline bool matched(const wheel::Pool& pool, std::uint32_t chosen, wheel::Guarantee guarantee,
                    const Sets& sets)
{
    return std::any_of(sets.begin(), sets.end(), [&](const stats::NumberSet& set) {
        int common = 0;
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if ((chosen >> i) & 1u)
                common += static_cast<int>(std::count(set.begin(), set.end(), pool[i]));
        }
        return common >= guarantee.matches;
    });
}

// Whether every m numbers of the pool share t with some set, tried one by one.
inline bool keepsPromise(const wheel::Pool& pool, wheel::Guarantee guarantee, const Sets& sets)
{
    for (std::uint32_t chosen = 0; chosen < (1u << pool.size()); ++chosen) {
        if (std::popcount(chosen) == guarantee.inPool && !matched(pool, chosen, guarantee, sets))
            return false;
    }
    return true;
}
