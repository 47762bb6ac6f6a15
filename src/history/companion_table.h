#pragma once
// For every number, the numbers that came out in the same draw with it, most frequent first.

#include <array>
#include <cstdint>

#include "history/draw_history.h"

namespace history {

// Indexed [X][Y] with X and Y 1..31; row and column 0 stay 0. Wider than the table's 16 bits: a
// full history of malformed draws (one number in all six fields) adds 30 a draw to one count.
using PairCounts = std::array<std::array<int, game::HighestNumber + 1>, game::HighestNumber + 1>;

// Indexed [X][r] with X 1..31 and rank r 1..31; 0 marks an empty rank.
struct CompanionTable
{
    std::array<std::array<std::int16_t, game::HighestNumber + 1>, game::HighestNumber + 1> ranks{};
    std::int16_t at(int number, int rank) const { return ranks.at(number).at(rank); }
};

PairCounts countPairs(const DrawHistory& history);
CompanionTable rankCompanions(const PairCounts& counts);
// CountPairs then RankCompanions.
CompanionTable buildCompanionTable(const DrawHistory& history);

} // namespace history
