#pragma once
// The analysis window's charts: the counts against chance, the pairs as a heat map, and the wins
// of both methods draw by draw.

#include <QString>

#include <array>
#include <vector>

#include "stats/belief_figures.h"
#include "stats/fair_replays.h"
#include "stats/number_figures.h"
#include "stats/pair_figures.h"
#include "ui/widgets/chart_view.h"

namespace ui {

// The 31 counts as bars over the band that chance gives; bars outside the band stand out.
class CountChart : public ChartView
{
    Q_OBJECT
public:
    using ChartView::ChartView;

    void setCounts(const std::array<int, game::NumberCount>& counts, const stats::ChanceBand& band,
                   const QString& title);
    ChartTable table() const override;

protected:
    void paintChart(QPainter& painter, const QRectF& area) const override;

private:
    std::array<int, game::NumberCount> counts_{};
    stats::ChanceBand band_;
    QString title_;
};

// Pair counts as a 31 × 31 grid of colours, on a scale symmetric around the expected count, with
// the range a fair history keeps all its pairs in marked beside the scale.
class PairHeatMap : public ChartView
{
    Q_OBJECT
public:
    using ChartView::ChartView;

    void setPairs(const stats::PairFigures& figures, const std::vector<stats::Pair>& marked);
    // All 465 pairs, in order of their numbers.
    ChartTable table() const override;

protected:
    void paintChart(QPainter& painter, const QRectF& area) const override;
    bool event(QEvent* event) override;

private:
    QRectF gridArea(const QRectF& area) const;

    stats::PairTable counts_{};
    double expected_ = 0.0;
    double halfSpan_ = 1.0; // the scale runs from expected - halfSpan to expected + halfSpan
    int fairLow_ = 0;
    int fairHigh_ = 0;
    std::vector<stats::Pair> marked_;
};

// Sets winning 4等 or better, summed draw by draw, for each method against what random sets win.
// Whim's line is one run of its random sets, an example, and says so.
class CumulativeChart : public ChartView
{
    Q_OBJECT
public:
    using ChartView::ChartView;

    // [i] is the sum after draw i + 2; the band and the expected end come from `spread`, data
    // narrowing's own sets met by fair draws. Whim's expected sum is the same: every set wins
    // with the same chance, whatever the sets share.
    void setSeries(const std::vector<int>& narrowing, const std::vector<int>& whim,
                   const stats::FairSpread& spread);
    void clear(const QString& placeholder);
    // The sums every 50 draws and at the last one.
    ChartTable table() const override;

protected:
    void paintChart(QPainter& painter, const QRectF& area) const override;

private:
    std::vector<int> narrowing_;
    std::vector<int> whim_;
    std::vector<double> bandLow_;
    std::vector<double> bandHigh_;
    double expectedEnd_ = 0.0;
};

// A histogram beside its exact expectation under fair draws: a bar for each bin's count and a mark
// at what fair draws give.
class ExpectationChart : public ChartView
{
    Q_OBJECT
public:
    using ChartView::ChartView;

    // `labels` name the bins along the bottom, whose title is `axisTitle`.
    void setFit(const stats::Fit& fit, const QStringList& labels, const QString& title,
                const QString& axisTitle);
    // The placeholder stands in the chart's place.
    void clear(const QString& placeholder);
    // A further column for the table, one cell a bin.
    void setExtraColumn(const QString& header, const std::vector<ChartCell>& cells);
    ChartTable table() const override;

protected:
    void paintChart(QPainter& painter, const QRectF& area) const override;

private:
    stats::Fit fit_;
    QStringList labels_;
    QString title_;
    QString axisTitle_;
    QString extraHeader_;
    std::vector<ChartCell> extraCells_;
};

} // namespace ui
