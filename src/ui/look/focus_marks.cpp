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
#include <QToolButton>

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

// A checkable tool button that is on, as a number chosen on a board of them: the style's sunken
// face barely differs from a raised one, so the chosen button turns its colours over.
bool isChosenButton(const QStyleOption* option, const QWidget* widget)
{
    const auto* button = qobject_cast<const QToolButton*>(widget);
    return button && button->isCheckable() && (option->state & QStyle::State_On);
}

QStyleOptionToolButton turnedOver(const QStyleOptionToolButton& option)
{
    QStyleOptionToolButton turned = option;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        turned.palette.setColor(group, QPalette::Button,
                                option.palette.color(group, QPalette::ButtonText));
        turned.palette.setColor(group, QPalette::ButtonText,
                                option.palette.color(group, QPalette::Button));
    }
    return turned;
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

QColor readableOn(const QColor& wanted, const QList<QColor>& backgrounds, double ratio)
{
    const auto lowest = [&backgrounds](const QColor& colour) {
        double worst = 21;
        for (const QColor& background : backgrounds)
            worst = std::min(worst, contrastRatio(colour, background));
        return worst;
    };
    double darkness = 0;
    for (const QColor& background : backgrounds)
        darkness += relativeLuminance(background) < 0.179 ? 1 : -1;
    const QColor toward = darkness > 0 ? QColor(Qt::white) : QColor(Qt::black);
    const QColor from = wanted.toRgb();
    constexpr int Steps = 20;
    for (int step = 0; step < Steps; ++step) {
        const double share = double(step) / Steps;
        const auto mix = [share](double a, double b) { return a + (b - a) * share; };
        const QColor mixed = QColor::fromRgbF(float(mix(from.redF(), toward.redF())),
                                              float(mix(from.greenF(), toward.greenF())),
                                              float(mix(from.blueF(), toward.blueF())));
        if (lowest(mixed) >= ratio)
            return mixed;
    }
    return toward;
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
    // A tab's own focus mark is drawn by the style beneath, thin and in its highlight colour.
    if (element == CE_TabBarTabLabel && (option->state & State_HasFocus)) {
        const int inset = 1 + pixelMetric(PM_DefaultFrameWidth, option, widget);
        drawMark(painter, option->rect.adjusted(inset, inset, -inset, -inset),
                 focusMarkColor({option->palette.color(QPalette::Window),
                                 option->palette.color(QPalette::Button)}));
    }
    // Some styles show a push button's focus only in the colour of its border.
    if (element == CE_PushButton && (option->state & State_HasFocus))
        drawMark(painter, subElementRect(SE_PushButtonFocusRect, option, widget),
                 focusMarkColor({option->palette.color(QPalette::Button)}));
}

void FocusMarkStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const
{
    const auto* toolButton = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (control == CC_ToolButton && toolButton && isChosenButton(option, widget)) {
        const QStyleOptionToolButton turned = turnedOver(*toolButton);
        QProxyStyle::drawComplexControl(control, &turned, painter, widget);
        return;
    }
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
