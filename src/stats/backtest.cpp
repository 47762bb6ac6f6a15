/*
 * Replays both methods draw by draw and scores them. walkForward feeds a NarrowingWalk one draw at
 * a time and collects each method's sets for the next draw. scoreProposals tallies those sets'
 * prize tiers against the target draws, beside binomial expectations and whim's 95 % ranges.
 * backtest runs the two in order, then replays data narrowing's sets against fair draws, reporting
 * both stages on one progress scale.
 */
#include "stats/backtest.h"

#include <algorithm>
#include <stdexcept>

#include "stats/probability.h"

namespace stats {

std::optional<std::vector<Proposals>> walkForward(const Draws& draws, const WalkOptions& options,
                                                  const Progress& progress)
{
    const int drawCount = static_cast<int>(draws.size());
    std::vector<Proposals> proposals;
    // One entry per draw from the second; with fewer than two draws the result is empty and
    // progress is never called.
    proposals.reserve(static_cast<std::size_t>(std::max(drawCount - 1, 0)));
    engine::NarrowingWalk walk;
    for (int t = 2; t <= drawCount; ++t) {
        // Draw t - 1 is the newest the proposals for draw t may know of.
        walk.add(draws[static_cast<std::size_t>(t - 2)]);
        // Seeded by the target alone, so the whim sets of a draw do not depend on how long the
        // history is.
        proposals.push_back(
            {walk.proposals(),
             engine::whimProposals(options.whimSeed + static_cast<std::uint64_t>(t))});
        // Reports the proposals made so far out of drawCount - 1; a false answer drops everything
        // walked.
        if (progress && !progress(t - 1, drawCount - 1))
            return std::nullopt;
    }
    return proposals;
}

namespace {

TierTally tally(int observed, int sets, double chance)
{
    // The expectation is the binomial mean over `sets` tries: for example, 150 sets at chance 0.01
    // expect 1.5 wins.
    return {observed, sets * chance, binomialTwoSided(observed, sets, chance)};
}

MethodRecord score(const Draws& draws, const std::vector<Proposals>& proposals, game::Method method,
                   int sets)
{
    std::array<int, TierCount> observed{};
    MethodRecord record;
    record.cumulativeWins.reserve(proposals.size());
    int wins = 0;
    for (std::size_t i = 0; i < proposals.size(); ++i) {
        // proposals[i] belong to draw i + 2, which is held at draws[i + 1].
        const Draw& target = draws[i + 1];
        for (const NumberSet& set : proposals[i].of(method)) {
            const Tier tier = prizeTier(set, target);
            if (tier == Tier::None)
                continue;
            // Tiers count from 1 with None before them, so tier k lands at [k - 1].
            ++observed[static_cast<std::size_t>(tier) - 1];
            ++wins;
        }
        record.cumulativeWins.push_back(wins);
    }
    // Each set wins at most one tier, so the tiers' chances add up to the chance of any prize.
    double anyChance = 0.0;
    for (int i = 0; i < TierCount; ++i) {
        const double chance = tierChance(tierAt(i));
        record.tiers[static_cast<std::size_t>(i)] =
            tally(observed[static_cast<std::size_t>(i)], sets, chance);
        anyChance += chance;
    }
    record.anyPrize = tally(wins, sets, anyChance);
    return record;
}

} // namespace

Backtest scoreProposals(const Draws& draws, const std::vector<Proposals>& proposals)
{
    // N draws allow at most N - 1 proposals, so 10 draws take up to 9; an empty list passes
    // whatever the history holds.
    if (!proposals.empty() && proposals.size() + 1 > draws.size())
        throw std::invalid_argument("proposals for draws the history does not hold");
    Backtest result;
    result.scoredDraws = static_cast<int>(proposals.size());
    result.setsPerMethod = result.scoredDraws * game::SetsPerRun;
    for (int i = 0; i < TierCount; ++i)
        result.anyPrizeChance += tierChance(tierAt(i));
    result.narrowing = score(draws, proposals, game::Method::DataNarrowing, result.setsPerMethod);
    result.whim = score(draws, proposals, game::Method::Whim, result.setsPerMethod);
    for (int i = 0; i <= TierCount; ++i) {
        const double chance = i < TierCount ? tierChance(tierAt(i)) : result.anyPrizeChance;
        result.whimRanges[static_cast<std::size_t>(i)] = {
            binomialQuantile(0.025, result.setsPerMethod, chance),
            binomialQuantile(0.975, result.setsPerMethod, chance)};
    }
    return result;
}

int backtestSteps(int drawCount, const WalkOptions& options)
{
    // Walk steps come first, then replay steps, with at least one for the replay stage: 100 draws
    // and no replays give 99 + 1 = 100.
    return std::max(drawCount - 1, 0) + std::max(options.replays.replays, 1);
}

std::optional<Backtest> backtest(const Draws& draws, const WalkOptions& options,
                                 const Progress& progress)
{
    const int walked = std::max(static_cast<int>(draws.size()) - 1, 0);
    const int steps = backtestSteps(static_cast<int>(draws.size()), options);
    const auto proposals = walkForward(
        draws, options, [&](int done, int) { return !progress || progress(done, steps); });
    if (!proposals)
        return std::nullopt;
    Backtest result = scoreProposals(draws, *proposals);
    std::vector<engine::RunSets> sets;
    sets.reserve(proposals->size());
    for (const Proposals& p : *proposals)
        sets.push_back(p.narrowing);
    const auto replays = replayFairDraws(sets, options.replays, [&](int done, int) {
        return !progress || progress(walked + done, steps);
    });
    if (!replays)
        return std::nullopt;
    result.narrowingSpread = spreadOf(*replays, result.narrowing.cumulativeWins);
    return result;
}

} // namespace stats
