#pragma once
// When the latest draw took place, whether the history is stale, and which draw comes next.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "draw_history.h"

namespace history {

// Today's date in the user's local time zone. The real one lives with the platform adapters;
// tests give a fixed date.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual std::chrono::year_month_day today() const = 0;
};

struct DateCodeParts
{
    std::string year;  // characters 1 and 2
    std::string month; // characters 3 and 4
    std::string day;   // the last two characters
};

// Splits a Heisei YYMMDD code into its three texts, whatever they hold.
DateCodeParts decodeDateCode(std::string_view code);

// The date a Heisei code stands for, or a Japanese message naming the code and `drawNumber` when
// the code is not six digits, its year lies outside Heisei 12 to 99, or it names no real day.
std::variant<std::chrono::year_month_day, std::string> dateFromCode(std::string_view code,
                                                                    int drawNumber);

struct DrawCalendar
{
    DateCodeParts latestCode;
    std::chrono::year_month_day lastDrawDate{};
    std::chrono::year_month_day todayDate{};
    int dayOffset = 0; // LastDrawDate - TodayDate in days: <= 0 while the draw lies in the past
    std::chrono::year_month_day nextDrawDate{};

    bool isStale() const { return dayOffset < -7; }
};

int nextDrawNumber(const DrawHistory& history);

struct CalendarError
{
    std::string message; // Japanese, names the code and the draw
};

// Empty optional for an empty history: there is no latest draw, so no calendar.
using CalendarOutcome = std::variant<std::optional<DrawCalendar>, CalendarError>;
CalendarOutcome buildDrawCalendar(const DrawHistory& history, const Clock& clock);

// Decodes the latest draw again and re-reads today's date; NextDrawDate is left alone.
// Does nothing to an absent calendar.
void refreshDrawCalendar(std::optional<DrawCalendar>& calendar, const DrawHistory& history,
                         const Clock& clock);

} // namespace history
