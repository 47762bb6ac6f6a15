#include "services/window_printer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <utility>

#include <cups/cups.h>

#include <algorithm>

namespace services {
namespace {

// The unit a QPicture records in: playing it back converts from here to the device's resolution.
constexpr double KPictureDpi = 96.0;

// Leaves the print library's last status at an error, so that only a job the print server takes
// can turn it back to success. A request without a body fails at once, without a connection.
void forgetLastPrintStatus()
{
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, nullptr, "/"));
}

// Qt hands the finished document to the print server while the painter ends, but drops the
// answer: a queue that refuses the job still ends "successfully". The answer stays behind as the
// print library's last status.
bool printServerTookTheJob()
{
    return cupsLastError() < IPP_STATUS_ERROR_BAD_REQUEST;
}

// The desktop styles paint button faces and arrows from cached bitmaps, which a page would carry
// as pictures. While a page is recorded its buttons are drawn by this style instead: plain faces
// and arrows as shapes; their text, and everything else, as the desktop style draws it.
class VectorButtonStyle final : public QProxyStyle
{
public:
    VectorButtonStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        switch (element) {
        case PE_PanelButtonCommand:
        case PE_PanelButtonBevel:
        case PE_PanelButtonTool:
            drawFace(*option, *painter);
            return;
        case PE_IndicatorArrowUp:
        case PE_IndicatorArrowDown:
        case PE_IndicatorArrowLeft:
        case PE_IndicatorArrowRight:
            drawArrow(element, *option, *painter);
            return;
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }

private:
    static void drawFace(const QStyleOption& option, QPainter& painter)
    {
        const bool pressed = option.state & (State_Sunken | State_On);
        painter.save();
        painter.setPen(option.palette.color(QPalette::Dark));
        painter.setBrush(option.palette.brush(pressed ? QPalette::Mid : QPalette::Button));
        painter.drawRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5));
        painter.restore();
    }

    static void drawArrow(PrimitiveElement element, const QStyleOption& option, QPainter& painter)
    {
        const QRectF box = option.rect;
        const double half = std::min(box.width(), box.height()) / 4.0;
        const QPointF c = box.center();
        QPolygonF arrow;
        switch (element) {
        case PE_IndicatorArrowUp:
            arrow << QPointF(c.x() - half, c.y() + half / 2)
                  << QPointF(c.x() + half, c.y() + half / 2) << QPointF(c.x(), c.y() - half / 2);
            break;
        case PE_IndicatorArrowDown:
            arrow << QPointF(c.x() - half, c.y() - half / 2)
                  << QPointF(c.x() + half, c.y() - half / 2) << QPointF(c.x(), c.y() + half / 2);
            break;
        case PE_IndicatorArrowLeft:
            arrow << QPointF(c.x() + half / 2, c.y() - half)
                  << QPointF(c.x() + half / 2, c.y() + half) << QPointF(c.x() - half / 2, c.y());
            break;
        default:
            arrow << QPointF(c.x() - half / 2, c.y() - half)
                  << QPointF(c.x() - half / 2, c.y() + half) << QPointF(c.x() + half / 2, c.y());
            break;
        }
        const QColor colour = option.palette.color(
            option.state & State_Enabled ? QPalette::Active : QPalette::Disabled,
            QPalette::ButtonText);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(arrow);
        painter.restore();
    }
};

// Recorded as drawing commands, the window prints sharp and small, not as a screen bitmap.
QPicture pictureOf(QWidget& window)
{
    VectorButtonStyle vectorStyle;
    QList<std::pair<QPointer<QAbstractButton>, QStyle*>> restyled;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        restyled.append(
            {button, button->testAttribute(Qt::WA_SetStyle) ? button->style() : nullptr});
        button->setStyle(&vectorStyle);
    }
    QPicture picture;
    window.render(&picture);
    for (const auto& [button, previous] : std::as_const(restyled))
        if (button)
            button->setStyle(previous);
    return picture;
}

void drawFitted(QPainter& painter, const QPicture& picture, const QSizeF& pageInches,
                const QSize& windowPixels)
{
    const double scale = fitScale(pageInches, windowPixels);
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, picture);
}

} // namespace

double fitScale(const QSizeF& pageInches, const QSize& windowPixels)
{
    if (windowPixels.isEmpty())
        return 1.0;
    return std::min(pageInches.width() * KPictureDpi / windowPixels.width(),
                    pageInches.height() * KPictureDpi / windowPixels.height());
}

bool DefaultPrinterAdapter::hasPrinter() const
{
    return !QPrinterInfo::defaultPrinter().isNull();
}

PrintResult DefaultPrinterAdapter::print(QWidget& window)
{
    // isValid() is not enough: an empty QPrinterInfo yields a PDF writer with no file to write.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return PrintResult::NoPrinter;

    const QPicture picture = pictureOf(window);

    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(window.windowTitle());
    QPainter painter;
    if (!painter.begin(&printer))
        return PrintResult::Failed;
    drawFitted(painter, picture, printer.pageRect(QPrinter::Inch).size(), window.size());
    forgetLastPrintStatus();
    if (!painter.end() || !printServerTookTheJob())
        return PrintResult::Failed;
    return PrintResult::Printed;
}

PrintResult DefaultPrinterAdapter::printPages(const QString& title, const PagePainter& paint)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return PrintResult::NoPrinter;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(title);
    forgetLastPrintStatus();
    if (!paint(printer) || !printServerTookTheJob())
        return PrintResult::Failed;
    return PrintResult::Printed;
}

} // namespace services
