/*
 * Builds the Japanese texts shown before draws are written: one line per draw, the span and count
 * of an import, and the questions about draws dated on another day than the draw day. listed()
 * cuts any list to ListedDraws lines and counts the rest, so the import question and the off-day
 * question share one rule for long lists. Dates come from history::dateText, and weekdays from a
 * fixed Japanese locale whatever the user's own.
 */
#include "ui/draws/draw_questions.h"

#include <QLocale>

#include <algorithm>

#include "history/draw_calendar.h"
#include "ui/look/dates.h"

namespace ui {

namespace {

// A question lists no more draws than fit on a screen; the rest are counted.
constexpr std::size_t ListedDraws = 10;

QString dateOf(const history::DrawResult& draw)
{
    return QString::fromStdString(history::dateText(draw.date));
}

// 水曜日
QString weekdayName(const history::DrawResult& draw)
{
    // dayOfWeek() gives 1 for Monday to 7 for Sunday, the range dayName() takes.
    return QLocale(QLocale::Japanese, QLocale::Japan)
        .dayName(toQDate(draw.date).dayOfWeek(), QLocale::LongFormat);
}

// The first ten lines of `draws` as `line` writes them, then ほかN件.
template <typename Line> QString listed(const std::vector<history::DrawResult>& draws, Line line)
{
    QStringList lines;
    const std::size_t shown = std::min(draws.size(), ListedDraws);
    for (std::size_t i = 0; i < shown; ++i)
        lines << line(draws[i]);
    // With 13 draws, ten lines are shown and then ほか3件; with exactly ten, nothing is added.
    if (draws.size() > shown)
        lines << QStringLiteral("ほか%1件").arg(draws.size() - shown);
    // Lines end in \r\n, as the other message texts do.
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

QString drawLine(const history::DrawResult& draw)
{
    QString text = QStringLiteral("第%1回（%2）本数字").arg(draw.number).arg(dateOf(draw));
    for (int n : draw.mainNumbers)
        text += u' ' + QString::number(n);
    return text + QStringLiteral("・ボーナス数字 %1").arg(draw.bonus);
}

QString rangeText(const std::vector<history::DrawResult>& draws)
{
    // The span takes the first and last entries, so it holds only when `draws` is oldest first.
    // The count is the vector's size, not last − first + 1.
    const int first = draws.front().number;
    const int last = draws.back().number;
    const QString span = first == last ? QStringLiteral("第%1回").arg(first)
                                       : QStringLiteral("第%1回～第%2回").arg(first).arg(last);
    return span + QStringLiteral("の%1件").arg(draws.size());
}

QString importQuestion(const std::vector<history::DrawResult>& added)
{
    return rangeText(added) + QStringLiteral("を追加します。よろしいですか？\r\n\r\n") +
           listed(added, drawLine);
}

std::vector<history::DrawResult> offDayDraws(const std::vector<history::DrawResult>& draws)
{
    std::vector<history::DrawResult> offDay;
    // copy_if keeps the draws in their given order.
    std::copy_if(draws.begin(), draws.end(), std::back_inserter(offDay),
                 [](const history::DrawResult& draw) { return !history::isDrawDay(draw.date); });
    return offDay;
}

QString offDayQuestion(const history::DrawResult& draw)
{
    return QStringLiteral("第%1回の抽せん日（%2）は%3です。ミニロトの抽せんは火曜日です。"
                          "このまま追加しますか？")
        .arg(draw.number)
        .arg(dateOf(draw), weekdayName(draw));
}

QString offDayQuestion(const std::vector<history::DrawResult>& offDay)
{
    const auto line = [](const history::DrawResult& draw) {
        return QStringLiteral("第%1回 %2（%3）")
            .arg(draw.number)
            .arg(dateOf(draw), weekdayName(draw));
    };
    return QStringLiteral("抽せん日が火曜日でない回が%1件あります。ミニロトの抽せんは火曜日です。"
                          "このまま追加しますか？\r\n\r\n")
               .arg(offDay.size()) +
           listed(offDay, line);
}

} // namespace ui
