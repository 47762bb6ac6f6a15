#pragma once
// How many wins a method's own sets would have had if every draw had been fair. The sets of one
// draw overlap, and a draw may repeat a set, so their wins are not independent and a binomial
// count understates their spread. Here the sets stay exactly as proposed and only the draws are
// replayed: fresh fair draws, many times over.

#include <cstdint>
#include <optional>
#include <vector>

#include "stats/draws.h"
#include "stats/engine_adapter.h"

namespace stats {

struct ReplayOptions
{
    // Enough that a p-value near 0.5 has a standard error under 0.005.
    int replays = 10000;
    std::uint64_t seed = 20261213; // fixed, so the figures repeat from one opening to the next
};

struct FairSpread
{
    int replays = 0;
    int observed = 0;      // wins of 4等 or better over every scored draw
    double expected = 0.0; // exact, under fair draws
    // The middle 95 % of the replayed totals.
    int usualLow = 0;
    int usualHigh = 0;
    // Two-sided: the share of replays at least as far from `expected` as `observed`, counting
    // the observed history as one of them.
    double pValue = 1.0;
    // The same 95 % range draw by draw, [i] after scored draw i + 1 as
    // MethodRecord::cumulativeWins: as many standard deviations either side of the mean at every
    // draw as usualLow and usualHigh are at the last, so it ends on them.
    std::vector<double> bandLow;
    std::vector<double> bandHigh;
    std::vector<double> expectedPath;
};

// What fair draws give a method's sets, before any real draw is looked at.
struct FairReplays
{
    // Mean and standard deviation of the wins summed up to each scored draw, exactly.
    std::vector<double> expectedPath;
    std::vector<double> deviation;
    std::vector<int> totals; // every replay's total, ascending
};

// `sets[i]` are the sets proposed for scored draw i. Empty when cancelled.
std::optional<FairReplays> replayFairDraws(const std::vector<engine::RunSets>& sets,
                                           const ReplayOptions& options = {},
                                           const Progress& progress = {});

// The history's own wins, `cumulativeWins[i]` summed up to scored draw i, against the replays.
FairSpread spreadOf(const FairReplays& replays, const std::vector<int>& cumulativeWins);

// The chance that a fair draw matches 3 or more numbers of both of two sets that share `shared`
// numbers, 0..5.
double bothWinChance(int shared);

} // namespace stats
