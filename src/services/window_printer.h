#pragma once
// Printing a window as it is shown, on the default printer, without a printer dialog.

#include <QSize>
#include <QSizeF>

class QWidget;

namespace services {

enum class PrintResult { Printed, NoPrinter, Failed };

class WindowPrinter
{
public:
    virtual ~WindowPrinter() = default;
    virtual PrintResult print(QWidget& window) = 0;
};

// Draws the window as vector graphics, as large as fits the printable page with its proportions
// kept.
class DefaultPrinterAdapter final : public WindowPrinter
{
public:
    PrintResult print(QWidget& window) override;
};

// The factor that fits a window of `windowPixels` (at 96 dpi) into a page of `pageInches`.
double fitScale(const QSizeF& pageInches, const QSize& windowPixels);

} // namespace services
