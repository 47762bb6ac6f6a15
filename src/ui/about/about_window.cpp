#include "ui/about/about_window.h"

#include "ui_about_window.h"

#include "services/maker.h"
#include "ui/look/accessibility.h"
#include "ui/look/app_info.h"
#include "ui/look/look.h"

#include <QKeyEvent>
#include <QStringList>

namespace ui {

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent), form_(std::make_unique<Ui::AboutWindow>())
{
    form_->setupUi(this);
    scaleWithDesktopText(this);
    makeFixedDialog(this, size());
    placeOnScreenTwips(this, 3135, 3420);

    form_->iconLabel->setPixmap(programPicture());
    form_->iconLabel->setAccessibleName(applicationTitle() + QStringLiteral("のアイコン"));
    // Sized to its text about its designed centre: the substitute font sets it wider than the
    // designed box, and growing only to the right would push it out of the window. The form's
    // style sheet gives the label its font when the window is polished, so that comes first.
    ensurePolished();
    const QPoint centre = form_->producerLabel->geometry().center();
    form_->producerLabel->adjustSize();
    form_->producerLabel->move(centre.x() - form_->producerLabel->width() / 2,
                               form_->producerLabel->y());
    connect(form_->okButton, &QPushButton::clicked, this, &QDialog::accept);

    setWindowTitle(applicationTitle() + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));
    form_->versionLabel->setText(versionText());
    form_->titleLabel->setText(applicationTitle());
    form_->descriptionLabel->setText(QStringLiteral("ミニロト　出目分析系大予想ソフトです。"));
    const QStringList notices{
        QStringLiteral("予想結果につきまして当方は一切責任を負いかねますので御了承下さい。"),
        QStringLiteral("ご不明な点等がありましたら下記のアドレスまでご連絡下さい。　") +
            services::supportAddress(),
        QStringLiteral("当ソフトアップデート及び過去分析データの最新版につきましてはヘルプメ"
                       "ニュー内のダウンロードを御利用下さい。"),
    };
    form_->disclaimerLabel->setText(notices.join(QLatin1Char('\n')));
    describeByItsTexts(this);
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    // OK is the cancel button too, so Esc presses it rather than rejecting.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        form_->okButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace ui
