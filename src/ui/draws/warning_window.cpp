/*
 * Builds the warning from its form, sized to desktop text and placed at a fixed position in twips,
 * with the stale notice in its label and an OK button that accepts the dialog.
 */
#include "ui/draws/warning_window.h"

#include "predict/notices.h"
#include "ui/look/accessibility.h"
#include "ui/look/look.h"
#include "ui/look/shown_text.h"
#include "ui_warning_window.h"

namespace ui {

StaleWarningWindow::StaleWarningWindow(QWidget* parent)
    : EscapeClosesDialog(parent), form_(std::make_unique<Ui::StaleWarningWindow>())
{
    form_->setupUi(this);
    scaleWithDesktopText(this);
    // size() is read after scaling, so the window keeps the scaled form size as its starting
    // client size.
    makeSizableWindow(this, size());
    placeOnScreenTwips(this, 3330, 5505);

    form_->messageLabel->setText(shownText(predict::staleNotice()));

    connect(form_->okButton, &QPushButton::clicked, this, &QDialog::accept);
    pressFocusedButtonOnEnter(this);
    describeByItsTexts(this);
}

StaleWarningWindow::~StaleWarningWindow() = default;

} // namespace ui
