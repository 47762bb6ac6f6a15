#pragma once

#include <QDialog>

namespace ui {

// A window with no cancel button: Esc leaves it open, where a plain dialog would close.
class NoCancelDialog : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ui
