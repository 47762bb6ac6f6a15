#pragma once
// A chart painted as a vector drawing, so it stays sharp at any screen scale, in a saved image and
// on paper. Subclasses paint the chart; until they have something to draw, a placeholder text
// stands in its place.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace ui {

// One figure of a chart's table: as shown, and the number it sorts by.
struct ChartCell
{
    QString text;
    double key = 0.0;
};

// The figures a chart draws, row by row, for reading them without seeing the chart.
struct ChartTable
{
    QStringList headers;
    std::vector<std::vector<ChartCell>> rows;
};

class ChartView : public QWidget
{
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);

    // The chart drawn afresh at `devicePixelRatio` times its size on screen.
    QImage renderImage(qreal devicePixelRatio = 2.0) const;

    // Empty while the placeholder stands in the chart's place.
    virtual ChartTable table() const = 0;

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

} // namespace ui
