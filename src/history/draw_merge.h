#pragma once
// Bringing draws read from result files into the history: those already there must agree, the
// new ones must carry on from the latest draw without a gap.

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "history/draw_entry.h"
#include "history/draw_history.h"
#include "history/prize_table.h"

namespace history {

struct ImportedDraw
{
    DrawResult result;
    std::string source; // where it was read, for messages: 「results.csv」の5行目
    std::optional<DrawPrizes> prizes = std::nullopt; // when the file gives any
};

struct MergePlan
{
    DrawHistory merged;            // the history with the new draws appended
    std::vector<DrawResult> added; // the new draws, oldest first
    int alreadyThere = 0;          // draws read that the history already holds, each counted once
    // What the files say the draws paid, new draws and those already there alike, ascending.
    std::vector<DrawPrizes> prizes;
};

struct MergeError
{
    std::string message; // Japanese, names the draws and where they were read
};

// The history with the new draws of `imported` appended. A draw the history already holds is
// skipped when its numbers and date agree and is a conflict when they differ; a draw read twice
// must agree with itself. The new draws must follow the latest draw with consecutive numbers and
// increasing dates, none after `today`. Any conflict, gap, disorder or draw yet to come is an
// error, and nothing is merged.
std::variant<MergePlan, MergeError> mergeDraws(const DrawHistory& history,
                                               std::vector<ImportedDraw> imported,
                                               std::chrono::year_month_day today);

} // namespace history
