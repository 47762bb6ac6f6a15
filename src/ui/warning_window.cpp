/*
 * Sets up the stale-history warning as a sizable window at a fixed place on screen, showing the
 * stale notice with its Windows line ends made single; OK accepts it.
 */
#include "warning_window.h"

#include "accessibility.h"
#include "look.h"
#include "predict/notices.h"
#include "shown_text.h"
#include "ui_warning_window.h"

namespace ui {

StaleWarningWindow::StaleWarningWindow(QWidget* parent)
    : NoCancelDialog(parent), form_(std::make_unique<Ui::StaleWarningWindow>())
{
    form_->setupUi(this);
    makeSizableWindow(this, size());
    placeOnScreenTwips(this, 3330, 5505);

    form_->messageLabel->setText(shownText(predict::staleNotice()));

    connect(form_->okButton, &QPushButton::clicked, this, &QDialog::accept);
    pressFocusedButtonOnEnter(this);
}

StaleWarningWindow::~StaleWarningWindow() = default;

} // namespace ui
