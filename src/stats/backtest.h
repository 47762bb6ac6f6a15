#pragma once
// Walk-forward backtest: for every draw t from 2 on, the sets each method would have proposed
// from draws 1..t-1 alone, scored against draw t and set against what random sets win.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/prize_tier.h"
#include "stats/draws.h"
#include "stats/engine_adapter.h"
#include "stats/fair_replays.h"

namespace stats {

struct WalkOptions
{
    std::uint64_t whimSeed = 20040622; // fixed, so the backtest repeats
    ReplayOptions replays;
};

// The sets both methods propose for one draw.
struct Proposals
{
    engine::RunSets narrowing{};
    engine::RunSets whim{};

    const engine::RunSets& of(game::Method method) const
    {
        return method == game::Method::DataNarrowing ? narrowing : whim;
    }
};

// [t - 2] holds the proposals for draw t, t = 2..N; each is made before draw t is looked at.
// Empty when cancelled.
std::optional<std::vector<Proposals>>
walkForward(const Draws& draws, const WalkOptions& options = {}, const Progress& progress = {});

struct TierTally
{
    int observed = 0;
    double expected = 0.0;
    double pValue = 1.0; // two-sided exact binomial
};

struct WinRange
{
    int low = 0;
    int high = 0;
};

struct MethodRecord
{
    std::array<TierTally, TierCount> tiers{}; // 1等..4等 at [0]..[3]
    TierTally anyPrize;                       // 4等 or better
    // Sets winning 4等 or better, summed over draws 2..t, at [t - 2].
    std::vector<int> cumulativeWins;
};

struct Backtest
{
    int scoredDraws = 0;   // N - 1
    int setsPerMethod = 0; // 15 per scored draw
    double anyPrizeChance = 0.0;
    MethodRecord narrowing;
    // One seed's whim sets, an example: whim picks its numbers afresh whatever the draw, so what
    // it wins is chance's, and whimRanges and the expectations describe it.
    MethodRecord whim;
    // Where whim's wins fall in 95 % of its runs, 1等..4等 then 4等 or better: its sets are random
    // and independent of each other and of the draw, so each count is binomial over all of them,
    // exactly, with the expectation in whim's tallies as its mean.
    std::array<WinRange, TierCount + 1> whimRanges{};
    // Data narrowing's wins against fair draws met by its own sets; empty from scoreProposals.
    FairSpread narrowingSpread;

    const MethodRecord& of(game::Method method) const
    {
        return method == game::Method::DataNarrowing ? narrowing : whim;
    }
};

Backtest scoreProposals(const Draws& draws, const std::vector<Proposals>& proposals);

// How many steps `backtest` reports progress in, for a history of `drawCount` draws.
int backtestSteps(int drawCount, const WalkOptions& options = {});

// walkForward, scoreProposals, then data narrowing's sets replayed against fair draws. Empty when
// cancelled.
std::optional<Backtest> backtest(const Draws& draws, const WalkOptions& options = {},
                                 const Progress& progress = {});

} // namespace stats
