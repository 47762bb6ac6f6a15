#pragma once
// New draws for the history: a draw's result as numbers and a date, the check of a draw typed by
// the user, and what the next draw's number and date should be.

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "history/date_code.h"
#include "history/draw_history.h"

namespace history {

// One draw's result as the lottery publishes it.
struct DrawResult
{
    int number = 0; // the draw number, which is its position in the history
    std::chrono::year_month_day date{};
    std::array<int, game::SetSize> mainNumbers{}; // ascending
    int bonus = 0;                                // as drawn, not negated

    bool operator==(const DrawResult&) const = default;
};

// The record the history file holds for `result`; its date must have a Heisei code.
DrawRecord toRecord(const DrawResult& result);
// The result a record stands for, when its date code and numbers are sound.
std::optional<DrawResult> toResult(const DrawRecord& record, int number);

// 2026/08/18, as messages show dates.
std::string dateText(std::chrono::year_month_day date);

struct NextDraw
{
    int number = 1;
    // The first Tuesday after the latest draw; none without a latest draw whose date can be read.
    std::optional<std::chrono::year_month_day> date;
};
NextDraw proposeNextDraw(const DrawHistory& history);

// A draw as typed: each number as its text (ASCII digits; blanks around them are fine).
struct TypedDraw
{
    std::array<std::string, game::SetSize> mainNumbers;
    std::string bonus;
    std::chrono::year_month_day date{};
};

enum class DrawField {
    MainNumber1,
    MainNumber2,
    MainNumber3,
    MainNumber4,
    MainNumber5,
    Bonus,
    Date,
    None
};

// 本数字1…本数字5, ボーナス数字, 抽せん日.
std::string fieldName(DrawField field);

struct EntryError
{
    DrawField field = DrawField::None; // where the user should look; None when no field is at fault
    std::string message;               // Japanese, names the field
};

// The next draw of `history` as typed, checked in the window's order: the date after the latest
// draw's and not after `today`, then every number a whole number from 1 to 31, the five main
// numbers different, the bonus none of them. The first fault found is the error.
std::variant<DrawResult, EntryError> checkTypedDraw(const TypedDraw& typed,
                                                    const DrawHistory& history,
                                                    std::chrono::year_month_day today);

// Draw `number` of `history` typed again to correct it, checked as a new draw is: its date after
// the draw before it, before the draw after it and not after `today`, then the numbers. The
// result keeps `number`.
std::variant<DrawResult, EntryError> checkCorrectedDraw(const TypedDraw& typed,
                                                        const DrawHistory& history, int number,
                                                        std::chrono::year_month_day today);

} // namespace history
