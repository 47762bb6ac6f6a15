#pragma once
// What the popularity model is worth out of sample, the only figures a player should see: fitted
// on the earlier half of the draws with known payouts and tried on the later half, then the
// other way round, so every draw is judged by a model that never saw it.
//
// Returns are the share of the cost paid back, buying one set a draw: of a set drawn from the
// fifth the model puts least popular, of a set drawn from all 169,911, and of the average ticket
// sold. A bought set joins the draw's winners: it takes the tier's pool divided by the winners
// plus one. Intervals come from resampling the draws (a fixed seed, so the figures never move).

#include <cstdint>

#include "stats/draws.h"
#include "stats/popularity.h"

namespace stats {

struct Share
{
    double value = 0.0; // 0.6 = 60 %
    double low = 0.0;   // 95 % interval
    double high = 0.0;
};

struct PopularityHoldout
{
    // The error rate at which a rank correlation is called a finding.
    static constexpr double Level = 0.05;

    bool tested = false; // false when too few draws have known payouts or the run was cancelled
    int drawsTested = 0;
    int firstDraw = 0; // draw numbers of the first and last draw tested, and where the halves meet
    int lastDraw = 0;
    int splitDraw = 0;             // the first draw of the later half
    bool ticketsEstimated = false; // some draw's tickets come from its pools at PayoutShare

    Share leastPopularFifth;
    Share randomSet;
    Share averageTicket; // exactly PayoutShare where every draw's tickets are estimated
    Share gain;          // leastPopularFifth less randomSet

    // Spearman's rank correlation between the crowding the model predicted for each draw's
    // winning set and the crowding its 1等 winners showed, and its one-sided p under no
    // popularity at all.
    double rankCorrelation = 0.0;
    double pValue = 1.0;

    bool popularityFound() const { return tested && pValue < Level; }
};

struct HoldoutOptions
{
    // Without returns only the rank correlation is computed, at a fraction of the time.
    bool returns = true;
    int resamples = 2000;
    int thresholdSample = 10000; // random sets that place each draw's least popular fifth
    std::uint64_t seed = 34;
    Progress progress; // optional
};

PopularityHoldout popularityHoldout(const PaidDraws& paid, const HoldoutOptions& options = {});

} // namespace stats
