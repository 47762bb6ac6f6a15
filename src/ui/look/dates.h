#pragma once
// Dates as the user's settings write them.

#include <QDate>
#include <QString>

#include <chrono>
#include <string>

namespace ui {

QDate toQDate(std::chrono::year_month_day date);
std::chrono::year_month_day fromQDate(QDate date);
// The user's short date format, without a time of day (2004/06/29 under Japanese settings).
QString shortDate(std::chrono::year_month_day date);
QString shortDate(QDate date);
std::string shortDateUtf8(std::chrono::year_month_day date);

} // namespace ui
