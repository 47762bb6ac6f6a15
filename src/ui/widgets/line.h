#pragma once
// A solid or dotted horizontal or vertical line, drawn along the middle of its box. The box keeps
// a margin of the pen's width on every side, so a wide pen is not clipped at the ends.

#include <QColor>
#include <QWidget>

namespace ui {

class Line : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int penWidth READ penWidth WRITE setPenWidth)
    Q_PROPERTY(Qt::PenStyle penStyle READ penStyle WRITE setPenStyle)
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit Line(QWidget* parent = nullptr);

    int penWidth() const { return penWidth_; }
    void setPenWidth(int width);
    Qt::PenStyle penStyle() const { return penStyle_; }
    void setPenStyle(Qt::PenStyle style);
    QColor color() const { return color_; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int penWidth_ = 1;
    Qt::PenStyle penStyle_ = Qt::SolidLine;
    QColor color_ = Qt::black;
};

} // namespace ui
