/*
 * Converts between dates and six-digit YYMMDD codes whose year 01 is 1989, and finds the era of a
 * date. heiseiCode writes a code for dates from 1989-01-01 to 2087-12-31. dateFromCode checks the
 * length, the digits, the year 00 and the reality of the day, returning a Japanese message for the
 * first failure. heiseiDate keeps only dateFromCode's date. decodeDateCode splits any text without
 * checking it.
 */
#include "history/date_code.h"

#include <algorithm>

#include "game/excerpt.h"

namespace history {

namespace {

using namespace std::chrono;

constexpr int FirstCodeYear = 1989; // Heisei 1

std::string_view piece(std::string_view code, std::size_t from, std::size_t count)
{
    // An empty view when the piece starts past the end; substr cuts a short piece down.
    return from < code.size() ? code.substr(from, count) : std::string_view{};
}

bool allDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

unsigned twoDigitsAt(std::string_view code, std::size_t at)
{
    // The caller must already have checked that both characters exist and are digits.
    return static_cast<unsigned>((code[at] - '0') * 10 + (code[at + 1] - '0'));
}

std::string twoDigits(unsigned value)
{
    // /10 %10 keeps exactly two digits.
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

std::string codeError(std::string_view code, int drawNumber, std::string_view reason)
{
    // excerpt shortens a runaway code before it goes into the message.
    return "第" + std::to_string(drawNumber) + "回の抽せん日コード「" + game::excerpt(code) + "」" +
           std::string(reason);
}

} // namespace

const Era* eraOf(year_month_day date)
{
    if (!date.ok())
        return nullptr;
    // Eras is latest first, so the first era already begun wins: 2019-04-30 gives 平成, and any day
    // before 1989-01-08 gives none.
    const auto era = std::find_if(Eras.begin(), Eras.end(),
                                  [date](const Era& e) { return date >= e.firstDay; });
    return era == Eras.end() ? nullptr : &*era;
}

DateCodeParts decodeDateCode(std::string_view code)
{
    // The day is always the last two characters, whatever the length; a one-character code gives
    // that character.
    const std::size_t dayStart = code.size() >= 2 ? code.size() - 2 : 0;
    return {std::string(piece(code, 0, 2)), std::string(piece(code, 2, 2)),
            std::string(code.substr(dayStart))};
}

std::optional<std::string> heiseiCode(year_month_day date)
{
    // Within 1989 to 2087 the year always fits two digits, 01 to 99: 2024-03-05 gives "360305".
    if (!date.ok() || date < FirstCodeDate || date > LastCodeDate)
        return std::nullopt;
    return twoDigits(static_cast<unsigned>(static_cast<int>(date.year()) - FirstCodeYear + 1)) +
           twoDigits(static_cast<unsigned>(date.month())) +
           twoDigits(static_cast<unsigned>(date.day()));
}

std::optional<year_month_day> heiseiDate(std::string_view code)
{
    // The draw number only affects message text, which is discarded here.
    const auto date = dateFromCode(code, 0);
    if (const auto* day = std::get_if<year_month_day>(&date))
        return *day;
    return std::nullopt;
}

std::variant<year_month_day, std::string> dateFromCode(std::string_view code, int drawNumber)
{
    // Length and digits are checked first, so twoDigitsAt stays inside the code.
    if (code.size() != 6 || !allDigits(code))
        return codeError(code, drawNumber, "は6桁の数字ではありません。");
    const unsigned heiseiYear = twoDigitsAt(code, 0);
    // Any two digits other than 00 give a year from 1 to 99, so 00 is the only year to refuse.
    if (heiseiYear == 0)
        return codeError(code, drawNumber, "の年（平成00年）は平成1年から99年の範囲外です。");
    const year_month_day date{year{FirstCodeYear - 1 + static_cast<int>(heiseiYear)},
                              month{twoDigitsAt(code, 2)}, day{twoDigitsAt(code, 4)}};
    // ok() refuses month 13, 30 February and the like.
    if (!date.ok())
        return codeError(code, drawNumber, "は実在しない日付です。");
    return date;
}

} // namespace history
