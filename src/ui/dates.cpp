/*
 * Turns std::chrono calendar dates into QDate and formats dates in the default locale's short
 * form. The result comes back either as a QString or as UTF-8 for plain C++ callers.
 */
#include "dates.h"

#include <QLocale>

namespace ui {

QDate ToQDate(std::chrono::year_month_day date)
{
    return QDate(static_cast<int>(date.year()),
                 static_cast<int>(static_cast<unsigned>(date.month())),
                 static_cast<int>(static_cast<unsigned>(date.day())));
}

QString ShortDate(std::chrono::year_month_day date)
{
    return ShortDate(ToQDate(date));
}

QString ShortDate(QDate date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

std::string ShortDateUtf8(std::chrono::year_month_day date)
{
    return ShortDate(date).toStdString();
}

} // namespace ui
