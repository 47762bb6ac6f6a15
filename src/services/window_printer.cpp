#include "services/window_printer.h"

#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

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

} // namespace

double fitScale(const QSizeF& pageInches, const QSize& windowPixels)
{
    if (windowPixels.isEmpty())
        return 1.0;
    return std::min(pageInches.width() * KPictureDpi / windowPixels.width(),
                    pageInches.height() * KPictureDpi / windowPixels.height());
}

PrintResult DefaultPrinterAdapter::print(QWidget& window)
{
    // isValid() is not enough: an empty QPrinterInfo yields a PDF writer with no file to write.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return PrintResult::NoPrinter;

    // Recorded as drawing commands, the window prints sharp and small, not as a screen bitmap.
    QPicture picture;
    window.render(&picture);

    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(window.windowTitle());
    QPainter painter;
    if (!painter.begin(&printer))
        return PrintResult::Failed;
    const QRectF page = printer.pageRect(QPrinter::Inch);
    const double scale = fitScale(page.size(), window.size());
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, picture);
    forgetLastPrintStatus();
    if (!painter.end() || !printServerTookTheJob())
        return PrintResult::Failed;
    return PrintResult::Printed;
}

} // namespace services
