#pragma once
// The searches' random numbers: splitmix64, small, and the same on every platform, so a seed
// gives the same wheel everywhere.

#include <bit>
#include <cstdint>

#include "wheel/subsets.h"

namespace wheel {

class Random
{
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    std::int64_t below(std::int64_t n)
    {
        return static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(n));
    }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // One of the set bits of a non-empty mask.
    Mask bitOf(Mask mask) { return spread(Mask{1} << below(std::popcount(mask)), mask); }

private:
    std::uint64_t state_;
};

} // namespace wheel
