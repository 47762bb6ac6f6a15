/*
 * Turns the Cancel key sequence into close(), which goes through closeEvent. Every other key gets
 * QDialog's handling.
 */
#include "ui/widgets/escape_closes_dialog.h"

#include <QKeyEvent>

namespace ui {

void EscapeClosesDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace ui
