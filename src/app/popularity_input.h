#pragma once
// What the popularity model reads: every draw of the history with what was paid on it.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "history/draw_history.h"
#include "stats/popularity.h"

namespace app {

// One draw's line of the prize file: winners and prize per winner of 1等..4等, and the sales.
// Unknown figures are empty; winners 0 is 該当なし.
struct PrizeRow
{
    int draw = 0;
    std::array<std::optional<std::int64_t>, stats::TierCount> winners{};
    std::array<std::optional<std::int64_t>, stats::TierCount> prizes{};
    std::optional<std::int64_t> sales;
};

// The history's draws in order, each with its row when there is one; rows for draws the history
// does not hold are left out.
stats::PaidDraws paidDraws(const history::DrawHistory& history, const std::vector<PrizeRow>& rows);

// Reads prizes.csv beside the history file for the popularity figures, until the model keeps the
// prize table itself: then paidDraws takes its rows and this goes. A missing, oversized or
// unreadable file gives no rows, and a line that does not read is left out, so the figures
// say they have too few payouts rather than fail.
std::vector<PrizeRow> readPrizeRowsBeside(const QString& historyFile);

} // namespace app
