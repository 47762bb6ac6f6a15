#include "ui/widgets/chart_view.h"

#include <QPainter>

namespace ui {

namespace {

// White paper and grey words whatever the desktop's theme: a saved image or a printed page must
// read the same. The grey stands out 7:1 from the paper, as readable as high contrast asks.
const QColor Paper(Qt::white);
const QColor PlaceholderInk(0x59, 0x59, 0x59);

} // namespace

ChartView::ChartView(QWidget* parent)
    : QWidget(parent), placeholder_(QStringLiteral("抽選データがありません"))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize ChartView::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.height() * 24, metrics.height() * 14};
}

QSize ChartView::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.height() * 36, metrics.height() * 22};
}

QImage ChartView::renderImage(qreal devicePixelRatio) const
{
    QImage image(size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Paper);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    paintAll(painter);
    return image;
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    paintAll(painter);
}

void ChartView::setPlaceholder(const QString& text)
{
    placeholder_ = text;
    update();
}

void ChartView::paintAll(QPainter& painter) const
{
    const QRectF area = rect();
    painter.fillRect(area, Paper);
    if (!placeholder_.isEmpty()) {
        painter.setPen(PlaceholderInk);
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, placeholder_);
        return;
    }
    paintChart(painter, area);
}

} // namespace ui
