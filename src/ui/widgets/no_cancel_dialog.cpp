/*
 * Swallows the Cancel key sequence, so Esc leaves the dialog open; every other key reaches
 * QDialog.
 */
#include "ui/widgets/no_cancel_dialog.h"

#include <QKeyEvent>

namespace ui {

void NoCancelDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace ui
