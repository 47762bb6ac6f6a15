/*
 * Paints the analysis charts: counts per number against their chance band, a heat map of pair
 * counts, cumulative wins against a fair band, and observed histograms against their expectation.
 * Each chart can also give its figures as a table. Each setter copies its figures and sets a
 * placeholder when there is nothing to draw, and every table() then returns headers only. The
 * helpers in the anonymous namespace supply the fixed colours, the tick steps, the wrapped legends
 * and the axis drawing. Each paintChart reserves room for the title, axis labels and legend before
 * it places its plot, and it draws nothing more when that leaves no room.
 */
#include "ui/analysis/analysis_charts.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <functional>

#include "stats/verdicts.h"
#include "ui/analysis/page_parts.h"

namespace ui {

namespace {

// Chart colours are fixed rather than taken from the desktop: a saved image or a printed page
// must read the same whatever the theme.
const QColor Ink(0x20, 0x20, 0x20);
const QColor Faint(0x80, 0x80, 0x80);
const QColor Grid(0xE4, 0xE4, 0xE4);
const QColor BandFill(0xDC, 0xE8, 0xF5);
const QColor ExpectedLine(0x1F, 0x3F, 0x66);
const QColor InsideBar(0x4C, 0x78, 0xA8);
// One neutral colour for counts above and below their band alike: a mark of where a count lies,
// not a hot or a cold number.
const QColor OutsideBar(0x55, 0x55, 0x55);
const QColor NarrowingLine(0xD6, 0x27, 0x28);
const QColor WhimLine(0x1F, 0x77, 0xB4);
const QColor ChanceFill(0xE8, 0xE8, 0xE8);
// Fewer and More are the two ends of the heat map's diverging scale, with white between them, and
// they also serve as its legend swatches.
const QColor Fewer(0x21, 0x66, 0xAC);
const QColor More(0xB2, 0x18, 0x2B);
const QColor Diagonal(0xD0, 0xD0, 0xD0);

// The cumulative table's rows fall on every this many draws, and on the last.
constexpr int RowStep = 50;

// A tick step of 1, 2 or 5 times a power of ten giving about `ticks` intervals up to `top`.
double niceStep(double top, int ticks = 5)
{
    // A zero or negative top, as on an empty chart, falls back to a step of 1 rather than taking
    // the log of zero.
    if (top <= 0.0)
        return 1.0;
    const double raw = top / ticks;
    // Example: top 120 gives raw 24 and power 10; 24 exceeds 10 and 20 but not 50, so the step is
    // 50.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (raw <= factor * power)
            return std::max(1.0, factor * power);
    }
    // Reached when raw exceeds five times its power. Top 37 gives raw 7.4 and power 1, so the step
    // is 10; top 3 gives raw 0.6 and power 0.1, so the step is also 1.
    return std::max(1.0, 10.0 * power);
}

// Rounds a value up to a whole number of steps. For example, 37 uses step 10 and gives 40. Zero
// gives 1, so callers never divide by a zero top.
double niceTop(double value)
{
    const double step = niceStep(value);
    return std::max(step, std::ceil(value / step) * step);
}

// A figure with as many digits after the point, one unless told.
QString fixed(double value, int digits = 1)
{
    return QString::number(value, 'f', digits);
}

QFont titleFont(const QFont& base)
{
    QFont font = base;
    font.setBold(true);
    return font;
}

// The value axis: grid lines and labels on the left of `plot`, 0 to `top`.
void drawValueAxis(QPainter& painter, const QRectF& plot, double top)
{
    const QFontMetricsF metrics(painter.font());
    const double step = niceStep(top);
    // The small epsilon lets the last tick land on top despite drift from repeated addition.
    for (double v = 0.0; v <= top + 1e-9; v += step) {
        // Maps 0 to the plot's bottom and top to its top; each chart's own y lambda uses the same
        // mapping.
        const double y = plot.bottom() - v / top * plot.height();
        painter.setPen(QPen(Grid, 1.0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Ink);
        const QString label = QString::number(v, 'f', 0);
        // Each label is right-aligned in a box that ends 6 px left of the axis.
        painter.drawText(QRectF(plot.left() - metrics.horizontalAdvance(label) - 6,
                                y - metrics.height() / 2, metrics.horizontalAdvance(label) + 1,
                                metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
    painter.setPen(QPen(Ink, 1.0));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
}

using Swatch = std::function<void(QPainter&, const QRectF&)>;

// Pairs a label with a callback that draws the entry's small sample in a box it is given.
struct LegendEntry
{
    QString label;
    Swatch swatch;
};

Swatch filledSwatch(QColor color)
{
    return [color](QPainter& p, const QRectF& box) { p.fillRect(box, color); };
}

Swatch lineSwatch(QColor color, Qt::PenStyle style = Qt::SolidLine, double width = 2.0)
{
    return [color, style, width](QPainter& p, const QRectF& box) {
        p.setPen(QPen(color, width, style, Qt::FlatCap));
        p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
    };
}

// Where each legend entry starts when the entries run left to right and wrap at `width`; the
// last point's y tells how many lines they take.
std::vector<QPointF> legendPlaces(const QFontMetricsF& metrics,
                                  const std::vector<LegendEntry>& entries, double width)
{
    // This must match drawLegend: a box 0.8 of a line high and 1.6 times as wide, then a 4 px gap
    // before the text.
    const double swatch = metrics.height() * 0.8 * 1.6 + 4;
    std::vector<QPointF> places;
    QPointF at(0, 0);
    for (const LegendEntry& entry : entries) {
        const double entryWidth = swatch + metrics.horizontalAdvance(entry.label);
        // Wraps only when something already sits on the line, so an entry wider than the whole
        // width still goes at x 0 on a line of its own.
        if (at.x() > 0 && at.x() + entryWidth > width)
            at = QPointF(0, at.y() + metrics.height() + 2);
        places.push_back(at);
        // Entries on one line are separated by one line height of space.
        at.rx() += entryWidth + metrics.height();
    }
    return places;
}

double legendHeight(const QFontMetricsF& metrics, const std::vector<LegendEntry>& entries,
                    double width)
{
    const auto places = legendPlaces(metrics, entries, width);
    // The height is the last entry's top plus one line; no entries take no room.
    return places.empty() ? 0.0 : places.back().y() + metrics.height();
}

void drawLegend(QPainter& painter, QPointF origin, const std::vector<LegendEntry>& entries,
                double width)
{
    const QFontMetricsF metrics(painter.font());
    const auto places = legendPlaces(metrics, entries, width);
    const double box = metrics.height() * 0.8;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QPointF at = origin + places[i];
        const QRectF swatchBox(at.x(), at.y() + (metrics.height() - box) / 2, box * 1.6, box);
        // Swatches set their own pen and brush, and save/restore keeps these from leaking into the
        // label or the next swatch.
        painter.save();
        entries[i].swatch(painter, swatchBox);
        painter.restore();
        painter.setPen(Ink);
        painter.drawText(QPointF(swatchBox.right() + 4, at.y() + metrics.ascent()),
                         entries[i].label);
    }
}

// Labels for every number where they fit, else for odd numbers, else for 1 and multiples of 5.
bool labelled(int number, double slot, double labelWidth)
{
    // With a 10 px slot, an 8 px label shows on every number, a 15 px label on odd numbers only,
    // and a 25 px label on 1, 5, 10 and so on.
    if (labelWidth <= slot)
        return true;
    if (labelWidth <= 2 * slot)
        return number % 2 == 1;
    return number == 1 || number % 5 == 0;
}

void drawTitle(QPainter& painter, const QRectF& area, const QString& title)
{
    painter.save();
    painter.setFont(titleFont(painter.font()));
    painter.setPen(Ink);
    const QFontMetricsF metrics(painter.font());
    painter.drawText(QPointF(area.left() + 8, area.top() + 6 + metrics.ascent()), title);
    painter.restore();
}

// The title under the labels of the bottom axis, and the value axis's title turned up its side
// at the left edge of `area`.
void drawAxisTitles(QPainter& painter, const QRectF& area, const QRectF& plot,
                    const QString& bottom, const QString& side)
{
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height();
    painter.save();
    painter.setPen(Ink);
    if (!bottom.isEmpty())
        painter.drawText(QRectF(plot.left(), plot.bottom() + line + 4, plot.width(), line),
                         Qt::AlignHCenter | Qt::AlignTop, bottom);
    if (!side.isEmpty()) {
        // Translating then rotating by −90° makes the text run from bottom to top, centred on the
        // plot's middle height.
        painter.translate(area.left() + 2, plot.center().y());
        painter.rotate(-90.0);
        painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), line),
                         Qt::AlignHCenter | Qt::AlignTop, side);
    }
    painter.restore();
}

// A triangle pointing up or down, centred on `tip`'s column, standing on or hanging from it.
// An arrow standing on `base`, above the bar, outlined so it shows over the band and the bars.
void drawMarker(QPainter& painter, QPointF base, double size, bool up, QColor color)
{
    QPainterPath path;
    // Both shapes lie between base.y − size and base.y: the up triangle has its point at the top,
    // and the down one has its point on base.
    if (up) {
        path.moveTo(base.x(), base.y() - size);
        path.lineTo(base.x() - size * 0.6, base.y());
        path.lineTo(base.x() + size * 0.6, base.y());
    } else {
        path.moveTo(base.x(), base.y());
        path.lineTo(base.x() - size * 0.6, base.y() - size);
        path.lineTo(base.x() + size * 0.6, base.y() - size);
    }
    path.closeSubpath();
    painter.setPen(QPen(Ink, 1.0));
    painter.setBrush(color);
    painter.drawPath(path);
    // The brush is reset so later rectangles and text are not filled.
    painter.setBrush(Qt::NoBrush);
}

// Built by both gridArea, to measure the legend's height, and paintChart, so both see the same
// entries.
std::vector<LegendEntry> heatLegend()
{
    return {
        {QStringLiteral("公平な抽選で全組が 95 % の確率で収まる範囲"),
         [](QPainter& p, const QRectF& box) {
             p.setPen(QPen(Ink, 3.0, Qt::SolidLine, Qt::FlatCap));
             p.drawLine(QPointF(box.center().x(), box.top()),
                        QPointF(box.center().x(), box.bottom()));
         }},
        {QStringLiteral("多い"), filledSwatch(More)},
        {QStringLiteral("少ない"), filledSwatch(Fewer)},
    };
}

} // namespace

void CountChart::setCounts(const std::array<int, game::NumberCount>& counts,
                           const stats::ChanceBand& band, const QString& title)
{
    counts_ = counts;
    band_ = band;
    title_ = title;
    // A band with no expected count means there were no draws; the placeholder then serves as the
    // accessible description too.
    setPlaceholder(band.expected > 0.0 ? QString() : QStringLiteral("抽選データがありません"));
    setAccessibleName(QStringLiteral("出現回数のグラフ"));
    // A negative lower band edge is shown as 0, since no count falls below it.
    setAccessibleDescription(
        band.expected > 0.0
            ? QStringLiteral("%1を番号ごとの棒で、1 つの数字の偶然の範囲（%2〜%3 回）を帯で示し"
                             "ます。公平な抽せんでも 31 個中 %4 個ほどは帯の外に出ます。")
                  .arg(title, fixed(std::max(band.low, 0.0)), fixed(band.high),
                       QString::number(band.outsideByChance, 'f', 1))
            : placeholder());
}

ChartTable CountChart::table() const
{
    ChartTable table{{QStringLiteral("番号"), title_, QStringLiteral("1 つの数字の偶然の範囲")},
                     {}};
    if (!placeholder().isEmpty())
        return table;
    const QString band =
        QStringLiteral("%1〜%2 回").arg(fixed(std::max(band_.low, 0.0)), fixed(band_.high));
    for (std::size_t i = 0; i < counts_.size(); ++i) {
        // Each cell carries its text and the number behind it; the row for index i is number
        // LowestNumber + i.
        const int number = game::LowestNumber + static_cast<int>(i);
        table.rows.push_back({{QString::number(number), static_cast<double>(number)},
                              {QString::number(counts_[i]), static_cast<double>(counts_[i])},
                              {band, band_.expected}});
    }
    return table;
}

void CountChart::paintChart(QPainter& painter, const QRectF& area) const
{
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height();
    drawTitle(painter, area, title_);

    const std::vector<LegendEntry> legend = {
        {QStringLiteral("期待値 %1 回").arg(fixed(band_.expected)),
         lineSwatch(ExpectedLine, Qt::DashLine, 1.5)},
        {QStringLiteral("1 つの数字の偶然の範囲 %1〜%2 回")
             .arg(fixed(std::max(band_.low, 0.0)), fixed(band_.high)),
         filledSwatch(BandFill)},
        {QStringLiteral("範囲の外（公平でも 31 個中 %1 個ほど。次の回の出やすさとは無関係）")
             .arg(QString::number(band_.outsideByChance, 'f', 1)),
         filledSwatch(OutsideBar)},
    };
    // The left margin fits a four-digit value label plus the axis title turned on its side.
    const double left = metrics.horizontalAdvance(QStringLiteral("0000")) + line + 12;
    const double legendTall = legendHeight(metrics, legend, area.width() - left - 12);
    const int largest = *std::max_element(counts_.begin(), counts_.end());
    // Leaves 8 % headroom above the highest bar or band edge so the arrows over bars fit. Example:
    // largest 42 and band high 38 give 45.36, and niceTop makes that 50.
    const double top = niceTop(std::max<double>(largest, band_.high) * 1.08);
    // The top margin holds the title; the bottom holds the number labels, the axis title and the
    // wrapped legend.
    const QRectF plot =
        area.adjusted(left, line * 1.6 + 12, -12, -(line * 2 + 16 + legendTall + 8));
    // A widget too small for the margins leaves an empty plot, and only the title is drawn.
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    const auto y = [&](double v) { return plot.bottom() - v / top * plot.height(); };

    // The band is filled before the axis so the grid lines and bars show over it.
    painter.fillRect(QRectF(plot.left(), y(band_.high), plot.width(),
                            y(std::max(band_.low, 0.0)) - y(band_.high)),
                     BandFill);
    drawValueAxis(painter, plot, top);

    const double slot = plot.width() / game::NumberCount;
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("31")) + 2;
    for (int n = game::LowestNumber; n <= game::HighestNumber; ++n) {
        // counts_ starts at number 1, so number n is read at n − 1.
        const int count = counts_[static_cast<std::size_t>(n - 1)];
        // Slot centres fall at half steps, so number 1 sits half a slot from the left edge.
        const double centre = plot.left() + slot * (n - 0.5);
        const stats::BandSide side = stats::sideOf(count, band_);
        const bool above = side == stats::BandSide::Above;
        const bool below = side == stats::BandSide::Below;
        const QColor color = above || below ? OutsideBar : InsideBar;
        const QRectF bar(centre - slot * 0.35, y(count), slot * 0.7, plot.bottom() - y(count));
        painter.fillRect(bar, color);
        // A count outside the band gets an arrow above its bar, pointing up for above and down for
        // below. The arrow's size is the smaller of half a slot and 0.6 of a line.
        if (above || below)
            drawMarker(painter, QPointF(centre, bar.top() - 3), std::min(slot * 0.5, line * 0.6),
                       above, color);
        if (labelled(n, slot, labelWidth)) {
            painter.setPen(Ink);
            painter.drawText(QRectF(centre - slot, plot.bottom() + 2, slot * 2, line),
                             Qt::AlignHCenter | Qt::AlignTop, QString::number(n));
        }
    }

    // The expected line is drawn after the bars so it stays visible across them.
    painter.setPen(QPen(ExpectedLine, 1.5, Qt::DashLine));
    painter.drawLine(QPointF(plot.left(), y(band_.expected)),
                     QPointF(plot.right(), y(band_.expected)));

    drawAxisTitles(painter, area, plot, QStringLiteral("番号"), QStringLiteral("回数"));
    // The legend goes below the number labels and the bottom axis title.
    drawLegend(painter, QPointF(plot.left(), plot.bottom() + line * 2 + 14), legend, plot.width());
}

void PairHeatMap::setPairs(const stats::PairFigures& figures,
                           const std::vector<stats::Pair>& marked)
{
    counts_ = figures.counts;
    expected_ = figures.expected;
    fairLow_ = figures.fairLow;
    fairHigh_ = figures.fairHigh;
    marked_ = marked;
    // Wide enough for every count and for the fair range, so neither is cut off.
    halfSpan_ = std::max({1.0, expected_ - fairLow_, fairHigh_ - expected_});
    // The ranked pairs widen the span to the furthest observed count from expected. The floor of
    // 1.0 keeps colorOf and scaleY from dividing by zero.
    for (const stats::Pair& pair : figures.ranked)
        halfSpan_ = std::max(halfSpan_, std::abs(pair.count - expected_));
    const bool drawn = expected_ > 0.0;
    setPlaceholder(drawn ? QString() : QStringLiteral("抽選データがありません"));
    setAccessibleName(QStringLiteral("組み合わせのヒートマップ"));
    setAccessibleDescription(
        drawn ? QStringLiteral("2 つの数字が一緒に出た回数を 31 × 31 のマスの色に示します。白が"
                               "期待値 %1 回、赤が多く青が少ない側で、公平な抽選では全組がふつう "
                               "%2〜%3 回に収まります。")
                    .arg(fixed(expected_))
                    .arg(fairLow_)
                    .arg(fairHigh_)
              : placeholder());
}

ChartTable PairHeatMap::table() const
{
    ChartTable table{
        {QStringLiteral("組み合わせ"), QStringLiteral("回数"), QStringLiteral("期待値との比")}, {}};
    if (!placeholder().isEmpty())
        return table;
    // Each pair is listed once, with a < b. Unlike CountChart, counts_ here is indexed by the
    // numbers themselves, not by number − 1.
    for (int a = game::LowestNumber; a <= game::HighestNumber; ++a) {
        for (int b = a + 1; b <= game::HighestNumber; ++b) {
            const int count = counts_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
            const double ratio = count / expected_;
            // The sort value a × 100 + b orders pairs by the first number and then the second; for
            // example, 3 and 17 give 317.
            table.rows.push_back({{QStringLiteral("%1 と %2").arg(a).arg(b), a * 100.0 + b},
                                  {QString::number(count), static_cast<double>(count)},
                                  {fixed(ratio, 2), ratio}});
        }
    }
    return table;
}

// Shared by paintChart and the tooltip handler, so a pointer position maps to the painted cell.
QRectF PairHeatMap::gridArea(const QRectF& area) const
{
    const QFontMetricsF metrics(font());
    const double line = metrics.height();
    const double labels = metrics.horizontalAdvance(QStringLiteral("31")) + 8;
    // The right margin reserves room for the colour scale and its widest label.
    const double legend = metrics.horizontalAdvance(QStringLiteral("期待値 000.0 回")) + line * 3.5;
    const double legendTall = legendHeight(metrics, heatLegend(), area.width() - labels - line);
    // Room above and to the left for the numbers and the axis titles beside them.
    const QRectF room =
        area.adjusted(labels + 8 + line, line * 1.6 + 12 + line * 2, -legend, -(legendTall + 14));
    // The grid is square, as large as the room's shorter side, and anchored at its top left. Room
    // too small gives 0, which both callers treat as nothing to draw.
    const double side = std::max(0.0, std::min(room.width(), room.height()));
    return {room.left(), room.top(), side, side};
}

void PairHeatMap::paintChart(QPainter& painter, const QRectF& area) const
{
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height();
    drawTitle(painter, area,
              QStringLiteral("組み合わせの出現回数（期待値 %1 回、公平な抽選の範囲 %2〜%3 回）")
                  .arg(fixed(expected_))
                  .arg(fairLow_)
                  .arg(fairHigh_));
    const QRectF grid = gridArea(area);
    // With no room for the grid, only the title is drawn.
    if (grid.width() <= 0)
        return;
    const double cell = grid.width() / game::NumberCount;

    // Linear in the count and as far to either side, so equal distances from chance look equal.
    const auto colorOf = [this](int count) {
        // Example: expected 20 and halfSpan 10. A count of 25 gives t 0.5, halfway from white to
        // More. A count of 5 gives −1.5, clamped to −1, which is full Fewer.
        const double t = std::clamp((count - expected_) / halfSpan_, -1.0, 1.0);
        const QColor target = t < 0 ? Fewer : More;
        const double share = std::abs(t);
        return QColor::fromRgbF(1.0 + (target.redF() - 1.0) * share,
                                1.0 + (target.greenF() - 1.0) * share,
                                1.0 + (target.blueF() - 1.0) * share);
    };

    // Antialiasing is off for the cells so neighbouring fills meet without faint seams; it is
    // turned back on for the outlines.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int a = game::LowestNumber; a <= game::HighestNumber; ++a) {
        for (int b = game::LowestNumber; b <= game::HighestNumber; ++b) {
            // Columns are b and rows are a. Both halves of the matrix are painted, so counts_ is
            // read at [a][b] and at [b][a].
            const QRectF box(grid.left() + (b - 1) * cell, grid.top() + (a - 1) * cell, cell, cell);
            const int count = counts_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
            // The diagonal would pair a number with itself, so it takes a flat grey instead of a
            // count colour.
            painter.fillRect(box, a == b ? Diagonal : colorOf(count));
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Ink, 1.5));
    painter.setBrush(Qt::NoBrush);
    // Each marked pair is outlined in both of its mirror cells.
    for (const stats::Pair& pair : marked_) {
        painter.drawRect(QRectF(grid.left() + (pair.high - 1) * cell,
                                grid.top() + (pair.low - 1) * cell, cell, cell));
        painter.drawRect(QRectF(grid.left() + (pair.low - 1) * cell,
                                grid.top() + (pair.high - 1) * cell, cell, cell));
    }
    painter.setPen(QPen(Faint, 1.0));
    painter.drawRect(grid);

    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("31")) + 2;
    painter.setPen(Ink);
    for (int n = game::LowestNumber; n <= game::HighestNumber; ++n) {
        if (!labelled(n, cell, labelWidth))
            continue;
        // Offset of number n's centre from the grid's top or left edge.
        const double centre = (n - 0.5) * cell;
        painter.drawText(QRectF(grid.left() + centre - cell, grid.top() - line - 2, cell * 2, line),
                         Qt::AlignHCenter | Qt::AlignBottom, QString::number(n));
        painter.drawText(
            QRectF(grid.left() - labelWidth - 6, grid.top() + centre - line / 2, labelWidth, line),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(n));
    }

    // The axis titles: the column's number along the top, the row's down the left.
    painter.drawText(QRectF(grid.left(), grid.top() - line * 2 - 4, grid.width(), line),
                     Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("番号"));
    // Rotated the same way as drawAxisTitles so the row title reads bottom to top beside the row
    // numbers.
    painter.save();
    painter.translate(area.left() + 2, grid.center().y());
    painter.rotate(-90.0);
    painter.drawText(QRectF(-grid.height() / 2, 0, grid.height(), line),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("番号"));
    painter.restore();

    // The colour scale, its middle at the expected count, and beside it a bar over the counts a
    // fair history keeps every pair within.
    const QRectF scale(grid.right() + line, grid.top(), line * 0.9, grid.height());
    // Runs from More at the top through white at the middle to Fewer at the bottom, matching
    // colorOf: the middle is expected, and each end is expected ± halfSpan_.
    QLinearGradient gradient(scale.topLeft(), scale.bottomLeft());
    gradient.setColorAt(0.0, More);
    gradient.setColorAt(0.5, Qt::white);
    gradient.setColorAt(1.0, Fewer);
    painter.fillRect(scale, gradient);
    painter.setPen(QPen(Faint, 1.0));
    painter.drawRect(scale);
    // Example: expected 20 and halfSpan 10. A count of 25 lands a quarter of the scale's height
    // above its centre.
    const auto scaleY = [&](double count) {
        return scale.center().y() - (count - expected_) / halfSpan_ * scale.height() / 2.0;
    };
    const double barX = scale.right() + line * 0.4;
    // A thick flat-capped bar spans the fair range, the same mark as in heatLegend's first entry.
    painter.setPen(QPen(Ink, 3.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(barX, scaleY(fairHigh_)), QPointF(barX, scaleY(fairLow_)));
    painter.setPen(Ink);
    const double textX = barX + line * 0.5;
    const auto label = [&](double y, const QString& text) {
        painter.drawText(QRectF(textX, y - line / 2, area.right() - textX, line),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    const double fairTop = scaleY(fairHigh_);
    const double fairBottom = scaleY(fairLow_);
    label(fairTop, QStringLiteral("%1 回").arg(fairHigh_));
    label(scale.center().y(), QStringLiteral("期待値 %1 回").arg(fixed(expected_)));
    label(fairBottom, QStringLiteral("%1 回").arg(fairLow_));
    // The ends of the scale, where they do not crowd the fair range's labels. No count lies
    // below 0, so an end below it goes without a label.
    if (fairTop - scale.top() > line * 1.2)
        label(scale.top() + line / 2,
              QStringLiteral("%1 回").arg(QString::number(expected_ + halfSpan_, 'f', 0)));
    if (scale.bottom() - fairBottom > line * 1.2 && expected_ - halfSpan_ >= 0.5)
        label(scale.bottom() - line / 2,
              QStringLiteral("%1 回").arg(QString::number(expected_ - halfSpan_, 'f', 0)));

    // The legend's width runs from the grid's left edge to the right of the whole area, so it may
    // extend under the scale.
    drawLegend(painter, QPointF(grid.left(), grid.bottom() + 6), heatLegend(),
               area.right() - grid.left());
}

bool PairHeatMap::event(QEvent* event)
{
    // Only tooltip events on a drawn chart are handled here; every other event goes to ChartView.
    if (event->type() != QEvent::ToolTip || !placeholder().isEmpty())
        return ChartView::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // The layout is computed from the widget's own rect and font to find which cell is under the
    // pointer.
    const QRectF grid = gridArea(rect());
    const double cell = grid.width() / game::NumberCount;
    // Off the grid, the tooltip hides and the event is ignored. Returning true still marks it as
    // handled here.
    if (cell <= 0.0 || !grid.contains(help->pos())) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The pointer's x gives column b and its y gives row a, as in painting. The clamp keeps a
    // pointer on the right or bottom edge within the last number.
    const int b = std::clamp(static_cast<int>((help->pos().x() - grid.left()) / cell) + 1,
                             game::LowestNumber, game::HighestNumber);
    const int a = std::clamp(static_cast<int>((help->pos().y() - grid.top()) / cell) + 1,
                             game::LowestNumber, game::HighestNumber);
    // The diagonal cells carry no pair, so they show no tooltip.
    if (a == b) {
        QToolTip::hideText();
        return true;
    }
    const int count = counts_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
    // The smaller number comes first in the text, whichever half of the grid is hovered.
    QToolTip::showText(help->globalPos(),
                       QStringLiteral("%1 と %2: %3 回（期待値 %4 回）")
                           .arg(std::min(a, b))
                           .arg(std::max(a, b))
                           .arg(count)
                           .arg(fixed(expected_)),
                       this);
    return true;
}

void CumulativeChart::setSeries(const std::vector<int>& narrowing, const std::vector<int>& whim,
                                const stats::FairSpread& spread)
{
    narrowing_ = narrowing;
    whim_ = whim;
    // The band vectors are checked against the series lengths only when painting.
    bandLow_ = spread.bandLow;
    bandHigh_ = spread.bandHigh;
    expectedEnd_ = spread.expected;
    setPlaceholder(narrowing.empty() ? QStringLiteral("比べられる抽選回がありません") : QString());
    setAccessibleName(QStringLiteral("4等以上の当たり数（累計）のグラフ"));
    // The description reads back() on both series, so it needs them non-empty and equal in length.
    // The first scored draw is draw 2, so n sums end at draw n + 1.
    setAccessibleDescription(
        narrowing.empty() || whim.size() != narrowing.size()
            ? placeholder()
            : QStringLiteral("第2回から第%1回までの 4等以上の当たり数の累計を、データ絞込モード"
                             "（%2 回）、気まぐれモードの 1 通りの例（%3 回）、でたらめに選んだ"
                             "場合の期待値（%4 回）の線で比べます。帯は、データ絞込モードの組で"
                             "偶然なら各回の累計の 95 % が収まる範囲です。")
                  .arg(narrowing.size() + 1)
                  .arg(narrowing.back())
                  .arg(whim.back())
                  .arg(fixed(expectedEnd_)));
}

void CumulativeChart::clear(const QString& placeholder)
{
    // The band vectors and expectedEnd_ are kept, but with the series empty, paintChart stops
    // after the title.
    narrowing_.clear();
    whim_.clear();
    setPlaceholder(placeholder);
    setAccessibleName(QStringLiteral("4等以上の当たり数（累計）のグラフ"));
    setAccessibleDescription(placeholder);
}

ChartTable CumulativeChart::table() const
{
    ChartTable table{{QStringLiteral("抽選回"), QStringLiteral("データ絞込モード"),
                      QStringLiteral("気まぐれモード（1 通りの例）"),
                      QStringLiteral("でたらめに選んだ場合")},
                     {}};
    const int scored = static_cast<int>(narrowing_.size());
    // The series must match in length because each row reads both at the same index.
    if (!placeholder().isEmpty() || whim_.size() != narrowing_.size())
        return table;
    // Sum k is the one after draw k + 1, as the chart's axis counts.
    const auto addRow = [&](int k) {
        const int narrowing = narrowing_[static_cast<std::size_t>(k - 1)];
        const int whim = whim_[static_cast<std::size_t>(k - 1)];
        // Chance's line is straight, as the chart draws it.
        const double chance = expectedEnd_ * k / scored;
        table.rows.push_back({{QStringLiteral("第%1回").arg(k + 1), k + 1.0},
                              {QString::number(narrowing), static_cast<double>(narrowing)},
                              {QString::number(whim), static_cast<double>(whim)},
                              {fixed(chance), chance}});
    };
    // A row at draw d shows sum d − 1. The strict bound keeps these rows short of the last sum, so
    // the final addRow never repeats one. For example, scored 99 gives sums 49 and then 99.
    for (int draw = RowStep; draw - 1 < scored; draw += RowStep)
        addRow(draw - 1);
    addRow(scored);
    return table;
}

void CumulativeChart::paintChart(QPainter& painter, const QRectF& area) const
{
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height();
    drawTitle(painter, area, QStringLiteral("4等以上の当たり数（累計）"));

    const int scored = static_cast<int>(narrowing_.size());
    // The lines and the band are indexed by the same k, so all four series must match in length.
    if (scored == 0 || whim_.size() != narrowing_.size() || bandLow_.size() != narrowing_.size() ||
        bandHigh_.size() != narrowing_.size())
        return;
    // The top covers the last sums of both lines, the band's last upper edge and at least 1, with
    // 5 % headroom.
    const double top =
        niceTop(std::max({static_cast<double>(narrowing_.back()), static_cast<double>(whim_.back()),
                          bandHigh_.back(), 1.0}) *
                1.05);
    const std::vector<LegendEntry> legend = {
        {QStringLiteral("データ絞込モード"), lineSwatch(NarrowingLine)},
        {QStringLiteral("気まぐれモード（1 通りの例）"), lineSwatch(WhimLine)},
        {QStringLiteral("でたらめに選んだ場合"), lineSwatch(Faint, Qt::DashLine, 1.5)},
        {QStringLiteral("データ絞込モードの組で偶然なら 95 % が収まる範囲"),
         filledSwatch(ChanceFill)},
    };
    const double left = metrics.horizontalAdvance(QStringLiteral("00000")) + line + 12;
    const double legendTall = legendHeight(metrics, legend, area.width() - left - 16);
    const QRectF plot =
        area.adjusted(left, line * 1.6 + 12, -16, -(line * 2 + 16 + legendTall + 8));
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    // x(0) is the origin before any scored draw, and x(scored) is the right edge.
    const auto x = [&](int k) {
        return plot.left() + static_cast<double>(k) / scored * plot.width();
    };
    const auto y = [&](double v) { return plot.bottom() - v / top * plot.height(); };

    // Where the sum falls at each draw in 95 % of fair histories; it ends on the headline's range.
    QPolygonF band;
    // The polygon starts at zero, runs along the upper edges left to right, and returns along the
    // lower edges.
    band << QPointF(x(0), y(0));
    for (int k = 1; k <= scored; ++k)
        band << QPointF(x(k), y(bandHigh_[static_cast<std::size_t>(k - 1)]));
    for (int k = scored; k >= 1; --k)
        band << QPointF(x(k), y(bandLow_[static_cast<std::size_t>(k - 1)]));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ChanceFill);
    painter.drawPolygon(band);
    painter.setBrush(Qt::NoBrush);
    drawValueAxis(painter, plot, top);

    // Draw numbers along the bottom: the first scored draw is draw 2.
    const double step = niceStep(scored + 1, 6);
    painter.setPen(Ink);
    for (double draw = step; draw <= scored + 1; draw += step) {
        const double px = x(static_cast<int>(draw) - 1);
        painter.drawLine(QPointF(px, plot.bottom()), QPointF(px, plot.bottom() + 3));
        painter.drawText(QRectF(px - line * 2, plot.bottom() + 3, line * 4, line),
                         Qt::AlignHCenter | Qt::AlignTop, QString::number(draw, 'f', 0));
    }
    drawAxisTitles(painter, area, plot, QStringLiteral("抽選回"), QStringLiteral("当せん数"));

    // Chance is a straight line from 0 to expectedEnd_ at the last draw, the same as the table's
    // chance column.
    painter.setPen(QPen(Faint, 1.5, Qt::DashLine));
    painter.drawLine(QPointF(x(0), y(0)), QPointF(x(scored), y(expectedEnd_)));

    const auto drawSeries = [&](const std::vector<int>& sums, QColor color) {
        QPolygonF path;
        path << QPointF(x(0), y(0));
        for (int k = 1; k <= scored; ++k)
            path << QPointF(x(k), y(sums[static_cast<std::size_t>(k - 1)]));
        painter.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(path);
    };
    // The narrowing line is drawn last so it lies on top where the two lines cross.
    drawSeries(whim_, WhimLine);
    drawSeries(narrowing_, NarrowingLine);

    drawLegend(painter, QPointF(plot.left(), plot.bottom() + line * 2 + 14), legend, plot.width());
}

void ExpectationChart::setFit(const stats::Fit& fit, const QStringList& labels,
                              const QString& title, const QString& axisTitle)
{
    fit_ = fit;
    labels_ = labels;
    title_ = title;
    axisTitle_ = axisTitle;
    // The placeholder depends only on whether the fit observed anything; the labels and titles are
    // kept either way.
    const int total = fit.observedTotal();
    setPlaceholder(total > 0 ? QString() : QStringLiteral("抽選データがありません"));
    setAccessibleName(title + QStringLiteral("のグラフ"));
    setAccessibleDescription(
        total > 0 ? QStringLiteral("%1ごとの実際の回数を棒で、公平な抽選での期待値を印で示します"
                                   "（全 %2 件）。")
                        .arg(axisTitle, QString::number(total))
                  : placeholder());
    // Repaints at once so the new bins show.
    update();
}

void ExpectationChart::clear(const QString& placeholder)
{
    // Clearing empties the bins but keeps the labels, titles and extra column.
    fit_ = {};
    setPlaceholder(placeholder);
    setAccessibleDescription(placeholder);
}

void ExpectationChart::setExtraColumn(const QString& header, const std::vector<ChartCell>& cells)
{
    extraHeader_ = header;
    extraCells_ = cells;
}

ChartTable ExpectationChart::table() const
{
    ChartTable table{{axisTitle_, QStringLiteral("回数"), QStringLiteral("期待値")}, {}};
    const bool extra = !extraHeader_.isEmpty();
    // The extra column is added only once setExtraColumn has given it a non-empty header.
    if (extra)
        table.headers << extraHeader_;
    if (!placeholder().isEmpty())
        return table;
    for (std::size_t i = 0; i < fit_.bins.size(); ++i) {
        const stats::FitBin& bin = fit_.bins[i];
        // The first cell's value is the bin's low edge, and its text is the matching label or
        // empty if labels_ is short.
        std::vector<ChartCell> row = {
            {labels_.value(static_cast<qsizetype>(i)), static_cast<double>(bin.low)},
            {QString::number(bin.observed), static_cast<double>(bin.observed)},
            {decimal(bin.expected), bin.expected}};
        if (extra)
            row.push_back(i < extraCells_.size() ? extraCells_[i] : ChartCell{});
        table.rows.push_back(std::move(row));
    }
    return table;
}

void ExpectationChart::paintChart(QPainter& painter, const QRectF& area) const
{
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height();
    drawTitle(painter, area, title_);
    if (fit_.bins.empty())
        return;

    const std::vector<LegendEntry> legend = {
        {QStringLiteral("実際の回数"), filledSwatch(InsideBar)},
        {QStringLiteral("公平な抽選での期待値"), lineSwatch(ExpectedLine, Qt::SolidLine, 3.0)},
    };
    const double left = metrics.horizontalAdvance(QStringLiteral("00000")) + line + 12;
    const double legendTall = legendHeight(metrics, legend, area.width() - left - 12);
    // Starting at 1 keeps the top above zero even when every bin is empty.
    double largest = 1.0;
    for (const stats::FitBin& bin : fit_.bins)
        largest = std::max({largest, static_cast<double>(bin.observed), bin.expected});
    const double top = niceTop(largest * 1.08);
    const QRectF plot =
        area.adjusted(left, line * 1.6 + 12, -12, -(line * 2 + 16 + legendTall + 8));
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    const auto y = [&](double v) { return plot.bottom() - v / top * plot.height(); };
    drawValueAxis(painter, plot, top);

    const int bins = static_cast<int>(fit_.bins.size());
    const double slot = plot.width() / bins;
    double labelWidth = 0.0;
    for (const QString& label : labels_)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(label) + 4);
    // Every label where they fit, else every other one, else the first of every five.
    const int every = labelWidth <= slot ? 1 : (labelWidth <= 2 * slot ? 2 : 5);
    for (int i = 0; i < bins; ++i) {
        const stats::FitBin& bin = fit_.bins[static_cast<std::size_t>(i)];
        const double centre = plot.left() + slot * (i + 0.5);
        painter.fillRect(QRectF(centre - slot * 0.35, y(bin.observed), slot * 0.7,
                                plot.bottom() - y(bin.observed)),
                         InsideBar);
        // The expected mark spans 0.9 of a slot against the bar's 0.7, so it stays visible beside
        // the bar.
        painter.setPen(QPen(ExpectedLine, 3.0, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(centre - slot * 0.45, y(bin.expected)),
                         QPointF(centre + slot * 0.45, y(bin.expected)));
        // Labels go on every every-th bin, starting with the first. Each one is centred on its bin
        // in a box every slots wide.
        if (i % every == 0) {
            painter.setPen(Ink);
            painter.drawText(
                QRectF(centre - slot * every / 2.0, plot.bottom() + 2, slot * every, line),
                Qt::AlignHCenter | Qt::AlignTop, labels_.value(i));
        }
    }
    // The bottom title is the same axis title that heads the table's first column.
    drawAxisTitles(painter, area, plot, axisTitle_, QStringLiteral("回数"));
    drawLegend(painter, QPointF(plot.left(), plot.bottom() + line * 2 + 14), legend, plot.width());
}

} // namespace ui
