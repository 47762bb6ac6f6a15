#include "ui/look/dates.h"

#include <QLocale>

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
    return QLocale().toString(date, QLocale::ShortFormat);
}

std::string shortDateUtf8(std::chrono::year_month_day date)
{
    return shortDate(date).toStdString();
}

} // namespace ui
