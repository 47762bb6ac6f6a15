#include "ui/look/dates.h"

#include <QLocale>

namespace ui {

namespace {

using namespace std::chrono_literals;

struct Era
{
    QStringView name;
    std::chrono::year_month_day firstDay;
};

// Latest first: a date belongs to the first era that has begun by then.
constexpr Era Eras[] = {{u"令和", 2019y / std::chrono::May / 1d},
                        {u"平成", 1989y / std::chrono::January / 8d}};

} // namespace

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
    if (!date.ok())
        return {};
    for (const Era& era : Eras) {
        if (date < era.firstDay)
            continue;
        const int year = static_cast<int>(date.year()) - static_cast<int>(era.firstDay.year()) + 1;
        return QStringLiteral("%1%2年%3月%4日")
            .arg(era.name, year == 1 ? QStringLiteral("元") : QString::number(year),
                 QString::number(static_cast<unsigned>(date.month())),
                 QString::number(static_cast<unsigned>(date.day())));
    }
    return {};
}

} // namespace ui
