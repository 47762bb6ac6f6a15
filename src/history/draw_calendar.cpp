/*
 * Works out dates of draws from the history's latest date code. buildDrawCalendar reads that code
 * and sets the next date a week later. missedDrawCount and nextDrawDay step through Tuesdays and
 * skip 31 December to 3 January.
 */
#include "history/draw_calendar.h"

namespace history {

namespace {

using namespace std::chrono;

constexpr days DrawInterval{7};

} // namespace

int nextDrawNumber(const DrawHistory& history)
{
    // Draws are numbered 1 to drawCount with no gaps, so the next is one more.
    return history.drawCount() + 1;
}

CalendarOutcome buildDrawCalendar(const DrawHistory& history, const std::string& fileName)
{
    if (history.isEmpty())
        return std::optional<DrawCalendar>{};
    // The latest draw's number is drawCount, which the message quotes.
    auto last = dateFromCode(history.latest().dateCode, history.drawCount());
    if (const auto* message = std::get_if<std::string>(&last))
        return CalendarError{"過去分析用データ「" + fileName + "」の" + *message};
    DrawCalendar calendar;
    calendar.lastDrawDate = std::get<year_month_day>(last);
    // Exactly a week on, with no New Year skip, unlike nextDrawDay.
    calendar.nextDrawDate = sys_days(calendar.lastDrawDate) + DrawInterval;
    return std::optional<DrawCalendar>{calendar};
}

int DrawCalendar::dayOffset(year_month_day today) const
{
    // Last draw 2024-03-05 and today 2024-03-14 give -9, which isStale counts as stale.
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
    // Tuesday minus a weekday is 0 to 6 days, so the loop starts at the first Tuesday strictly
    // after the last draw. Last 2024-03-05 and today 2024-03-19 count the 12th and the 19th: 2.
    for (sys_days tuesday = dayAfter + (Tuesday - weekday{dayAfter}); tuesday <= sys_days{today};
         tuesday += days{7}) {
        if (!inNewYearBreak(year_month_day{tuesday}))
            ++count;
    }
    return count;
}

year_month_day nextDrawDay(year_month_day lastDrawDate, year_month_day today)
{
    // Starts from the later of the day after the last draw and today, so today counts when it is a
    // Tuesday.
    const sys_days from = std::max(sys_days{lastDrawDate} + days{1}, sys_days{today});
    sys_days tuesday = from + (Tuesday - weekday{from});
    while (inNewYearBreak(year_month_day{tuesday}))
        tuesday += days{7};
    return year_month_day{tuesday};
}

} // namespace history
