/*
 * Proves a wheel by brute force. Each set becomes a mask over the positions of the sorted pool,
 * then every m-subset of positions is tried until some set shares t of its numbers. The first
 * failure is turned back into pool numbers.
 */
#include "wheel/proof.h"

#include <algorithm>
#include <bit>

#include "wheel/subsets.h"

namespace wheel {

Proof prove(const Pool& pool, Guarantee guarantee, const std::vector<stats::NumberSet>& sets)
{
    auto sorted = pool;
    std::sort(sorted.begin(), sorted.end());
    std::vector<Mask> masks;
    for (const auto& set : sets) {
        Mask mask = 0;
        // Numbers outside the pool, and repeats, add no bit.
        for (int n : set) {
            const auto at = std::lower_bound(sorted.begin(), sorted.end(), n);
            if (at != sorted.end() && *at == n)
                mask |= Mask{1} << (at - sorted.begin());
        }
        masks.push_back(mask);
    }
    const int t = guarantee.matches;
    const int m = guarantee.inPool;
    Proof proof;
    std::size_t last = 0;
    const auto matched = [&](Mask target) {
        // Neighbouring targets are mostly matched by the same set, so the search starts there.
        for (std::size_t k = 0; k < masks.size(); ++k) {
            // With no sets this loop never runs, so the modulo never divides by zero.
            const std::size_t i = (last + k) % masks.size();
            if (std::popcount(masks[i] & target) >= t) {
                last = i;
                return true;
            }
        }
        return false;
    };
    forEachSubset(static_cast<int>(sorted.size()), m, [&](Mask target) {
        // After a counterexample the enumeration still runs to its end, but the rest is neither
        // counted nor checked.
        if (!proof.holds())
            return;
        ++proof.checked;
        if (matched(target))
            return;
        for (Mask rest = target; rest != 0; rest &= rest - 1)
            proof.counterexample.push_back(
                sorted[static_cast<std::size_t>(std::countr_zero(rest))]);
    });
    return proof;
}

} // namespace wheel
