#pragma once
// Dates as the user's settings write them, and dates in the Japanese era.

#include <QDate>
#include <QString>

#include <chrono>
#include <string>

namespace ui {

QDate toQDate(std::chrono::year_month_day date);
std::chrono::year_month_day fromQDate(QDate date);
// The short date format of Japanese settings, without a time of day (2004/06/29), whatever the
// user's own: every other text of the program is Japanese.
QString shortDate(std::chrono::year_month_day date);
QString shortDate(QDate date);
std::string shortDateUtf8(std::chrono::year_month_day date);

// 令和8年8月18日: 平成 up to 2019-04-30 and 令和 from 2019-05-01, an era's first year read 元年.
// Empty for a date before 平成 or one that names no real day.
QString eraDate(std::chrono::year_month_day date);

} // namespace ui
