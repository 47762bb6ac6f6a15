#pragma once
// Taking sets away from a wheel by row weighting, as in the local searches for set covering:
// every target (an m-subset of the pool) carries a weight that grows for as long as no set
// matches it, so the search turns to the targets that are hard to match rather than circling
// the easy ones. Used where the table of which sets match which targets is small enough to keep.

#include <cstdint>
#include <functional>
#include <vector>

#include "wheel/guarantee.h"
#include "wheel/index_set.h"
#include "wheel/random.h"
#include "wheel/subsets.h"

namespace wheel {

class RowWeighting
{
public:
    // Whether the table for a pool of this size and this guarantee stays within its memory.
    static bool fits(int poolSize, Guarantee guarantee);

    // `start` keeps the promise: each set a mask over the pool's positions.
    RowWeighting(int poolSize, Guarantee guarantee, const std::vector<Mask>& start,
                 std::uint64_t seed);

    // Told the work spent so far; false stops the search.
    using Report = std::function<bool(std::int64_t spent)>;
    // Searches until `work` is spent, the wheel is down to `lowerBound` sets or `report` stops
    // it; returns the smallest wheel met that keeps the promise. Work is counted in the sets and
    // targets the steps touch, so a seed gives the same wheel on any machine.
    std::vector<Mask> run(std::int64_t lowerBound, std::int64_t work, const Report& report);

private:
    struct Table
    {
        std::vector<int> offsets; // entries of row i: [offsets[i], offsets[i + 1])
        std::vector<int> entries;
    };

    void add(int set);
    void remove(int set);
    bool better(int set, int than) const;
    int leastUseful(int spare) const;
    int mostUseful(int target, int spare) const;
    void weighUncovered();

    template <class Visit> void forEach(const Table& table, int row, Visit&& visit) const
    {
        const auto first = static_cast<std::size_t>(table.offsets[static_cast<std::size_t>(row)]);
        const auto last =
            static_cast<std::size_t>(table.offsets[static_cast<std::size_t>(row) + 1]);
        for (std::size_t i = first; i < last; ++i)
            visit(table.entries[i]);
    }

    Random random_;
    std::vector<Mask> sets_; // every five-number set of the pool, by colex rank
    Table targetsOfSet_;     // the targets each set matches
    Table setsOfTarget_;     // the sets matching each target
    std::vector<std::int64_t>
        score_; // in the wheel: −weight only it matches; else: weight it would
    std::vector<std::int64_t> weight_;  // by target
    std::vector<int> matchedBy_;        // by target: how many sets of the wheel match it
    std::vector<int> soleMatch_;        // by target: the ranks of its matching sets, xor-ed
    std::vector<std::int64_t> changed_; // by set: the step it last joined or left the wheel
    std::vector<int> wheel_;            // set ranks
    std::vector<int> placeInWheel_;     // by set, or -1
    IndexSet uncovered_;                // target ranks
    std::int64_t step_ = 0;
    std::int64_t work_ = 0;
};

} // namespace wheel
