#pragma once
// Building a wheel: a known design when one is at hand (for t/m with t < m, known designs over
// parts of the pool, since m winning numbers put t of them in some part), else a greedy start;
// then two local searches (row weighting, then simulated annealing) that take sets away for as
// long as they can mend what each removal breaks. The same pool, guarantee, designs and seed give
// the same wheel, and any pool of the same size as many sets.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "wheel/designs.h"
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

enum class Method {
    Search,      // a greedy start and the local searches
    KnownDesign, // a known design as it is
    Parts,       // known designs over parts of the pool, then the local searches
};

struct Wheel
{
    Outcome outcome = Outcome::Invalid;
    Method method = Method::Search;
    std::vector<int> parts;             // Parts: the part sizes, largest first
    std::string origin;                 // KnownDesign: where the design comes from
    std::vector<stats::NumberSet> sets; // each ascending, and the sets in ascending order
    int greedySets = 0;          // what the greedy start had, or where it gave up as too large
    std::int64_t lowerBound = 0; // lowerBound() of the guarantee, unless Invalid
    std::string error;           // in Japanese, unless Built
    // In Japanese, when a known design for this pool was refused and the search took over.
    std::string note;
};

struct BuildOptions
{
    const Catalogue* designs = nullptr; // none: the search alone
    std::uint64_t seed = DefaultSeed;
    int effort = 1; // times the search's usual work
};

// Runs on the calling thread and shares nothing, so a window may run it on a worker; progress
// is called there too, last with done == total when the work ran to its end. Invalid input and
// a lower bound above MaxSets are refused before any work.
Wheel build(const Pool& pool, Guarantee guarantee, const BuildOptions& options,
            const Progress& progress = {});
// The search alone.
Wheel build(const Pool& pool, Guarantee guarantee, std::uint64_t seed = DefaultSeed,
            const Progress& progress = {});
// The local searches from `start`, completed by the greedy where it does not keep the promise:
// for finding designs offline. Sets with numbers outside the pool are left out.
Wheel polish(const Pool& pool, Guarantee guarantee, const std::vector<stats::NumberSet>& start,
             const BuildOptions& options, const Progress& progress = {});

} // namespace wheel
