#pragma once
// The analysis window's charts, painted as vector drawings so they stay sharp at any screen
// scale, in a saved image and on paper.

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

#include "stats/number_figures.h"
#include "stats/pair_figures.h"

namespace ui {

class ChartView : public QWidget
{
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);

    // The chart drawn afresh at `devicePixelRatio` times its size on screen.
    QImage renderImage(qreal devicePixelRatio = 2.0) const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void paintChart(QPainter& painter, const QRectF& area) const = 0;

    // Shown in place of the chart while there is nothing to draw.
    void setPlaceholder(const QString& text);
    const QString& placeholder() const { return placeholder_; }

private:
    void paintAll(QPainter& painter) const;

    QString placeholder_;
};

// The 31 counts as bars over the band that chance gives; bars outside the band stand out.
class CountChart : public ChartView
{
    Q_OBJECT
public:
    using ChartView::ChartView;

    void setCounts(const std::array<int, game::NumberCount>& counts, const stats::ChanceBand& band,
                   const QString& title);
    // Numbers whose bar leaves the band, for the table and tests.
    std::vector<int> numbersOutside() const;

protected:
    void paintChart(QPainter& painter, const QRectF& area) const override;

private:
    std::array<int, game::NumberCount> counts_{};
    stats::ChanceBand band_;
    QString title_;
};

// Pair counts relative to what chance gives, as a 31 × 31 grid of colours.
class PairHeatMap : public ChartView
{
    Q_OBJECT
public:
    using ChartView::ChartView;

    void setPairs(const stats::PairTable& counts, double expected,
                  const std::vector<stats::Pair>& marked);

protected:
    void paintChart(QPainter& painter, const QRectF& area) const override;
    bool event(QEvent* event) override;

private:
    QRectF gridArea(const QRectF& area) const;

    stats::PairTable counts_{};
    double expected_ = 0.0;
    std::vector<stats::Pair> marked_;
};

// Sets winning 4等 or better, summed draw by draw, for each method against what random sets win.
class CumulativeChart : public ChartView
{
    Q_OBJECT
public:
    using ChartView::ChartView;

    // [i] is the sum after draw i + 2; `chancePerDraw` is the expected wins of one draw's sets.
    void setSeries(const std::vector<int>& narrowing, const std::vector<int>& whim,
                   double chancePerDraw, double chancePerSet, int setsPerDraw);
    void clear(const QString& placeholder);

protected:
    void paintChart(QPainter& painter, const QRectF& area) const override;

private:
    std::vector<int> narrowing_;
    std::vector<int> whim_;
    double chancePerDraw_ = 0.0;
    double chancePerSet_ = 0.0;
    int setsPerDraw_ = 0;
};

} // namespace ui
