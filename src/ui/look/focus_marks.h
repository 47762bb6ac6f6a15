#pragma once
// Focus marks that show on the green body. The desktop style marks focus with a thin line in its
// highlight colour, which nearly vanishes on green; this style draws every mark two pixels wide in
// white or black, whichever stands out more against what the mark touches.

#include <QColor>
#include <QList>
#include <QProxyStyle>

namespace ui {

// A colour's relative luminance, from 0 (black) to 1 (white), as the web's accessibility
// guidelines define it.
double relativeLuminance(const QColor& color);
// The contrast ratio of two colours, from 1 (the same) to 21 (black on white), as the web's
// accessibility guidelines define it; a focus mark needs at least 3.
double contrastRatio(const QColor& a, const QColor& b);

// `wanted` where it reads at `ratio` against each of `backgrounds`; else the least mix of it with
// white (on dark backgrounds) or black that does, so the hue the colour carries survives a dark or
// a high-contrast palette.
QColor readableOn(const QColor& wanted, const QList<QColor>& backgrounds, double ratio = 4.5);

// White or black: the one whose lowest contrast against the colours in `touching` is higher.
QColor focusMarkColor(const QList<QColor>& touching);

class FocusMarkStyle : public QProxyStyle
{
    Q_OBJECT
public:
    static constexpr int MarkWidth = 2;

    // Takes `base` over; without one, the desktop's style.
    explicit FocusMarkStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// Puts FocusMarkStyle over the application's style, once. Call after QApplication exists.
void installFocusMarks();

} // namespace ui
