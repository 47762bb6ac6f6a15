/*
 * Turns a print result into the warning the user sees, and asks for and writes PDF files of sets.
 * askPdfPath opens the save dialog in the folder remembered for PDF saving in the settings file.
 * It remembers the chosen folder once the user accepts.
 */
#include "ui/printing/print_outcome.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include "app/remembered_folders.h"
#include "services/data_locations.h"
#include "ui/widgets/message_box.h"

namespace ui {

void tellPrintOutcome(QWidget* parent, services::PrintResult result)
{
    switch (result) {
    // A successful print says nothing.
    case services::PrintResult::Printed:
        break;
    case services::PrintResult::NoPrinter:
        tellNoPrinter(parent);
        break;
    case services::PrintResult::Failed:
        showMessage(parent, QStringLiteral("印刷できませんでした。"), MessageButtons::Ok,
                    MessageIcon::Warning);
        break;
    }
}

void tellNoPrinter(QWidget* parent)
{
    showMessage(
        parent,
        QStringLiteral("プリンタが見つかりません。\r\n"
                       "「PDFに保存」でPDFにしておけば、あとでプリンタのある所で印刷できます。"),
        MessageButtons::Ok, MessageIcon::Warning);
}

QString askPdfPath(QWidget* parent, const QString& title, const QString& suggestedName)
{
    const QString settings = services::dataLocations().settingsFile;
    QFileDialog dialog(
        parent, title,
        QDir(app::startFolder(app::FolderPurpose::SavePdf, settings)).filePath(suggestedName),
        QStringLiteral("PDFファイル (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // Cancelling, or accepting with nothing selected, returns an empty string that callers must
    // check.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().constFirst();
    // The default suffix applies only to names without a suffix, so "sets.txt" is turned into
    // "sets.txt.pdf" here.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    // Remembered only after acceptance, so a cancelled dialog leaves the stored folder unchanged.
    app::rememberFolder(app::FolderPurpose::SavePdf, path, settings);
    return path;
}

void savePdfTelling(QWidget* parent, const SetsDocument& document, const QString& file)
{
    const formats::Result saved = saveSetsPdf(document, file);
    // The Result tests false on failure and carries the reason to show.
    if (!saved)
        showMessage(parent, saved.reason, MessageButtons::Ok, MessageIcon::Warning);
}

} // namespace ui
