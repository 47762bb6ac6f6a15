#include "draw_calendar.h"

#include <algorithm>

namespace history {

namespace {

using namespace std::chrono;

constexpr int FirstHeiseiYear = 12; // 2000: the first year the two-digit year rule covers
constexpr int LastHeiseiYear = 99;  // 2087: the codes keep counting Heisei years past 2019
constexpr days DrawInterval{7};

std::string_view piece(std::string_view code, std::size_t from, std::size_t count)
{
    return from < code.size() ? code.substr(from, count) : std::string_view{};
}

int twoDigits(std::string_view text)
{
    return (text[0] - '0') * 10 + (text[1] - '0');
}

std::string codeError(std::string_view code, int drawNumber, std::string_view reason)
{
    return "第" + std::to_string(drawNumber) + "回の抽せん日コード「" + std::string(code) + "」" +
           std::string(reason);
}

void fillDates(DrawCalendar& calendar, const DrawHistory& history, const year_month_day& last,
               const Clock& clock)
{
    calendar.latestCode = decodeDateCode(history.latest().dateCode);
    calendar.lastDrawDate = last;
    calendar.todayDate = clock.today();
    calendar.dayOffset = (sys_days(last) - sys_days(calendar.todayDate)).count();
}

} // namespace

DateCodeParts decodeDateCode(std::string_view code)
{
    const std::size_t dayStart = code.size() >= 2 ? code.size() - 2 : 0;
    return {std::string(piece(code, 0, 2)), std::string(piece(code, 2, 2)),
            std::string(code.substr(dayStart))};
}

std::variant<year_month_day, std::string> dateFromCode(std::string_view code, int drawNumber)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (code.size() != 6 || !std::all_of(code.begin(), code.end(), isDigit))
        return codeError(code, drawNumber, "は6桁の数字ではありません。");
    const DateCodeParts parts = decodeDateCode(code);
    const int heiseiYear = twoDigits(parts.year);
    if (heiseiYear < FirstHeiseiYear || heiseiYear > LastHeiseiYear)
        return codeError(code, drawNumber,
                         "の年（平成" + parts.year + "年）は平成12年から99年の範囲外です。");
    const year_month_day date{year{2000 + heiseiYear - FirstHeiseiYear},
                              month{static_cast<unsigned>(twoDigits(parts.month))},
                              day{static_cast<unsigned>(twoDigits(parts.day))}};
    if (!date.ok())
        return codeError(code, drawNumber, "は実在しない日付です。");
    return date;
}

int nextDrawNumber(const DrawHistory& history)
{
    return history.drawCount() + 1;
}

CalendarOutcome buildDrawCalendar(const DrawHistory& history, const Clock& clock)
{
    if (history.isEmpty())
        return std::optional<DrawCalendar>{};
    auto last = dateFromCode(history.latest().dateCode, history.drawCount());
    if (const auto* message = std::get_if<std::string>(&last))
        return CalendarError{*message};
    DrawCalendar calendar;
    fillDates(calendar, history, std::get<year_month_day>(last), clock);
    calendar.nextDrawDate = sys_days(calendar.lastDrawDate) + DrawInterval;
    return std::optional<DrawCalendar>{calendar};
}

void refreshDrawCalendar(std::optional<DrawCalendar>& calendar, const DrawHistory& history,
                         const Clock& clock)
{
    // The history never changes after start-up, so a code that decoded once decodes again; a
    // calendar that no longer matches its history is left as it was.
    if (!calendar || history.isEmpty())
        return;
    const auto last = dateFromCode(history.latest().dateCode, history.drawCount());
    if (const auto* date = std::get_if<year_month_day>(&last))
        fillDates(*calendar, history, *date, clock);
}

} // namespace history
