#pragma once
// When the latest draw took place, whether the history is stale, and which draw comes next.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "history/date_code.h"
#include "history/draw_history.h"

namespace history {

// Today's date in the user's local time zone. The real one lives with the platform adapters;
// tests give a fixed date.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual std::chrono::year_month_day today() const = 0;
};

struct DrawCalendar
{
    std::chrono::year_month_day lastDrawDate{};
    std::chrono::year_month_day nextDrawDate{};

    // lastDrawDate - today in days: <= 0 while the draw lies in the past.
    int dayOffset(std::chrono::year_month_day today) const;
    // More than a week since the last draw: a draw has been missed.
    bool isStale(std::chrono::year_month_day today) const { return dayOffset(today) < -7; }
};

int nextDrawNumber(const DrawHistory& history);

// Mini Loto is drawn on Tuesdays: a draw dated on another day is most likely a typing slip.
bool isDrawDay(std::chrono::year_month_day date);

// The draws held since `lastDrawDate`, up to and including `today`: every Tuesday after it, less
// those from 31 December to 3 January, when no draw has ever been held.
int missedDrawCount(std::chrono::year_month_day lastDrawDate, std::chrono::year_month_day today);

// The next draw as the calendar has it: the first Tuesday after `lastDrawDate` that is not
// before `today` and not in the New Year's break.
std::chrono::year_month_day nextDrawDay(std::chrono::year_month_day lastDrawDate,
                                        std::chrono::year_month_day today);

struct CalendarError
{
    std::string message; // Japanese, names the history file, the code and the draw
};

// Empty optional for an empty history: there is no latest draw, so no calendar. `fileName` is
// the history file the draws came from: a bad code is a fault of that file, and the message
// says which file to fix, as the reader's own messages do.
using CalendarOutcome = std::variant<std::optional<DrawCalendar>, CalendarError>;
CalendarOutcome buildDrawCalendar(const DrawHistory& history, const std::string& fileName);

} // namespace history
