#include "ui/printing/print_outcome.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include "ui/widgets/message_box.h"

namespace ui {

void tellPrintOutcome(QWidget* parent, services::PrintResult result)
{
    switch (result) {
    case services::PrintResult::Printed:
        break;
    case services::PrintResult::NoPrinter:
        showMessage(parent, QStringLiteral("プリンタが見つかりません。"), MessageButtons::Ok,
                    MessageIcon::Warning);
        break;
    case services::PrintResult::Failed:
        showMessage(parent, QStringLiteral("印刷できませんでした。"), MessageButtons::Ok,
                    MessageIcon::Warning);
        break;
    }
}

QString askPdfPath(QWidget* parent, const QString& title, const QString& suggestedName)
{
    QFileDialog dialog(parent, title,
                       QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                           .filePath(suggestedName),
                       QStringLiteral("PDF ファイル (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().constFirst();
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    return path;
}

void savePdfTelling(QWidget* parent, const SetsDocument& document, const QString& file)
{
    const formats::Result saved = saveSetsPdf(document, file);
    if (!saved)
        showMessage(parent, QStringLiteral("PDFに保存できませんでした。\r\n%1").arg(saved.reason),
                    MessageButtons::Ok, MessageIcon::Warning);
}

} // namespace ui
