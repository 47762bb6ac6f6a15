/*
 * Replays fair draws against fixed proposed sets to give the spread of their 4等-or-better wins.
 * Each set becomes a 31-bit mask, so a set's matches with a draw take one popcount. The exact
 * per-draw mean and variance come from bothWinChance, a table of joint win chances by overlap,
 * built once by enumerating every 5-of-31 draw. replayFairDraws adds those moments along the
 * history and runs the replays, picking each fair draw as an index into that same enumeration.
 * spreadOf compares the observed total with the sorted replay totals and stretches the final 95 %
 * range back over every draw.
 */
#include "stats/fair_replays.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "game/prize_tier.h"
#include "stats/fair_picker.h"

namespace stats {

namespace {

constexpr int WinningMatches = 3; // 4等 needs three main numbers; every better tier needs more

using SetMasks = std::array<std::uint32_t, game::SetsPerRun>;

// Number n takes bit n - LowestNumber, so 1..31 use bits 0..30; a repeated number sets its bit
// once.
std::uint32_t maskOf(const int* begin, const int* end)
{
    std::uint32_t mask = 0;
    for (const int* n = begin; n != end; ++n)
        mask |= 1u << (*n - game::LowestNumber);
    return mask;
}

// A set counts once per draw however many numbers it matches beyond three.
int winsOf(const SetMasks& sets, std::uint32_t draw)
{
    int wins = 0;
    for (std::uint32_t set : sets)
        wins += std::popcount(set & draw) >= WinningMatches ? 1 : 0;
    return wins;
}

// Every 5 of 31 as a bit mask, in increasing order (Gosper's hack): a fair draw is one of them
// picked uniformly, with one random number instead of five.
const std::vector<std::uint32_t>& everyDraw()
{
    static const std::vector<std::uint32_t> EveryDraw = [] {
        std::vector<std::uint32_t> all;
        all.reserve(CombinationCount);
        // Each step gives the next larger integer with exactly five bits set: from 11111, low is
        // 1, ripple is 100000 and the result is 101111. The loop ends when the next mask would
        // need bit 31, after C(31,5) masks.
        for (std::uint32_t draw = 0x1Fu; draw < (1u << game::NumberCount);) {
            all.push_back(draw);
            const std::uint32_t low = draw & (0u - draw);
            const std::uint32_t ripple = draw + low;
            draw = ripple | (((draw ^ ripple) >> 2) / low);
        }
        return all;
    }();
    return EveryDraw;
}

std::array<double, game::SetSize + 1> bothWinTable()
{
    std::array<int, game::SetSize + 1> both{};
    // One set fixed at bits 0..4 stands for any set, since the joint chance depends only on the
    // overlap. Shifting five bits up by 5 - shared keeps exactly `shared` of a's bits: shared 2
    // gives bits 3..7, which share bits 3 and 4.
    const std::uint32_t a = 0x1Fu;
    for (std::uint32_t draw : everyDraw()) {
        if (std::popcount(a & draw) < WinningMatches)
            continue;
        for (int shared = 0; shared <= game::SetSize; ++shared) {
            const std::uint32_t b = 0x1Fu << (game::SetSize - shared);
            if (std::popcount(b & draw) >= WinningMatches)
                ++both[static_cast<std::size_t>(shared)];
        }
    }
    std::array<double, game::SetSize + 1> chance{};
    // All draws are equally likely, so dividing by their number turns counts into chances. At
    // shared 5, b equals a, so that entry is one set's own win chance.
    const auto total = static_cast<double>(everyDraw().size());
    for (std::size_t i = 0; i < chance.size(); ++i)
        chance[i] = static_cast<double>(both[i]) / total;
    return chance;
}

// Mean and variance of one draw's wins under a fair draw, exactly, from how the sets overlap.
std::pair<double, double> moments(const SetMasks& sets)
{
    // Summing over every ordered pair gives the variance of the win count. Each x = y term is p -
    // p², since a set overlaps itself in all five numbers; each other pair adds its covariance,
    // and a duplicated set counts as overlap 5.
    const double p = bothWinChance(game::SetSize);
    double variance = 0.0;
    for (std::uint32_t x : sets) {
        for (std::uint32_t y : sets)
            variance += bothWinChance(std::popcount(x & y)) - p * p;
    }
    return {static_cast<double>(sets.size()) * p, variance};
}

// The smallest value with at least `share` of the sorted values at or below it.
template <typename T> T nearestRank(const std::vector<T>& sorted, double share)
{
    // Share 0.5 of 10 values gives rank 5 and so sorted[4]. The clamp lifts rank 0 to the first
    // value; callers pass a nonempty vector.
    const auto rank =
        static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace

double bothWinChance(int shared)
{
    // Built on the first call. at() throws std::out_of_range for a shared count outside 0..5.
    static const std::array<double, game::SetSize + 1> Table = bothWinTable();
    return Table.at(static_cast<std::size_t>(shared));
}

std::optional<FairReplays> replayFairDraws(const std::vector<engine::RunSets>& sets,
                                           const ReplayOptions& options, const Progress& progress)
{
    const std::size_t drawCount = sets.size();
    std::vector<SetMasks> masks(drawCount);
    FairReplays replays;
    replays.expectedPath.resize(drawCount);
    replays.deviation.resize(drawCount);
    double mean = 0.0;
    double variance = 0.0;
    // Draws are independent, so means and variances add along the history; each entry holds the
    // running total after draw t.
    for (std::size_t t = 0; t < drawCount; ++t) {
        for (std::size_t s = 0; s < masks[t].size(); ++s)
            masks[t][s] = maskOf(sets[t][s].data(), sets[t][s].data() + game::SetSize);
        const auto [m, v] = moments(masks[t]);
        mean += m;
        variance += v;
        replays.expectedPath[t] = mean;
        replays.deviation[t] = std::sqrt(variance);
    }

    const std::vector<std::uint32_t>& draws = everyDraw();
    const auto drawChoices = static_cast<std::uint32_t>(draws.size());
    FairPicker picker(options.seed);
    // At least one replay, so totals is never empty.
    const int count = std::max(options.replays, 1);
    replays.totals.resize(static_cast<std::size_t>(count));
    for (std::size_t r = 0; r < replays.totals.size(); ++r) {
        int wins = 0;
        for (std::size_t t = 0; t < drawCount; ++t)
            wins += winsOf(masks[t], draws[picker.below(drawChoices)]);
        replays.totals[r] = wins;
        // The callback gets the replays done and the total; returning false cancels and drops the
        // partial results.
        if (progress && !progress(static_cast<int>(r) + 1, count))
            return std::nullopt;
    }
    std::sort(replays.totals.begin(), replays.totals.end());
    return replays;
}

FairSpread spreadOf(const FairReplays& replays, const std::vector<int>& cumulativeWins)
{
    if (replays.expectedPath.size() != cumulativeWins.size())
        throw std::invalid_argument("wins for draws without sets");
    FairSpread spread;
    spread.replays = static_cast<int>(replays.totals.size());
    spread.observed = cumulativeWins.empty() ? 0 : cumulativeWins.back();
    spread.expected = replays.expectedPath.empty() ? 0.0 : replays.expectedPath.back();
    // The tolerance keeps a replay at exactly the observed distance despite rounding in the exact
    // mean. With 10000 replays, 49 of them as far, the p-value is 50/10001, about 0.005.
    const double distance = std::abs(spread.observed - spread.expected);
    const auto asFar = std::count_if(replays.totals.begin(), replays.totals.end(), [&](int total) {
        return std::abs(total - spread.expected) >= distance - 1e-9;
    });
    spread.pValue = static_cast<double>(asFar + 1) / (spread.replays + 1);
    if (!replays.totals.empty()) {
        spread.usualLow = nearestRank(replays.totals, 0.025);
        spread.usualHigh = nearestRank(replays.totals, 0.975);
    }
    spread.expectedPath = replays.expectedPath;
    spread.bandLow.resize(cumulativeWins.size());
    spread.bandHigh.resize(cumulativeWins.size());
    // The range's ends, measured in standard deviations at the last draw, are reused at every
    // draw. Mean 50, sd 6 and range 38..63 give 2 below and about 2.17 above, so a draw with mean
    // 10 and sd 3 gets 4..16.5. A zero final deviation collapses the band onto the expected path.
    const double last = replays.deviation.empty() ? 0.0 : replays.deviation.back();
    const double below = last > 0.0 ? (spread.expected - spread.usualLow) / last : 0.0;
    const double above = last > 0.0 ? (spread.usualHigh - spread.expected) / last : 0.0;
    for (std::size_t t = 0; t < cumulativeWins.size(); ++t) {
        spread.bandLow[t] = std::max(0.0, replays.expectedPath[t] - below * replays.deviation[t]);
        spread.bandHigh[t] = replays.expectedPath[t] + above * replays.deviation[t];
    }
    return spread;
}

} // namespace stats
