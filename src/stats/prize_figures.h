#pragma once
// What the draws really paid, in figures: each tier's mean, lowest and highest prize, the 1等 year
// by year, and what a ticket got back on average: a set chosen at random, and the average ticket
// sold. Only draws whose figures are known count; each figure says how many draws it stands on.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/prize_tier.h"
#include "history/prize_table.h"

namespace history {
class DrawHistory;
}

namespace stats {

struct TierPrizeFigures
{
    history::PrizeAverage mean;
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
};

struct FirstPrizeYear
{
    int year = 0;
    history::PrizeAverage mean;
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    int capped = 0; // draws paid the cap
};

struct PrizeFigures
{
    std::array<TierPrizeFigures, TierCount> tiers{};
    std::vector<FirstPrizeYear> firstByYear; // ascending
    // A set chosen at random, bought at every draw whose four tiers all had winners and known
    // prizes: what it got back per 円, on average, and over how many draws.
    std::optional<double> randomSetReturn;
    int randomSetDraws = 0;
    // The average ticket sold: the prizes paid over the sales, at the draws that state both.
    std::optional<double> soldTicketReturn;
    int salesDraws = 0;
};

// `history` dates the draws for the years; a draw it does not hold counts in no year.
PrizeFigures prizeFigures(const history::PrizeTable& prizes, const history::DrawHistory& history);

} // namespace stats
