#pragma once
// The one place where the figures meet the history store and the prediction engine: converting
// the store's draws, and asking each method for the sets it would have proposed.

#include <array>
#include <cstdint>
#include <memory>

#include "stats/draws.h"

namespace history {
class DrawHistory;
struct DrawRecord;
} // namespace history

namespace stats::engine {

using RunSets = std::array<NumberSet, game::SetsPerRun>;

// A bonus item that does not hold a number (it is stored negated) becomes 0; main numbers stay as
// read.
Draw drawFrom(const history::DrawRecord& record);
Draws drawsFrom(const history::DrawHistory& history);

// Data narrowing as a start-up over the draws added so far would run it with every number in the
// pool: leads from the latest draw, companions counted over all of them. The pair counts grow one
// draw at a time instead of being recounted from the first draw at every step.
class NarrowingWalk
{
public:
    NarrowingWalk();
    ~NarrowingWalk();
    NarrowingWalk(const NarrowingWalk&) = delete;
    NarrowingWalk& operator=(const NarrowingWalk&) = delete;

    void add(const Draw& draw);
    // Needs at least one draw added.
    RunSets proposals() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The same run from scratch over `draws` (at most the store's capacity), the way the program
// itself builds it; kept to check the walk against.
RunSets narrowingFromScratch(const Draws& draws);

// Whim with every number in the pool, from a random source whose clock stands still: the same
// seed gives the same 15 sets.
RunSets whimProposals(std::uint64_t seed);

} // namespace stats::engine
