#pragma once
// Printing a window as it is shown, on the default printer, without a printer dialog.

#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace services {

enum class PrintResult { Printed, NoPrinter, Failed };

class WindowPrinter
{
public:
    virtual ~WindowPrinter() = default;
    // Whether there is a default printer to print on, so a window can say so before it asks.
    virtual bool hasPrinter() const = 0;
    virtual PrintResult print(QWidget& window) = 0;
    // Pages that `paint` lays out itself, as many as it starts; it returns false when it could
    // not paint. `title` names the job.
    using PagePainter = std::function<bool(QPagedPaintDevice& device)>;
    virtual PrintResult printPages(const QString& title, const PagePainter& paint) = 0;
};

// Draws the window as vector graphics, as large as fits the printable page with its proportions
// kept.
class DefaultPrinterAdapter final : public WindowPrinter
{
public:
    bool hasPrinter() const override;
    PrintResult print(QWidget& window) override;
    PrintResult printPages(const QString& title, const PagePainter& paint) override;
};

// The factor that fits a window of `windowPixels` (at 96 dpi) into a page of `pageInches`.
double fitScale(const QSizeF& pageInches, const QSize& windowPixels);

} // namespace services
