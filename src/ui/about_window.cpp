#include "about_window.h"

#include "ui_about_window.h"

#include "app_info.h"
#include "look.h"
#include "services/maker.h"

#include <QKeyEvent>
#include <QStringList>

namespace ui {

frmAbout::frmAbout(QWidget* parent) : QDialog(parent), form_(std::make_unique<Ui::frmAbout>())
{
    form_->setupUi(this);
    MakeFixedDialog(this, size());
    SetGreenBody(this);
    PlaceOnScreenTwips(this, 3135, 3420);

    SetDesignFont(this, 9.75);
    form_->picIcon->setPixmap(ProgramPicture());
    SetDesignFont(form_->lblTitle, 9.75, Underline);
    SetColors(form_->lblTitle, VbColor(colors::BrightGreen));
    SetDesignFont(form_->lblVersion, 9.75, Underline);
    SetColors(form_->lblVersion, VbColor(colors::White));
    SetDesignFont(form_->lblDescription, 9.75, Bold);
    SetColors(form_->lblDescription, VbColor(colors::Magenta));
    SetDesignFont(form_->Label1, 8.25, Italic | Underline);
    SetColors(form_->Label1, VbColor(colors::White));
    // Sized to its text about its designed centre: the substitute font sets it wider than the
    // designed box, and growing only to the right would push it out of the window.
    const QPoint centre = form_->Label1->geometry().center();
    form_->Label1->adjustSize();
    form_->Label1->move(centre.x() - form_->Label1->width() / 2, form_->Label1->y());
    // The wide white line goes below, so the grey one stays visible above it as an etched rule.
    new Line(this, QStringLiteral("Line1(0)"), 105, 2460, 5654, 2460, 2, Qt::SolidLine,
             VbColor(colors::White));
    new Line(this, QStringLiteral("Line1(1)"), 90, 2445, 5654, 2445, 1, Qt::SolidLine,
             VbColor(colors::Grey));
    SetDesignFont(form_->lblDisclaimer, 9.75, Bold);
    SetColors(form_->lblDisclaimer, VbColor(colors::Teal));
    SetDesignFont(form_->cmdOK, 9);
    connect(form_->cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    setWindowTitle(ApplicationTitle() + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));
    form_->lblVersion->setText(VersionText());
    form_->lblTitle->setText(ApplicationTitle());
    form_->lblDescription->setText(QStringLiteral("ミニロト　出目分析系大予想ソフトです。"));
    const QStringList notices{
        QStringLiteral("予想結果につきまして当方は一切責任を負いかねますので御了承下さい。"),
        QStringLiteral("ご不明な点等がありましたら下記のアドレスまでご連絡下さい。　") +
            services::SupportAddress(),
        QStringLiteral("当ソフトアップデート及び過去分析データの最新版につきましてはヘルプメ"
                       "ニュー内のダウンロードを御利用下さい。"),
    };
    form_->lblDisclaimer->setText(notices.join(QLatin1Char('\n')));
}

frmAbout::~frmAbout() = default;

void frmAbout::keyPressEvent(QKeyEvent* event)
{
    // OK is the cancel button too, so Esc presses it rather than rejecting.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        form_->cmdOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace ui
