/*
 * Provides the random source of whim mode: a xoshiro256** generator whose state is filled through
 * SplitMix64, a wrapper that folds a clock reading into that state, and the mapping from a value
 * in [0, 1) to a number 1..31.
 */
#include "predict/random_source.h"

#include <chrono>

#include "game/game.h"

namespace predict {

namespace {

std::uint64_t splitMix64(std::uint64_t& x)
{
    // x advances by a fixed step on every call, so repeated calls on one variable give different
    // words.
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t rotateLeft(std::uint64_t x, int k)
{
    // Callers pass 7 and 45; k must stay within 1..63, because a shift by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}

} // namespace

std::uint64_t SteadyTickSource::ticks()
{
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

Xoshiro256StarStar::Xoshiro256StarStar(std::uint64_t seed)
{
    for (auto& word : s_)
        word = splitMix64(seed);
}

Xoshiro256StarStar::Xoshiro256StarStar(const std::array<std::uint64_t, 4>& state) : s_(state) {}

std::uint64_t Xoshiro256StarStar::operator()()
{
    const std::uint64_t result = rotateLeft(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotateLeft(s_[3], 45);
    return result;
}

void Xoshiro256StarStar::mix(std::uint64_t value)
{
    for (auto& word : s_)
        word ^= splitMix64(value);
    // xoshiro never leaves the all-zero state; the XOR could in principle land there.
    if (s_[0] == 0 && s_[1] == 0 && s_[2] == 0 && s_[3] == 0)
        s_[0] = 1;
}

ClockSeededRandom::ClockSeededRandom(TickSource& ticks, std::uint64_t seed)
    : ticks_(ticks), generator_(seed)
{
}

void ClockSeededRandom::reseed()
{
    generator_.mix(ticks_.ticks() ^ generator_());
}

double ClockSeededRandom::next()
{
    // Dropping 11 bits leaves 53, the width of a double's mantissa, so the value is exact and at
    // most 1 - 2^-53.
    return static_cast<double>(generator_() >> 11) * 0x1.0p-53;
}

int mapToNumber(double r)
{
    for (int k = game::LowestNumber; k < game::HighestNumber; ++k) {
        // For r = 0.05, 1/31 ≈ 0.032 fails and 2/31 ≈ 0.065 passes, giving 2. r = 0 gives 1.
        if (r <= static_cast<double>(k) / game::NumberCount)
            return k;
    }
    return game::HighestNumber;
}

} // namespace predict
