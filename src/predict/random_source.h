#pragma once
// The random source of whim mode, reseeded from a clock before every value.

#include <array>
#include <cstdint>

namespace predict {

class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // Mixes a fresh clock reading into the current state.
    virtual void reseed() = 0;
    // Uniform in [0, 1).
    virtual double next() = 0;
};

// A high-resolution clock reading; tests give one that stands still.
class TickSource
{
public:
    virtual ~TickSource() = default;
    virtual std::uint64_t ticks() = 0;
};

class SteadyTickSource final : public TickSource
{
public:
    std::uint64_t ticks() override;
};

// xoshiro256** 1.0 (Blackman and Vigna, https://prng.di.unimi.it/xoshiro256starstar.c), its
// state filled from SplitMix64 (Vigna, https://prng.di.unimi.it/splitmix64.c) as the authors
// recommend.
class Xoshiro256StarStar
{
public:
    explicit Xoshiro256StarStar(std::uint64_t seed);
    // The state as given; it must not be all zero.
    explicit Xoshiro256StarStar(const std::array<std::uint64_t, 4>& state);
    std::uint64_t operator()();
    // XORs four SplitMix64 outputs of `value` into the state, so the state keeps its history.
    void mix(std::uint64_t value);

private:
    std::array<std::uint64_t, 4> s_{};
};

// The real source: Reseed feeds the clock reading, together with one output of the generator
// itself, into the state. An unchanged clock therefore still leads to a new state.
class ClockSeededRandom final : public RandomSource
{
public:
    ClockSeededRandom(TickSource& ticks, std::uint64_t seed);
    void reseed() override;
    double next() override; // the top 53 bits of one output, scaled by 2^-53

private:
    TickSource& ticks_;
    Xoshiro256StarStar generator_;
};

// The smallest k of 1..31 with r <= k/31 (thresholds in double precision). A value past the
// last threshold, which a proper source never gives, maps to 31.
int mapToNumber(double r);

} // namespace predict
