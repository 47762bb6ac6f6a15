/*
 * Converts dates between std::chrono and QDate and formats them in two ways: the Japanese locale's
 * short form, and era form, which takes its era name and first day from history::eraOf. The chrono
 * forms reach QLocale through toQDate.
 */
#include "ui/look/dates.h"

#include <QLocale>

#include "history/date_code.h"

namespace ui {

QDate toQDate(std::chrono::year_month_day date)
{
    return QDate(static_cast<int>(date.year()),
                 static_cast<int>(static_cast<unsigned>(date.month())),
                 static_cast<int>(static_cast<unsigned>(date.day())));
}

std::chrono::year_month_day fromQDate(QDate date)
{
    return std::chrono::year{date.year()} /
           std::chrono::month{static_cast<unsigned>(date.month())} /
           std::chrono::day{static_cast<unsigned>(date.day())};
}

QString shortDate(std::chrono::year_month_day date)
{
    return shortDate(toQDate(date));
}

QString shortDate(QDate date)
{
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(date, QLocale::ShortFormat);
}

std::string shortDateUtf8(std::chrono::year_month_day date)
{
    return shortDate(date).toStdString();
}

QString eraDate(std::chrono::year_month_day date)
{
    const history::Era* era = history::eraOf(date);
    // When eraOf finds no era for the date there is no era name to write, so the text is empty.
    if (!era)
        return {};
    // The era year counts from the era's first calendar year. For example, with an era that began
    // in 2019, a date in 2019 gives 1 and is written 元, and a date in 2021 gives 3.
    const int year = static_cast<int>(date.year()) - static_cast<int>(era->firstDay.year()) + 1;
    return QStringLiteral("%1%2年%3月%4日")
        .arg(QString::fromUtf8(era->name.data(), static_cast<qsizetype>(era->name.size())),
             year == 1 ? QStringLiteral("元") : QString::number(year),
             QString::number(static_cast<unsigned>(date.month())),
             QString::number(static_cast<unsigned>(date.day())));
}

} // namespace ui
