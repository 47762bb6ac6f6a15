/*
 * Counts how often each pair of numbers came out in the same draw and ranks each number's
 * companions by that count. countPairs walks draws 1 to drawCount and adds 1 for each ordered pair
 * of filled fields, the bonus included, so the counts are symmetric. rankCompanions reads each row
 * into companions sorted by count, largest first. buildCompanionTable runs the two in that order.
 */
#include "history/companion_table.h"

#include <algorithm>
#include <vector>

namespace history {

namespace {

// The number each of a draw's six fields holds, 0 for none: main fields hold their value, the
// bonus field its value negated.
std::array<int, game::SetSize + 1> heldNumbers(const DrawRecord& draw)
{
    // A main field outside 1 to 31 is held as 0 and takes no part.
    std::array<int, game::SetSize + 1> held{};
    for (std::size_t i = 0; i < draw.mainNumbers.size(); ++i)
        held[i] = game::isLotteryNumber(draw.mainNumbers[i]) ? draw.mainNumbers[i] : 0;
    // Records store the bonus negated: a stored -7 is held as 7.
    held[game::SetSize] = game::isLotteryNumber(-draw.bonus) ? -draw.bonus : 0;
    return held;
}

void countDraw(const DrawRecord& draw, PairCounts& counts)
{
    const auto held = heldNumbers(draw);
    for (std::size_t f = 0; f < held.size(); ++f) {
        for (std::size_t g = 0; g < held.size(); ++g) {
            // f != g skips a field paired with itself, but the same number in two fields still
            // counts. Mains 1 2 3 4 5 with bonus 6 add 1 to both [1][6] and [6][1].
            if (f != g && held[f] != 0 && held[g] != 0)
                ++counts[static_cast<std::size_t>(held[f])][static_cast<std::size_t>(held[g])];
        }
    }
}

} // namespace

PairCounts countPairs(const DrawHistory& history)
{
    PairCounts counts{};
    // Draws are numbered from 1 up to drawCount.
    for (int d = 1; d <= history.drawCount(); ++d)
        countDraw(history.draw(d), counts);
    return counts;
}

CompanionTable rankCompanions(const PairCounts& counts)
{
    CompanionTable table;
    for (std::size_t x = game::LowestNumber; x <= game::HighestNumber; ++x) {
        const auto& row = counts[x];
        std::vector<std::int16_t> ranked;
        for (std::int16_t y = game::LowestNumber; y <= game::HighestNumber; ++y) {
            // Only companions seen at least once are ranked; the ranks left over stay 0.
            if (row[static_cast<std::size_t>(y)] >= 1)
                ranked.push_back(y);
        }
        // Stable, so equal counts keep ascending order: smaller companion first.
        std::stable_sort(ranked.begin(), ranked.end(), [&row](std::int16_t a, std::int16_t b) {
            return row[static_cast<std::size_t>(a)] > row[static_cast<std::size_t>(b)];
        });
        // Rank 0 is unused, and at most 31 companions fill ranks 1 to 31.
        std::copy(ranked.begin(), ranked.end(), table.ranks[x].begin() + 1);
    }
    return table;
}

CompanionTable buildCompanionTable(const DrawHistory& history)
{
    return rankCompanions(countPairs(history));
}

} // namespace history
