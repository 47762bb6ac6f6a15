#include "warning_window.h"

#include "look.h"
#include "predict/notices.h"
#include "shown_text.h"
#include "ui_warning_window.h"

namespace ui {

StaleWarningWindow::StaleWarningWindow(QWidget* parent) : NoCancelDialog(parent), form_(std::make_unique<Ui::StaleWarningWindow>())
{
    form_->setupUi(this);
    MakeSizableWindow(this, QSize(Twips(3765), Twips(1650)));
    PlaceOnScreenTwips(this, 3330, 5505);
    SetGreenBody(this);

    SetBorderedColors(form_->messageLabel, VbColor(colors::Red), VbColor(colors::White));
    SetDesignFont(form_->messageLabel, 9, Bold);
    form_->messageLabel->setText(ShownText(predict::StaleNotice()));

    connect(form_->okButton, &QPushButton::clicked, this, &QDialog::accept);
}

StaleWarningWindow::~StaleWarningWindow() = default;

} // namespace ui
