/*
 * Shrinks a wheel that keeps its promise by swapping sets under growing target weights. The
 * constructor tables which targets each five-number set of the pool matches, and the reverse, then
 * adds the start sets. add and remove keep scores, match counts and the unmatched targets exact
 * after each change. run drops sets while every target is matched, otherwise swaps the least
 * useful set for the best one matching a random unmatched target, then raises the weights of
 * unmatched targets.
 */
#include "wheel/row_weighting.h"

#include <algorithm>
#include <numeric>

namespace wheel {

namespace {

// 4 Mi entries each way: 32 MiB in all. Every guarantee of pools up to 18 numbers fits but the
// weakest of the larger pools, whose wheels are small.
constexpr std::int64_t MaxEntries = 4 * 1024 * 1024;

// How many targets one set matches: those sharing s >= t of its numbers.
std::int64_t targetsPerSet(int poolSize, Guarantee guarantee)
{
    std::int64_t count = 0;
    for (int shared = guarantee.matches; shared <= std::min(SetSize, guarantee.inPool); ++shared)
        count +=
            binomial(SetSize, shared) * binomial(poolSize - SetSize, guarantee.inPool - shared);
    return count;
}

} // namespace

bool RowWeighting::fits(int poolSize, Guarantee guarantee)
{
    // Every set matches the same number of targets, so this product is the exact entry count of
    // either table: a pool of 18 with 3/4 gives 8,568 × 135 = 1,156,680.
    return binomial(poolSize, SetSize) * targetsPerSet(poolSize, guarantee) <= MaxEntries;
}

RowWeighting::RowWeighting(int poolSize, Guarantee guarantee, const std::vector<Mask>& start,
                           std::uint64_t seed)
    : random_(seed), uncovered_(static_cast<int>(binomial(poolSize, guarantee.inPool)))
{
    const Mask everyNumber = (Mask{1} << poolSize) - 1;
    const auto targetCount = static_cast<std::size_t>(binomial(poolSize, guarantee.inPool));
    targetsOfSet_.offsets.push_back(0);
    // add(colexRank(set)) below indexes sets_ by rank, so this enumeration must run in colex
    // order.
    forEachSubset(poolSize, SetSize, [&](Mask set) {
        sets_.push_back(set);
        for (int shared = guarantee.matches; shared <= std::min(SetSize, guarantee.inPool);
             ++shared) {
            forEachSubsetOf(set, shared, [&](Mask inSet) {
                forEachSubsetOf(everyNumber & ~set, guarantee.inPool - shared, [&](Mask rest) {
                    targetsOfSet_.entries.push_back(colexRank(inSet | rest));
                });
            });
        }
        targetsOfSet_.offsets.push_back(static_cast<int>(targetsOfSet_.entries.size()));
    });

    // The same table turned round.
    setsOfTarget_.offsets.assign(targetCount + 1, 0);
    // This is a counting sort: counts go one slot ahead, the partial sum makes offsets, and then
    // each row fills from its start. Visiting sets in rank order leaves each row's sets ascending.
    for (int target : targetsOfSet_.entries)
        ++setsOfTarget_.offsets[static_cast<std::size_t>(target) + 1];
    std::partial_sum(setsOfTarget_.offsets.begin(), setsOfTarget_.offsets.end(),
                     setsOfTarget_.offsets.begin());
    setsOfTarget_.entries.resize(targetsOfSet_.entries.size());
    std::vector<int> filled(setsOfTarget_.offsets.begin(), setsOfTarget_.offsets.end() - 1);
    for (int set = 0; set < static_cast<int>(sets_.size()); ++set) {
        forEach(targetsOfSet_, set, [&](int target) {
            setsOfTarget_
                .entries[static_cast<std::size_t>(filled[static_cast<std::size_t>(target)]++)] =
                set;
        });
    }

    // Nothing in the wheel yet: every target unmatched at weight 1.
    for (int set = 0; set < static_cast<int>(sets_.size()); ++set) {
        score_.push_back(targetsOfSet_.offsets[static_cast<std::size_t>(set) + 1] -
                         targetsOfSet_.offsets[static_cast<std::size_t>(set)]);
    }
    weight_.assign(targetCount, 1);
    matchedBy_.assign(targetCount, 0);
    soleMatch_.assign(targetCount, 0);
    changed_.assign(sets_.size(), 0);
    placeInWheel_.assign(sets_.size(), -1);
    for (Mask set : start)
        add(colexRank(set));
}

// A set's score turns from what it would match to what only it matches, and back; the xor of the
// matching ranks names the one set left when a target has one.
void RowWeighting::add(int set)
{
    placeInWheel_[static_cast<std::size_t>(set)] = static_cast<int>(wheel_.size());
    wheel_.push_back(set);
    changed_[static_cast<std::size_t>(set)] = step_;
    forEach(targetsOfSet_, set, [&](int target) {
        const auto t = static_cast<std::size_t>(target);
        ++work_;
        soleMatch_[t] ^= set;
        if (matchedBy_[t]++ == 0) {
            uncovered_.erase(target);
            forEach(setsOfTarget_, target, [&](int other) {
                if (other != set)
                    score_[static_cast<std::size_t>(other)] -= weight_[t];
            });
            work_ += setsOfTarget_.offsets[t + 1] - setsOfTarget_.offsets[t];
        } else if (matchedBy_[t] == 2) {
            // The earlier sole match now shares the target, so its negative score rises by the
            // weight. soleMatch_ ^ set is its rank.
            score_[static_cast<std::size_t>(soleMatch_[t] ^ set)] += weight_[t];
        }
    });
    // The loops skip this set, so its old score, the weight it would newly match, is exactly what
    // only it matches now. Negating gives the in-wheel form.
    score_[static_cast<std::size_t>(set)] = -score_[static_cast<std::size_t>(set)];
}

void RowWeighting::remove(int set)
{
    const auto place = static_cast<std::size_t>(placeInWheel_[static_cast<std::size_t>(set)]);
    // The last wheel entry fills the freed place, so removal takes constant time.
    wheel_[place] = wheel_.back();
    placeInWheel_[static_cast<std::size_t>(wheel_[place])] = static_cast<int>(place);
    wheel_.pop_back();
    placeInWheel_[static_cast<std::size_t>(set)] = -1;
    changed_[static_cast<std::size_t>(set)] = step_;
    forEach(targetsOfSet_, set, [&](int target) {
        const auto t = static_cast<std::size_t>(target);
        ++work_;
        soleMatch_[t] ^= set;
        if (--matchedBy_[t] == 0) {
            uncovered_.insert(target);
            forEach(setsOfTarget_, target, [&](int other) {
                if (other != set)
                    score_[static_cast<std::size_t>(other)] += weight_[t];
            });
            work_ += setsOfTarget_.offsets[t + 1] - setsOfTarget_.offsets[t];
        } else if (matchedBy_[t] == 1) {
            // Exactly one set is left, named by the xor; it now matches the target alone.
            score_[static_cast<std::size_t>(soleMatch_[t])] -= weight_[t];
        }
    });
    score_[static_cast<std::size_t>(set)] = -score_[static_cast<std::size_t>(set)];
}

// Of two sets as good, the one that has stood longer moves: the search keeps turning over.
bool RowWeighting::better(int set, int than) const
{
    const auto s = static_cast<std::size_t>(set);
    const auto t = static_cast<std::size_t>(than);
    // Wheel scores are negative, so the higher one loses less when removed. For outside sets, the
    // higher score matches more unmatched weight. than < 0 lets the first candidate win.
    return than < 0 || score_[s] > score_[t] ||
           (score_[s] == score_[t] && changed_[s] < changed_[t]);
}

int RowWeighting::leastUseful(int spare) const
{
    int best = -1;
    for (int set : wheel_) {
        if (set != spare && better(set, best))
            best = set;
    }
    return best >= 0 ? best : spare;
}

// A target passed here is unmatched, so every set in its row is outside the wheel. spare, the set
// just removed, is passed over unless nothing else matches.
int RowWeighting::mostUseful(int target, int spare) const
{
    int best = -1;
    forEach(setsOfTarget_, target, [&](int set) {
        if (set != spare && better(set, best))
            best = set;
    });
    return best >= 0 ? best : spare;
}

void RowWeighting::weighUncovered()
{
    for (int target : uncovered_) {
        const auto t = static_cast<std::size_t>(target);
        // No wheel set matches an unmatched target, so raising its weight raises exactly the
        // outside sets' scores by one.
        ++weight_[t];
        forEach(setsOfTarget_, target, [&](int set) { ++score_[static_cast<std::size_t>(set)]; });
        work_ += setsOfTarget_.offsets[t + 1] - setsOfTarget_.offsets[t];
    }
}

std::vector<Mask> RowWeighting::run(std::int64_t lowerBound, std::int64_t work,
                                    const Report& report)
{
    std::vector<int> best = wheel_;
    const std::int64_t begin = work_;
    int lastAdded = -1;
    for (;;) {
        // Sets only leave here, and a swap removes one and adds one, so the wheel never grows. The
        // latest fully matching wheel is therefore the smallest met.
        while (uncovered_.empty()) {
            best = wheel_;
            if (static_cast<std::int64_t>(wheel_.size()) <= lowerBound)
                break;
            remove(leastUseful(-1));
        }
        const std::int64_t spent = work_ - begin;
        // step_ starts at 0, so report is called before the first swap and then every 256 steps.
        if (uncovered_.empty() || spent >= work || (step_ % 256 == 0 && !report(spent)))
            break;
        ++step_;
        // One set out, and in its place the best of those matching an unmatched target.
        const int out = leastUseful(lastAdded);
        remove(out);
        work_ += static_cast<std::int64_t>(wheel_.size());
        const int target = uncovered_[static_cast<int>(random_.below(uncovered_.size()))];
        work_ += setsOfTarget_.offsets[static_cast<std::size_t>(target) + 1] -
                 setsOfTarget_.offsets[static_cast<std::size_t>(target)];
        lastAdded = mostUseful(target, out);
        add(lastAdded);
        weighUncovered();
    }
    // When work or report ends the search with targets unmatched, this returns the last fully
    // matching wheel, not the current one.
    std::vector<Mask> sets;
    for (int set : best)
        sets.push_back(sets_[static_cast<std::size_t>(set)]);
    return sets;
}

} // namespace wheel
