/*
 * Tracks which targets a changing collection of sets covers, using two counters: how many sets
 * hold each t-subset, and how many held t-subsets each target has. A target changes state only
 * when a t-subset's holder count moves between 0 and 1. Only then do hold() and release() walk the
 * precomputed targets around that t-subset. add(), remove() and swap() feed those two, gain()
 * reads the same tables without changing them, and touches_ counts the work.
 */
#include "wheel/coverage.h"

namespace wheel {

// targetsPerTSubset_ is C(v − t, m − t), the number of targets holding one t-subset: with v = 10,
// t = 2, m = 3, each pair sits in 8 triples.
Coverage::Coverage(int poolSize, Guarantee guarantee)
    : poolSize_(poolSize), guarantee_(guarantee),
      targetsPerTSubset_(static_cast<int>(
          binomial(poolSize - guarantee.matches, guarantee.inPool - guarantee.matches))),
      uncovered_(static_cast<int>(binomial(poolSize, guarantee.inPool)))
{
    const int t = guarantee.matches;
    const int m = guarantee.inPool;
    const Mask everyNumber = (Mask{1} << poolSize) - 1;
    forEachSubset(poolSize, m, [this](Mask target) { targets_.push_back(target); });
    // around() indexes this flat table by colexRank(tSubset) times targetsPerTSubset_, so the rows
    // must be pushed in the same order as the t-subsets' colex ranks, which is the order
    // forEachSubset visits them here.
    targetsAround_.reserve(static_cast<std::size_t>(binomial(poolSize, t) * targetsPerTSubset_));
    forEachSubset(poolSize, t, [&](Mask tSubset) {
        forEachSubsetOf(everyNumber & ~tSubset, m - t,
                        [&](Mask rest) { targetsAround_.push_back(colexRank(tSubset | rest)); });
    });
    setsHolding_.assign(static_cast<std::size_t>(binomial(poolSize, t)), 0);
    tSubsetsHeld_.assign(targets_.size(), 0);
}

const int* Coverage::around(Mask tSubset) const
{
    return targetsAround_.data() +
           static_cast<std::ptrdiff_t>(colexRank(tSubset)) * targetsPerTSubset_;
}

void Coverage::hold(Mask tSubset)
{
    ++touches_;
    // Only the first set to hold a t-subset changes any target; later holders just raise the
    // count.
    if (setsHolding_[static_cast<std::size_t>(colexRank(tSubset))]++ > 0)
        return;
    touches_ += targetsPerTSubset_;
    const int* targets = around(tSubset);
    for (int i = 0; i < targetsPerTSubset_; ++i) {
        if (tSubsetsHeld_[static_cast<std::size_t>(targets[i])]++ == 0)
            uncovered_.erase(targets[i]);
    }
}

void Coverage::release(Mask tSubset)
{
    ++touches_;
    if (--setsHolding_[static_cast<std::size_t>(colexRank(tSubset))] > 0)
        return;
    touches_ += targetsPerTSubset_;
    const int* targets = around(tSubset);
    for (int i = 0; i < targetsPerTSubset_; ++i) {
        if (--tSubsetsHeld_[static_cast<std::size_t>(targets[i])] == 0)
            uncovered_.insert(targets[i]);
    }
}

void Coverage::add(Mask set)
{
    forEachSubsetOf(set, guarantee_.matches, [this](Mask tSubset) { hold(tSubset); });
}

void Coverage::remove(Mask set)
{
    forEachSubsetOf(set, guarantee_.matches, [this](Mask tSubset) { release(tSubset); });
}

void Coverage::swap(Mask set, Mask out, Mask in)
{
    const Mask kept = set & ~out;
    const int t = guarantee_.matches;
    // Only the t-subsets holding `out` go: `out` joined with each (t − 1)-subset of the kept
    // numbers, and as many with `in` come back. For a five-number set and t = 3 that is 6 each way
    // instead of 10.
    forEachSubsetOf(kept, t - 1, [&](Mask rest) { release(rest | out); });
    forEachSubsetOf(kept, t - 1, [&](Mask rest) { hold(rest | in); });
}

int Coverage::gain(Mask set) const
{
    const int t = guarantee_.matches;
    int gained = 0;
    forEachSubsetOf(set, t, [&](Mask tSubset) {
        const int* targets = around(tSubset);
        for (int i = 0; i < targetsPerTSubset_; ++i) {
            const auto target = static_cast<std::size_t>(targets[i]);
            // A target sharing more than t numbers with the set counts once, at its lowest t.
            if (tSubsetsHeld_[target] == 0 && lowestBits(set & targets_[target], t) == tSubset)
                ++gained;
        }
    });
    return gained;
}

int Coverage::gainCost() const
{
    return static_cast<int>(binomial(SetSize, guarantee_.matches)) * targetsPerTSubset_;
}

} // namespace wheel
