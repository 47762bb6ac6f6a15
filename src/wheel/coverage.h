#pragma once
// Which m-subsets of the pool (the targets) a changing collection of sets covers. A set covers
// a target when it holds t of the target's numbers, that is, one of its t-subsets; so the state
// counts, for each t-subset, the sets that hold it, and for each target, its t-subsets that some
// set holds. Adding or removing a set then touches only the targets around its own t-subsets.

#include <vector>

#include "wheel/guarantee.h"
#include "wheel/index_set.h"
#include "wheel/subsets.h"

namespace wheel {

class Coverage
{
public:
    Coverage(int poolSize, Guarantee guarantee);

    int poolSize() const { return poolSize_; }
    Guarantee guarantee() const { return guarantee_; }
    int targetCount() const { return static_cast<int>(targets_.size()); }
    Mask target(int index) const { return targets_[static_cast<std::size_t>(index)]; }
    bool covered(int target) const { return tSubsetsHeld_[static_cast<std::size_t>(target)] > 0; }

    int uncoveredCount() const { return uncovered_.size(); }
    // The i-th target not covered yet, in no particular order.
    int uncovered(int i) const { return uncovered_[i]; }

    void add(Mask set);
    void remove(Mask set);
    // Replaces the number `out` of `set` by `in`, the same as remove() then add() but touching
    // only the t-subsets that change.
    void swap(Mask set, Mask out, Mask in);
    // How many uncovered targets `set` would cover.
    int gain(Mask set) const;
    // The work gain() does for one set, to budget it.
    int gainCost() const;
    // The t-subsets and targets that add(), remove() and swap() have touched: the measure of
    // the work done.
    std::int64_t touches() const { return touches_; }

private:
    // The targets holding a t-subset, by the t-subset's rank.
    const int* around(Mask tSubset) const;
    void hold(Mask tSubset);
    void release(Mask tSubset);

    int poolSize_;
    Guarantee guarantee_;
    int targetsPerTSubset_;
    std::vector<Mask> targets_;      // by rank
    std::vector<int> targetsAround_; // targetsPerTSubset_ target ranks per t-subset rank
    std::vector<int> setsHolding_;   // by t-subset rank
    std::vector<int> tSubsetsHeld_;  // by target rank: its t-subsets some set holds
    IndexSet uncovered_;             // target ranks
    std::int64_t touches_ = 0;
};

} // namespace wheel
