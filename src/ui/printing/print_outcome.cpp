#include "ui/printing/print_outcome.h"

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

} // namespace ui
