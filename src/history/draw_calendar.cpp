#include "history/draw_calendar.h"

#include <algorithm>

#include "game/excerpt.h"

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
    return "第" + std::to_string(drawNumber) + "回の抽せん日コード「" + game::excerpt(code) + "」" +
           std::string(reason);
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

CalendarOutcome buildDrawCalendar(const DrawHistory& history, const std::string& fileName)
{
    if (history.isEmpty())
        return std::optional<DrawCalendar>{};
    auto last = dateFromCode(history.latest().dateCode, history.drawCount());
    if (const auto* message = std::get_if<std::string>(&last))
        return CalendarError{"過去分析用データ「" + fileName + "」の" + *message};
    DrawCalendar calendar;
    calendar.lastDrawDate = std::get<year_month_day>(last);
    calendar.nextDrawDate = sys_days(calendar.lastDrawDate) + DrawInterval;
    return std::optional<DrawCalendar>{calendar};
}

int DrawCalendar::dayOffset(year_month_day today) const
{
    return (sys_days(lastDrawDate) - sys_days(today)).count();
}

bool isDrawDay(year_month_day date)
{
    return weekday{sys_days{date}} == Tuesday;
}

namespace {

bool inNewYearBreak(year_month_day date)
{
    return (date.month() == December && date.day() == day{31}) ||
           (date.month() == January && date.day() <= day{3});
}

} // namespace

int missedDrawCount(year_month_day lastDrawDate, year_month_day today)
{
    const sys_days dayAfter = sys_days{lastDrawDate} + days{1};
    int count = 0;
    for (sys_days tuesday = dayAfter + (Tuesday - weekday{dayAfter}); tuesday <= sys_days{today};
         tuesday += days{7}) {
        if (!inNewYearBreak(year_month_day{tuesday}))
            ++count;
    }
    return count;
}

year_month_day nextDrawDay(year_month_day lastDrawDate, year_month_day today)
{
    const sys_days from = std::max(sys_days{lastDrawDate} + days{1}, sys_days{today});
    sys_days tuesday = from + (Tuesday - weekday{from});
    while (inNewYearBreak(year_month_day{tuesday}))
        tuesday += days{7};
    return year_month_day{tuesday};
}

} // namespace history
