#pragma once
// The check that a wheel keeps its promise, independent of how it was built: every m-subset of
// the pool is tried against every set until one matches t of it.

#include <cstdint>
#include <vector>

#include "wheel/guarantee.h"

namespace wheel {

struct Proof
{
    std::int64_t checked = 0;        // m-subsets tried: C(pool size, m) when the guarantee holds
    std::vector<int> counterexample; // the first m pool numbers no set matches t of, ascending

    bool holds() const { return counterexample.empty(); }
};

// For a pool and guarantee that poolError() and guaranteeError() accept. Numbers of a set that
// are not in the pool can match nothing in it.
Proof prove(const Pool& pool, Guarantee guarantee, const std::vector<stats::NumberSet>& sets);

} // namespace wheel
