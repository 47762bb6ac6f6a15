#include "ui/look/focus_marks.h"

#include "ui/look/high_contrast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFocusFrame>
#include <QPainter>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Four bars inside `box`, so the mark never spills over the neighbouring widgets.
void drawMark(QPainter* painter, const QRect& box, const QColor& color)
{
    const int w = FocusMarkStyle::MarkWidth;
    painter->save();
    painter->fillRect(QRect(box.left(), box.top(), box.width(), w), color);
    painter->fillRect(QRect(box.left(), box.bottom() + 1 - w, box.width(), w), color);
    painter->fillRect(QRect(box.left(), box.top(), w, box.height()), color);
    painter->fillRect(QRect(box.right() + 1 - w, box.top(), w, box.height()), color);
    painter->restore();
}

// What a focus rectangle is drawn over: an item's own background where the view says it, a push
// button's face, or the window behind a check box's or option button's text.
QColor behindFocusRect(const QStyleOption* option, const QWidget* widget)
{
    if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
        focus && focus->backgroundColor.isValid())
        return focus->backgroundColor;
    const bool onFace = qobject_cast<const QAbstractButton*>(widget) &&
                        !qobject_cast<const QCheckBox*>(widget) &&
                        !qobject_cast<const QRadioButton*>(widget);
    return option->palette.color(onFace ? QPalette::Button : QPalette::Window);
}

// In the high-contrast look a control's edge is drawn too, one pixel in white or black: the
// desktop style shades edges from the background, which leaves none on black.
void drawEdge(QPainter* painter, const QStyleOption* option, bool round)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, round);
    painter->setPen(QPen(focusMarkColor({option->palette.color(QPalette::Window),
                                         option->palette.color(QPalette::Base),
                                         option->palette.color(QPalette::Button)}),
                         1));
    painter->setBrush(Qt::NoBrush);
    const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (round)
        painter->drawEllipse(box);
    else
        painter->drawRect(box);
    painter->restore();
}

bool hasEdgeInHighContrast(QStyle::PrimitiveElement element)
{
    switch (element) {
    case QStyle::PE_IndicatorCheckBox:
    case QStyle::PE_IndicatorRadioButton:
    case QStyle::PE_PanelButtonCommand:
    case QStyle::PE_FrameLineEdit:
        return true;
    default:
        return false;
    }
}

} // namespace

double relativeLuminance(const QColor& color)
{
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor focusMarkColor(const QList<QColor>& touching)
{
    const auto worst = [&touching](const QColor& mark) {
        double lowest = 21;
        for (const QColor& colour : touching)
            lowest = std::min(lowest, contrastRatio(mark, colour));
        return lowest;
    };
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    return worst(white) >= worst(black) ? white : black;
}

FocusMarkStyle::FocusMarkStyle(QStyle* base) : QProxyStyle(base) {}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    case PE_FrameFocusRect:
        drawMark(painter, option->rect, focusMarkColor({behindFocusRect(option, widget)}));
        return;
    case PE_PanelLineEdit: {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        // An unframed edit is part of another control, which marks the focus itself.
        if (frame && frame->lineWidth > 0 && (option->state & State_HasFocus))
            drawMark(painter, option->rect,
                     focusMarkColor({option->palette.color(QPalette::Window),
                                     option->palette.color(QPalette::Base)}));
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (highContrast() && hasEdgeInHighContrast(element))
            drawEdge(painter, option, element == PE_IndicatorRadioButton);
    }
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const
{
    // A focus frame stands around a widget that has no room for a mark of its own.
    if (element == CE_FocusFrame) {
        drawMark(painter, option->rect,
                 focusMarkColor({option->palette.color(QPalette::Window),
                                 option->palette.color(QPalette::Button)}));
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    // Some styles show a push button's focus only in the colour of its border.
    if (element == CE_PushButton && (option->state & State_HasFocus))
        drawMark(painter, subElementRect(SE_PushButtonFocusRect, option, widget),
                 focusMarkColor({option->palette.color(QPalette::Button)}));
}

void FocusMarkStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (highContrast() && (control == CC_ComboBox || control == CC_SpinBox))
        drawEdge(painter, option, false);
    if (control == CC_ComboBox && (option->state & State_HasFocus))
        drawMark(painter, option->rect,
                 focusMarkColor({option->palette.color(QPalette::Window),
                                 option->palette.color(QPalette::Button)}));
}

int FocusMarkStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                const QWidget* widget) const
{
    // Only a focus frame's own outset: item views take their text margins from the same metric.
    const bool frameOutset = metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin;
    if (frameOutset && qobject_cast<const QFocusFrame*>(widget))
        return MarkWidth;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void installFocusMarks()
{
    if (qobject_cast<FocusMarkStyle*>(QApplication::style()))
        return;
    // The same style the desktop or the command line chose, under the marks.
    QApplication::setStyle(
        new FocusMarkStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace ui
