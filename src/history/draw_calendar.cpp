#include "draw_calendar.h"

#include <algorithm>

namespace history {

namespace {

using namespace std::chrono;

constexpr int FirstHeiseiYear = 12; // 2000: the first year the two-digit year rule covers
constexpr int LastHeiseiYear = 41;  // 2029
constexpr days DrawInterval{7};

std::string_view Piece(std::string_view code, std::size_t from, std::size_t count)
{
    return from < code.size() ? code.substr(from, count) : std::string_view{};
}

int TwoDigits(std::string_view text)
{
    return (text[0] - '0') * 10 + (text[1] - '0');
}

std::string CodeError(std::string_view code, int drawNumber, std::string_view reason)
{
    return "第" + std::to_string(drawNumber) + "回の抽せん日コード「" + std::string(code) + "」" +
           std::string(reason);
}

void FillDates(DrawCalendar& calendar, const DrawHistory& history, const year_month_day& last,
               const Clock& clock)
{
    calendar.LatestCode = DecodeDateCode(history.Latest().DateCode);
    calendar.LastDrawDate = last;
    calendar.TodayDate = clock.Today();
    calendar.DayOffset = (sys_days(last) - sys_days(calendar.TodayDate)).count();
}

} // namespace

DateCodeParts DecodeDateCode(std::string_view code)
{
    const std::size_t dayStart = code.size() >= 2 ? code.size() - 2 : 0;
    return {std::string(Piece(code, 0, 2)), std::string(Piece(code, 2, 2)),
            std::string(code.substr(dayStart))};
}

std::variant<year_month_day, std::string> DateFromCode(std::string_view code, int drawNumber)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (code.size() != 6 || !std::all_of(code.begin(), code.end(), isDigit))
        return CodeError(code, drawNumber, "は6桁の数字ではありません。");
    const DateCodeParts parts = DecodeDateCode(code);
    const int heiseiYear = TwoDigits(parts.Year);
    if (heiseiYear < FirstHeiseiYear || heiseiYear > LastHeiseiYear)
        return CodeError(code, drawNumber,
                         "の年（平成" + parts.Year + "年）は平成12年から41年の範囲外です。");
    const year_month_day date{year{2000 + heiseiYear - FirstHeiseiYear},
                              month{static_cast<unsigned>(TwoDigits(parts.Month))},
                              day{static_cast<unsigned>(TwoDigits(parts.Day))}};
    if (!date.ok())
        return CodeError(code, drawNumber, "は実在しない日付です。");
    return date;
}

int NextDrawNumber(const DrawHistory& history)
{
    return history.DrawCount() + 1;
}

CalendarOutcome BuildDrawCalendar(const DrawHistory& history, const Clock& clock)
{
    if (history.IsEmpty())
        return std::optional<DrawCalendar>{};
    auto last = DateFromCode(history.Latest().DateCode, history.DrawCount());
    if (const auto* message = std::get_if<std::string>(&last))
        return CalendarError{*message};
    DrawCalendar calendar;
    FillDates(calendar, history, std::get<year_month_day>(last), clock);
    calendar.NextDrawDate = sys_days(calendar.LastDrawDate) + DrawInterval;
    return std::optional<DrawCalendar>{calendar};
}

void RefreshDrawCalendar(std::optional<DrawCalendar>& calendar, const DrawHistory& history,
                         const Clock& clock)
{
    // The history never changes after start-up, so a code that decoded once decodes again; a
    // calendar that no longer matches its history is left as it was.
    if (!calendar || history.IsEmpty())
        return;
    const auto last = DateFromCode(history.Latest().DateCode, history.DrawCount());
    if (const auto* date = std::get_if<year_month_day>(&last))
        FillDates(*calendar, history, *date, clock);
}

} // namespace history
