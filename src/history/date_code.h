#pragma once
// Dates as the history file writes them, and the Japanese eras: the one place that knows how a
// six-digit Heisei code maps to a day and when 平成 and 令和 begin.

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace history {

struct Era
{
    std::string_view name; // 令和
    std::chrono::year_month_day firstDay;
    std::chrono::year_month_day lastDay;
};

// Latest first: a date belongs to the first era that has begun by then.
inline constexpr std::array<Era, 2> Eras{{
    {"令和", std::chrono::year{2019} / std::chrono::May / 1, std::chrono::year{2999} / 12 / 31},
    {"平成", std::chrono::year{1989} / std::chrono::January / 8, std::chrono::year{2019} / 4 / 30},
}};

// The era a real day falls in; none before 平成.
const Era* eraOf(std::chrono::year_month_day date);

// Two digits of Heisei year keep counting past the era's end, so a code holds 1989 (Heisei 1) to
// 2087 (Heisei 99); a code's 01-01 is 1989-01-01 even though 平成 began on the 8th.
inline constexpr std::chrono::year_month_day FirstCodeDate{std::chrono::year{1989} / 1 / 1};
inline constexpr std::chrono::year_month_day LastCodeDate{std::chrono::year{2087} / 12 / 31};

struct DateCodeParts
{
    std::string year;  // characters 1 and 2
    std::string month; // characters 3 and 4
    std::string day;   // the last two characters
};

// Splits a Heisei YYMMDD code into its three texts, whatever they hold.
DateCodeParts decodeDateCode(std::string_view code);

// The code of a date from FirstCodeDate to LastCodeDate; none for any other.
std::optional<std::string> heiseiCode(std::chrono::year_month_day date);
// The date of a six-digit code that names a real day, Heisei 1 to 99.
std::optional<std::chrono::year_month_day> heiseiDate(std::string_view code);
// The same, or a Japanese message naming the code (its start, when long) and `drawNumber`.
std::variant<std::chrono::year_month_day, std::string> dateFromCode(std::string_view code,
                                                                    int drawNumber);

} // namespace history
