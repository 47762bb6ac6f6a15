#include "wheel/construction.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <queue>

#include "wheel/coverage.h"
#include "wheel/random.h"
#include "wheel/row_weighting.h"

namespace wheel {

namespace {

constexpr int ProgressTotal = 1000;
constexpr int GreedyShare = 200; // of ProgressTotal
// The greedy start gives up past this many sets: the search has never been seen to take off a
// fifth.
constexpr int GreedyLimit = MaxSets + MaxSets / 4;

// Work is counted in what the loops touch, which is what their time follows: targets for
// Coverage::gain() and for the search's updates, plus sets drawn. Counting rather than timing
// keeps a seed's wheel the same on any machine.
struct Budget
{
    // The textbook greedy weighs every set at each step, so it is kept to pools where one
    // weighing is cheap: all pools up to 18 numbers and the stronger guarantees of larger ones.
    static constexpr std::int64_t GreedyPassWork = 50'000'000;
    // The greedy for larger pools weighs an evenly spread share of its candidates past this.
    static constexpr std::int64_t GreedyStepWork = 2'000'000;
    // The search: about a second on one core at most, and in proportion to the targets below
    // that, so a small pool whose greedy start is already the best there is ends quickly.
    static constexpr std::int64_t SearchWork = 60'000'000;
    static constexpr std::int64_t SearchWorkPerTarget = 20'000;
    // Row weighting counts finer steps: this many of its units take about the time of one of the
    // annealing's.
    static constexpr std::int64_t WeighingScale = 8;
};

class Search
{
public:
    Search(int poolSize, Guarantee guarantee, std::uint64_t seed, int effort,
           const Progress& progress)
        : coverage_(poolSize, guarantee), random_(seed), progress_(progress), effort_(effort)
    {
    }

    // Sets to start from, before greedy().
    void start(const std::vector<Mask>& sets);
    // Adds sets until the promise is kept. False when cancelled or when the wheel grows past
    // GreedyLimit.
    bool greedy();
    // Takes sets away while the searches can mend the guarantee after it, down to `lowerBound`.
    void improve(std::int64_t lowerBound);
    // Reports the work done; false when cancelled there.
    bool finish() { return report(ProgressTotal); }

    const std::vector<Mask>& sets() const { return sets_; }
    bool cancelled() const { return cancelled_; }

private:
    bool greedyOverAll();
    bool greedyByTarget();
    bool take(Mask set);
    void weigh(std::int64_t lowerBound, std::int64_t units);
    Mask bestFor(Mask target);
    void removeLeastUseful();
    bool anneal();
    void move(double temperature);
    void removeAt(std::size_t i);
    std::int64_t work() const { return coverage_.touches() + draws_; }
    bool report(std::int64_t done);
    bool reportSearch();

    Coverage coverage_;
    Random random_;
    const Progress& progress_;
    int effort_;
    std::vector<Mask> sets_;
    std::int64_t draws_ = 0; // sets drawn by move()
    std::int64_t searchFrom_ = 0;
    std::int64_t searchWork_ = 0;
    // Where the annealing's progress starts and how far it goes, of ProgressTotal.
    std::pair<std::int64_t, std::int64_t> searchShare_{GreedyShare, ProgressTotal - GreedyShare};
    bool cancelled_ = false;
};

bool Search::report(std::int64_t done)
{
    if (progress_ && !cancelled_)
        cancelled_ = !progress_(static_cast<int>(done), ProgressTotal);
    return !cancelled_;
}

bool Search::reportSearch()
{
    const auto spent = std::min(work() - searchFrom_, searchWork_);
    return report(searchShare_.first + searchShare_.second * spent / searchWork_);
}

void Search::start(const std::vector<Mask>& sets)
{
    for (Mask set : sets) {
        coverage_.add(set);
        sets_.push_back(set);
    }
}

bool Search::greedy()
{
    if (coverage_.uncoveredCount() == 0)
        return true;
    const std::int64_t passWork = binomial(coverage_.poolSize(), SetSize) * coverage_.gainCost();
    return passWork <= Budget::GreedyPassWork ? greedyOverAll() : greedyByTarget();
}

// The textbook greedy: each time, the set that covers most uncovered targets. A set's gain only
// falls as sets are added, so a gain weighed earlier is an upper bound, and only the top of the
// heap needs weighing again.
bool Search::greedyOverAll()
{
    std::vector<Mask> candidates;
    forEachSubset(coverage_.poolSize(), SetSize, [&](Mask set) { candidates.push_back(set); });
    // With nothing taken yet every set covers as many targets; after a start, any count is
    // weighed again before it is trusted, so the count of every target is a safe first guess.
    // On a tie the lower place goes first.
    const int firstGain =
        sets_.empty() ? coverage_.gain(candidates.front()) : coverage_.targetCount();
    std::priority_queue<std::pair<int, int>> heap;
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i)
        heap.emplace(firstGain, -i);
    while (coverage_.uncoveredCount() > 0) {
        const int place = heap.top().second;
        heap.pop();
        const Mask set = candidates[static_cast<std::size_t>(-place)];
        const int gain = coverage_.gain(set);
        if (!heap.empty() && gain < heap.top().first)
            heap.emplace(gain, place);
        else if (!take(set))
            return false;
    }
    return true;
}

// For pools too large to weigh every set at each step: cover the first uncovered target, with
// the set among those covering it that covers most others.
bool Search::greedyByTarget()
{
    for (int next = 0; coverage_.uncoveredCount() > 0; ++next) {
        while (coverage_.covered(next))
            ++next;
        if (!take(bestFor(coverage_.target(next))))
            return false;
    }
    return true;
}

bool Search::take(Mask set)
{
    coverage_.add(set);
    sets_.push_back(set);
    const int covered = coverage_.targetCount() - coverage_.uncoveredCount();
    return sets_.size() <= GreedyLimit &&
           report(std::int64_t{GreedyShare} * covered / coverage_.targetCount());
}

// The set that covers `target` and most other uncovered targets. When weighing every such set
// would cost too much (large pools), an evenly spread share of them is weighed.
Mask Search::bestFor(Mask target)
{
    const int t = coverage_.guarantee().matches;
    const int m = coverage_.guarantee().inPool;
    const Mask everyNumber = (Mask{1} << coverage_.poolSize()) - 1;
    const std::int64_t work =
        binomial(m, t) * binomial(coverage_.poolSize() - t, SetSize - t) * coverage_.gainCost();
    const std::int64_t stride =
        std::max<std::int64_t>(1, (work + Budget::GreedyStepWork - 1) / Budget::GreedyStepWork);
    const std::int64_t pick = random_.below(stride);
    std::int64_t index = 0;
    Mask best = 0;
    int bestGain = -1;
    forEachSubsetOf(target, t, [&](Mask tSubset) {
        forEachSubsetOf(everyNumber & ~tSubset, SetSize - t, [&](Mask rest) {
            const Mask set = tSubset | rest;
            // A set sharing more than t numbers with the target comes once, by its lowest t.
            if (lowestBits(set & target, t) != tSubset || (index++ % stride != pick && best != 0))
                return;
            const int gain = coverage_.gain(set);
            if (gain > bestGain) {
                best = set;
                bestGain = gain;
            }
        });
    });
    return best;
}

// Row weighting first, where its table fits, then the annealing from the wheel it leaves: each
// finds wheels the other misses (row weighting the designs of high symmetry, the annealing some of
// those whose targets each many sets match).
void Search::improve(std::int64_t lowerBound)
{
    const std::int64_t budget = effort_ * std::min(Budget::SearchWork, Budget::SearchWorkPerTarget *
                                                                           coverage_.targetCount());
    if (RowWeighting::fits(coverage_.poolSize(), coverage_.guarantee())) {
        weigh(lowerBound, budget * Budget::WeighingScale);
        if (cancelled_)
            return;
    }
    searchFrom_ = work();
    searchWork_ = budget;
    auto kept = sets_;
    while (static_cast<std::int64_t>(kept.size()) > lowerBound && !cancelled_) {
        removeLeastUseful();
        if (!anneal())
            break;
        kept = sets_;
    }
    sets_ = kept;
}

// Over the first half of the search's progress.
void Search::weigh(std::int64_t lowerBound, std::int64_t units)
{
    RowWeighting weighing(coverage_.poolSize(), coverage_.guarantee(), sets_, random_.next());
    const std::int64_t half = (ProgressTotal - GreedyShare) / 2;
    auto smaller = weighing.run(lowerBound, units, [&](std::int64_t spent) {
        return report(GreedyShare + half * spent / units);
    });
    for (Mask set : sets_)
        coverage_.remove(set);
    sets_ = std::move(smaller);
    for (Mask set : sets_)
        coverage_.add(set);
    searchShare_ = {GreedyShare + half, ProgressTotal - GreedyShare - half};
}

void Search::removeAt(std::size_t i)
{
    coverage_.remove(sets_[i]);
    sets_[i] = sets_.back();
    sets_.pop_back();
}

void Search::removeLeastUseful()
{
    std::size_t least = 0;
    int leastLoss = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < sets_.size() && leastLoss > 0; ++i) {
        const int before = coverage_.uncoveredCount();
        coverage_.remove(sets_[i]);
        const int loss = coverage_.uncoveredCount() - before;
        coverage_.add(sets_[i]);
        if (loss < leastLoss) {
            least = i;
            leastLoss = loss;
        }
    }
    removeAt(least);
}

// Simulated annealing at a fixed low temperature, whose cost is the number of uncovered
// targets; true when it reaches none within the budget. After a removal only a few targets are
// uncovered, and a low temperature keeps the search near the wheel it is mending; cooling from
// hot, tried too, lost more to the reheating than it won.
bool Search::anneal()
{
    constexpr double Temperature = 0.25;
    for (int moves = 1; coverage_.uncoveredCount() > 0; ++moves) {
        if (work() - searchFrom_ >= searchWork_ || (moves % 1024 == 0 && !reportSearch()))
            return false;
        move(Temperature);
    }
    return coverage_.uncoveredCount() == 0;
}

// Swaps one number of a set for one of a random uncovered target's, preferring a set that then
// covers it, and keeps the change by the Metropolis rule.
void Search::move(double temperature)
{
    const int t = coverage_.guarantee().matches;
    const Mask target = coverage_.target(
        coverage_.uncovered(static_cast<int>(random_.below(coverage_.uncoveredCount()))));
    // Drawing sets until one is a number short of the target is, on average, much quicker than
    // looking through them all.
    const auto count = static_cast<std::int64_t>(sets_.size());
    std::size_t i = 0;
    for (std::int64_t tries = 0; tries < count; ++tries) {
        i = static_cast<std::size_t>(random_.below(count));
        ++draws_;
        if (std::popcount(sets_[i] & target) == t - 1)
            break;
    }
    const Mask old = sets_[i];
    const Mask out = random_.bitOf(old & ~target);
    const Mask in = random_.bitOf(target & ~old);
    const int before = coverage_.uncoveredCount();
    coverage_.swap(old, out, in);
    const int delta = coverage_.uncoveredCount() - before;
    if (delta <= 0 || random_.unit() < std::exp(-delta / temperature)) {
        sets_[i] = (old & ~out) | in;
        return;
    }
    coverage_.swap((old & ~out) | in, in, out);
}

std::vector<stats::NumberSet> numberSets(const std::vector<Mask>& sets, const Pool& sortedPool)
{
    std::vector<stats::NumberSet> numbers;
    for (Mask set : sets) {
        stats::NumberSet numberSet{};
        auto* place = numberSet.begin();
        for (Mask rest = set; rest != 0; rest &= rest - 1)
            *place++ = sortedPool[static_cast<std::size_t>(std::countr_zero(rest))];
        numbers.push_back(numberSet);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// 12345 → "12,345"
std::string grouped(std::int64_t value)
{
    const auto digits = std::to_string(value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

std::string tooLarge(std::int64_t lowerBound)
{
    return "組数が" + grouped(MaxSets) + "組を超えるため作りません（理論上の下限は" +
           grouped(lowerBound) + "組です）。";
}

// A share [from, to) of the whole progress, for one of several searches in a row.
Progress share(const Progress& whole, int from, int to)
{
    if (!whole)
        return {};
    return [&whole, from, to](int done, int total) {
        return whole(from + (to - from) * done / total, ProgressTotal);
    };
}

struct Found
{
    std::vector<Mask> sets;
    int greedySets = 0;
    bool tooLarge = false;
    bool cancelled = false;
};

// The searches have never been seen to take a fifth off the wheel they start from, so they are not
// run from a start that much larger than a wheel at hand (`toBeat`, when there is one).
bool hopeless(std::size_t start, std::size_t toBeat)
{
    return toBeat > 0 && 4 * start >= 5 * toBeat;
}

Found search(int poolSize, Guarantee guarantee, const std::vector<Mask>& start,
             std::int64_t lowerBound, const BuildOptions& options, const Progress& progress,
             std::size_t toBeat = 0)
{
    Search search(poolSize, guarantee, options.seed, std::max(1, options.effort), progress);
    search.start(start);
    const bool started = search.greedy();
    Found found;
    found.greedySets = static_cast<int>(search.sets().size());
    if (started && !hopeless(search.sets().size(), toBeat))
        search.improve(lowerBound);
    if (started)
        search.finish();
    found.cancelled = search.cancelled();
    found.tooLarge = !started || search.sets().size() > MaxSets;
    found.sets = search.sets();
    return found;
}

// A split of the pool into parts, each covered by a t/t wheel: when m winning numbers are in
// the pool, some part holds t of them as long as the parts together can hide no more than m - 1
// (a part of n numbers hides min(n, t - 1)). A part of fewer than t numbers needs no set; one of
// at most five, a single set.
class Splits
{
public:
    Splits(int poolSize, Guarantee guarantee, const Catalogue& designs)
        : guarantee_(guarantee), designs_(designs)
    {
        std::vector<int> parts;
        visit(poolSize, poolSize, 0, parts);
    }

    bool found() const { return !best_.empty(); }
    const std::vector<int>& parts() const { return best_; }

    // The sets of the best split over the pool's positions, each part's in turn.
    std::vector<Mask> sets() const
    {
        const int t = guarantee_.matches;
        std::vector<Mask> sets;
        int offset = 0;
        const Mask everyNumber = (Mask{1} << std::accumulate(best_.begin(), best_.end(), 0)) - 1;
        for (int size : best_) {
            const Mask part = ((Mask{1} << size) - 1) << offset;
            if (size >= t && size <= SetSize) {
                sets.push_back(part | lowestBits(everyNumber & ~part, SetSize - size));
            } else if (size > SetSize) {
                for (Mask set : designs_.find(size, t)->sets)
                    sets.push_back(set << offset);
            }
            offset += size;
        }
        std::sort(sets.begin(), sets.end());
        sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
        return sets;
    }

private:
    // Parts in falling size, at most `largest` numbers each, for the `left` numbers not in one
    // yet; `hidden` is how many winning numbers the parts so far can hold without t in one.
    void visit(int left, int largest, int hidden, std::vector<int>& parts)
    {
        const int t = guarantee_.matches;
        if (hidden >= guarantee_.inPool)
            return;
        if (left == 0) {
            std::int64_t count = 0;
            for (int size : parts)
                count += setsFor(size);
            if (count < bestCount_) {
                bestCount_ = count;
                best_ = parts;
            }
            return;
        }
        for (int size = std::min(left, largest); size >= 1; --size) {
            if (setsFor(size) == Unknown)
                continue;
            parts.push_back(size);
            visit(left - size, size, hidden + std::min(size, t - 1), parts);
            parts.pop_back();
        }
    }

    static constexpr std::int64_t Unknown = std::numeric_limits<std::int32_t>::max();

    std::int64_t setsFor(int size) const
    {
        if (size < guarantee_.matches)
            return 0;
        if (size <= SetSize)
            return 1;
        const auto* design = designs_.find(size, guarantee_.matches);
        return design ? static_cast<std::int64_t>(design->sets.size()) : Unknown;
    }

    Guarantee guarantee_;
    const Catalogue& designs_;
    std::vector<int> best_;
    std::int64_t bestCount_ = Unknown;
};

std::string tooLargeOrCancelled(Wheel& wheel, bool cancelled)
{
    wheel.outcome = cancelled ? Outcome::Cancelled : Outcome::TooLarge;
    return cancelled ? std::string("中止しました。") : tooLarge(wheel.lowerBound);
}

Wheel checked(const Pool& pool, Guarantee guarantee)
{
    Wheel wheel;
    wheel.error = poolError(pool);
    if (wheel.error.empty())
        wheel.error = guaranteeError(guarantee, static_cast<int>(pool.size()));
    if (!wheel.error.empty())
        return wheel;
    wheel.lowerBound = lowerBound(static_cast<int>(pool.size()), guarantee);
    if (wheel.lowerBound > MaxSets) {
        wheel.outcome = Outcome::TooLarge;
        wheel.error = tooLarge(wheel.lowerBound);
    }
    return wheel;
}

void finishWith(Wheel& wheel, const Found& found, const Pool& pool)
{
    if (found.cancelled || found.tooLarge) {
        wheel.error = tooLargeOrCancelled(wheel, found.cancelled);
        return;
    }
    auto sorted = pool;
    std::sort(sorted.begin(), sorted.end());
    wheel.outcome = Outcome::Built;
    wheel.sets = numberSets(found.sets, sorted);
    wheel.error.clear();
}

} // namespace

Wheel build(const Pool& pool, Guarantee guarantee, const BuildOptions& options,
            const Progress& progress)
{
    Wheel wheel = checked(pool, guarantee);
    if (!wheel.error.empty())
        return wheel;
    const int poolSize = static_cast<int>(pool.size());
    const int t = guarantee.matches;
    const Catalogue empty;
    const Catalogue& designs = options.designs ? *options.designs : empty;
    if (const auto refusal = designs.refusal(poolSize, t); !refusal.empty())
        wheel.note = refusal + "この保証の組は探索で作りました。";
    if (const auto* design = designs.find(poolSize, t); design && t == guarantee.inPool) {
        if (progress && !progress(ProgressTotal, ProgressTotal)) {
            wheel.error = tooLargeOrCancelled(wheel, true);
            return wheel;
        }
        wheel.method = Method::KnownDesign;
        wheel.origin = design->origin;
        finishWith(wheel, Found{design->sets, 0, false, false}, pool);
        return wheel;
    }
    const Splits splits(poolSize, guarantee, designs);
    if (!splits.found() || t == guarantee.inPool) {
        const auto found = search(poolSize, guarantee, {}, wheel.lowerBound, options, progress);
        wheel.greedySets = found.greedySets;
        finishWith(wheel, found, pool);
        return wheel;
    }
    // Both ways: the parts win on large pools, the search alone on some small ones. Neither
    // searches on when it cannot catch up with the other.
    constexpr int Half = ProgressTotal / 2;
    const auto partsStart = splits.sets();
    const auto alone = search(poolSize, guarantee, {}, wheel.lowerBound, options,
                              share(progress, 0, Half), partsStart.size());
    wheel.greedySets = alone.greedySets;
    if (alone.cancelled) {
        finishWith(wheel, alone, pool);
        return wheel;
    }
    Found fromParts{partsStart, 0, false, false};
    if (alone.tooLarge || !hopeless(partsStart.size(), alone.sets.size())) {
        fromParts = search(poolSize, guarantee, partsStart, wheel.lowerBound, options,
                           share(progress, Half, ProgressTotal));
    } else if (progress && !progress(ProgressTotal, ProgressTotal)) {
        fromParts.cancelled = true;
    }
    if (fromParts.cancelled) {
        finishWith(wheel, fromParts, pool);
        return wheel;
    }
    const bool partsWin =
        !fromParts.tooLarge && (alone.tooLarge || fromParts.sets.size() <= alone.sets.size());
    if (partsWin) {
        wheel.method = Method::Parts;
        wheel.parts = splits.parts();
    }
    finishWith(wheel, partsWin ? fromParts : alone, pool);
    return wheel;
}

Wheel build(const Pool& pool, Guarantee guarantee, std::uint64_t seed, const Progress& progress)
{
    return build(pool, guarantee, BuildOptions{nullptr, seed, 1}, progress);
}

Wheel polish(const Pool& pool, Guarantee guarantee, const std::vector<stats::NumberSet>& start,
             const BuildOptions& options, const Progress& progress)
{
    Wheel wheel = checked(pool, guarantee);
    if (!wheel.error.empty())
        return wheel;
    auto sorted = pool;
    std::sort(sorted.begin(), sorted.end());
    std::vector<Mask> masks;
    for (const auto& set : start) {
        Mask mask = 0;
        for (int n : set) {
            const auto at = std::lower_bound(sorted.begin(), sorted.end(), n);
            if (at != sorted.end() && *at == n)
                mask |= Mask{1} << (at - sorted.begin());
        }
        if (std::popcount(mask) == SetSize)
            masks.push_back(mask);
    }
    const auto found = search(static_cast<int>(pool.size()), guarantee, masks, wheel.lowerBound,
                              options, progress);
    wheel.greedySets = found.greedySets;
    finishWith(wheel, found, pool);
    return wheel;
}

} // namespace wheel
