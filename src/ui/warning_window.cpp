#include "warning_window.h"

#include "look.h"
#include "predict/notices.h"
#include "shown_text.h"
#include "ui_warning_window.h"

namespace ui {

Form3::Form3(QWidget* parent) : NoCancelDialog(parent), form_(std::make_unique<Ui::Form3>())
{
    form_->setupUi(this);
    MakeSizableWindow(this, QSize(Twips(3765), Twips(1650)));
    PlaceOnScreenTwips(this, 3330, 5505);
    SetGreenBody(this);

    SetBorderedColors(form_->Label1, VbColor(colors::Red), VbColor(colors::White));
    SetDesignFont(form_->Label1, 9, Bold);
    form_->Label1->setText(ShownText(predict::StaleNotice()));

    connect(form_->Command1, &QPushButton::clicked, this, &QDialog::accept);
}

Form3::~Form3() = default;

} // namespace ui
