#pragma once

#include <QDialog>

namespace ui {

// A window with no cancel button whose Esc does what its close box does: closes it, through
// closeEvent, rather than rejecting it as a plain dialog would.
class EscapeClosesDialog : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ui
