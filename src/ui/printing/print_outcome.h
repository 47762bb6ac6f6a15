#pragma once
// What every window says when its printout does not reach a printer, and how sets are saved as a
// PDF.

#include <QString>

#include "services/window_printer.h"
#include "ui/printing/sets_document.h"

class QWidget;

namespace ui {

// Nothing when printed; otherwise a warning over `parent` naming what went wrong.
void tellPrintOutcome(QWidget* parent, services::PrintResult result);
// The warning that no printer was found, which points to PDFに保存 instead.
void tellNoPrinter(QWidget* parent);

// Asks where to save a PDF, offering `suggestedName` in the user's documents folder: the path,
// ending in .pdf, or empty when the user cancels.
QString askPdfPath(QWidget* parent, const QString& title, const QString& suggestedName);
// Writes `document` to `file` as a PDF; a warning over `parent` says why when it cannot.
void savePdfTelling(QWidget* parent, const SetsDocument& document, const QString& file);

} // namespace ui
