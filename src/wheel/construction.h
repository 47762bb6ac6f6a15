#pragma once
// Building a wheel: a greedy start, then two local searches (row weighting, then simulated
// annealing) that take sets away for as long as they can mend what each removal breaks. The same
// pool, guarantee and seed give the same wheel.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "wheel/guarantee.h"

namespace wheel {

// 400,000円 of tickets: beyond this a wheel is no longer a way to play.
inline constexpr int MaxSets = 2000;
inline constexpr std::uint64_t DefaultSeed = 1;

// Told how far the work has come, done rising from 0 to total; returning false cancels it.
using Progress = std::function<bool(int done, int total)>;

enum class Outcome {
    Built,
    Invalid,   // the pool or the guarantee: error says which
    TooLarge,  // more than MaxSets sets
    Cancelled, // by the progress callback
};

struct Wheel
{
    Outcome outcome = Outcome::Invalid;
    std::vector<stats::NumberSet> sets; // each ascending, and the sets in ascending order
    int greedySets = 0;          // what the greedy start had, or where it gave up as too large
    std::int64_t lowerBound = 0; // lowerBound() of the guarantee, unless Invalid
    std::string error;           // in Japanese, unless Built
};

// Runs on the calling thread and shares nothing, so a window may run it on a worker; progress
// is called there too, last with done == total when the work ran to its end. Invalid input and
// a lower bound above MaxSets are refused before any work.
Wheel build(const Pool& pool, Guarantee guarantee, std::uint64_t seed = DefaultSeed,
            const Progress& progress = {});

} // namespace wheel
