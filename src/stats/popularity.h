#pragma once
// How many other players choose a set, measured from the real winner counts. The winning set of a
// draw is a fair sample of all sets, so the 1等 winners it had, against the tickets sold, show how
// crowded that set was; over many draws this measures which numbers and patterns players favour.
//
// The model: a set S is chosen by a share of tickets proportional to exp(β·x(S)), where x holds
// which of the 31 numbers S has and a few patterns players favour. It is fitted by a
// negative-binomial log-linear regression of each draw's 1等 winners on its winning set, with
// the tickets sold as exposure (IRLS; the dispersion by the moment method; a weak normal prior,
// sd 1 on the log scale, keeps a pattern seen in no draw finite). Intervals are Wald intervals
// from the penalised information.

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/prize_tier.h"
#include "stats/draws.h"

namespace stats {

// One draw with what was paid on it. Unknown figures are nullopt; winners 0 means no winner.
struct PaidDraw
{
    Draw draw;
    std::array<std::optional<std::int64_t>, TierCount> winners{};
    std::array<std::optional<std::int64_t>, TierCount> prizes{}; // yen per winning ticket
    std::optional<std::int64_t> sales;                           // 販売実績額, yen
};

// Oldest first, every draw of the history, with or without payouts: draw t is [t - 1], so the
// draw before each is at hand.
using PaidDraws = std::vector<PaidDraw>;


struct Tickets
{
    double count = 0.0; // 0 when neither sales nor the pools are known
    bool estimated = false;
};

// From the sales when known, else from the pools of all four tiers at PayoutShare.
Tickets ticketsSold(const PaidDraw& paid);

// The patterns beside the numbers, in the order of PopularityModel::patterns.
enum class Pattern {
    ManyLow,       // four or five of 1..12, as birthdays' months give
    Neighbours,    // pairs of consecutive numbers, 0..4
    Progressions,  // three numbers evenly spaced (1, 4, 7), counted over all triples
    EvenlySpaced,  // all five evenly spaced: 1 2 3 4 5, 6 12 18 24 30
    SumFromMiddle, // ((sum - 80) / 20)², sums far from the middle
    PreviousDraw,  // numbers shared with the previous draw's main numbers
};
inline constexpr int PatternCount = 6;

// A factor on the 1等 winners with its 95 % interval.
struct Ratio
{
    double value = 1.0;
    double low = 1.0;
    double high = 1.0;
};

// Fits on the draws whose index in `paid` is listed (all draws with a 1等 count and tickets
// when `use` is empty). Unfitted (fitted == false) when fewer than MinimumDraws are usable.
// EffectsOnly leaves out the pass over all 169,911 sets: only logWeight() is then meaningful,
// enough to rank sets.
inline constexpr int MinimumDraws = 100;
enum class FitScope { Whole, EffectsOnly };
struct PopularityModel;
PopularityModel fitPopularity(const PaidDraws& paid, const std::vector<int>& use = {},
                              FitScope scope = FitScope::Whole);

struct PopularityModel
{
    bool fitted = false;
    int drawsUsed = 0;
    // Per number: the factor on a set's 1等 winners for holding it, against the average number.
    std::array<Ratio, game::NumberCount> numbers{};
    // Per pattern: the factor for one step of it (one more pair of neighbours, ...).
    std::array<Ratio, PatternCount> patterns{};
    double dispersion = 0.0; // the negative binomial's size; large means near Poisson
    // The average tickets of the last draws, and the numbers of the latest draw, for future sets.
    double typicalTickets = 0.0;
    NumberSet previous{};

    // log of the share of tickets on a set, up to a constant: the fitted β·x(S). The numbers
    // need not be sorted but must be five different ones of 1..31.
    double logWeight(const NumberSet& set) const { return logWeight(set, previousMask_); }
    double logWeight(const NumberSet& set, std::uint32_t previousMask) const;

    // The expected 1等 winners of a set against the average set of all 169,911: 1 for a set as
    // crowded as the average, 0.7 for one 30 % less crowded.
    double crowding(const NumberSet& set) const;
    // The expected 1等 prize if the set wins, against the average set's: the 1等 pool shared
    // with its expected co-winners (Poisson) at the typical tickets sold.
    double prizeShare(const NumberSet& set) const;
    // crowding() at or below this puts a set among the least popular fifth of all sets.
    double leastPopularFifthLimit() const { return std::exp(fifthWeight_ - logAverage_); }
    bool inLeastPopularFifth(const NumberSet& set) const { return logWeight(set) <= fifthWeight_; }

private:
    friend PopularityModel fitPopularity(const PaidDraws&, const std::vector<int>&, FitScope);
    std::array<double, game::NumberCount> numberEffect_{};
    std::array<double, PatternCount> patternEffect_{};
    std::uint32_t previousMask_ = 0;
    double logAverage_ = 0.0;  // log of the mean of exp(logWeight) over all sets
    double fifthWeight_ = 0.0; // logWeight() of the set that ends the least popular fifth
};

// The bit of each number (1 << n).
std::uint32_t numberMask(const NumberSet& set);

// Up to `count` different sets of the pool's numbers, drawn at random (from `seed`) among those
// in the least popular fifth of all sets; when fewer of the pool's sets are there, the rest are
// the pool's least popular others, and allInFifth says so. Numbers ascending in each set.
struct LeastPopularSets
{
    std::vector<NumberSet> sets;
    bool allInFifth = true;
};
LeastPopularSets leastPopularSets(const PopularityModel& model, const std::vector<int>& pool,
                                  int count, std::uint64_t seed);

} // namespace stats
