/*
 * Paints a Line with the pen its properties describe; each setter asks for a repaint.
 */
#include "ui/widgets/line.h"

#include <QPainter>

#include "ui/look/accessibility.h"

namespace ui {

Line::Line(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hideFromAccessibility(this); // a screen reader has nothing to say about a drawn line
}

void Line::setPenWidth(int width)
{
    penWidth_ = width;
    update();
}

void Line::setPenStyle(Qt::PenStyle style)
{
    penStyle_ = style;
    update();
}

void Line::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void Line::paintEvent(QPaintEvent*)
{
    // Both ends sit penWidth_ in from the edges: a pen of 3 in a 100×9 box draws from (3,3) to
    // (96,3).
    const int margin = penWidth_;
    const QPoint from(margin, margin);
    // A box at least as wide as it is tall gets a horizontal line; a taller box gets a vertical
    // one.
    const QPoint to = width() >= height() ? QPoint(width() - 1 - margin, margin)
                                          : QPoint(margin, height() - 1 - margin);
    QPainter painter(this);
    QPen pen(color_, penWidth_, penStyle_);
    // FlatCap stops the stroke at its end points instead of running half a pen width past them.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(from, to);
}

} // namespace ui
