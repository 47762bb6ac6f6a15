#pragma once
// Fair draws for the simulations: each pick is a uniformly random choice of numbers from 1..31.

#include <array>
#include <cstdint>
#include <numeric>
#include <random>

#include "stats/draws.h"

namespace stats {

// mt19937_64's output is fixed by the standard, unlike std::uniform_int_distribution's mapping,
// so the simulated figures are the same with every standard library.
class FairPicker
{
public:
    explicit FairPicker(std::uint64_t seed) : engine_(seed)
    {
        std::iota(numbers_.begin(), numbers_.end(), game::LowestNumber);
    }

    // The first `k` numbers of a uniformly shuffled 1..31. A partial shuffle of whatever order
    // the previous call left is still uniform, so nothing is reset between calls.
    template <int Count> std::array<int, Count> pick()
    {
        std::array<int, Count> picked{};
        for (int i = 0; i < Count; ++i) {
            const auto j = static_cast<std::size_t>(i) +
                           below(static_cast<std::uint32_t>(game::NumberCount - i));
            std::swap(numbers_[static_cast<std::size_t>(i)], numbers_[j]);
            picked[static_cast<std::size_t>(i)] = numbers_[static_cast<std::size_t>(i)];
        }
        return picked;
    }

    // Uniform in [0, bound) by Lemire's multiply-and-reject.
    std::uint32_t below(std::uint32_t bound)
    {
        std::uint64_t m = static_cast<std::uint64_t>(next32()) * bound;
        auto low = static_cast<std::uint32_t>(m);
        if (low < bound) {
            const std::uint32_t threshold = (0u - bound) % bound;
            while (low < threshold) {
                m = static_cast<std::uint64_t>(next32()) * bound;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return static_cast<std::uint32_t>(m >> 32);
    }

private:
    std::uint32_t next32() { return static_cast<std::uint32_t>(engine_() >> 32); }

    std::mt19937_64 engine_;
    std::array<int, game::NumberCount> numbers_{};
};

} // namespace stats
