#include "ui/login/login_window.h"

#include "ui_login_window.h"

#include "formats/profile_file.h"
#include "services/data_locations.h"
#include "services/secret_store.h"
#include "ui/look/accessibility.h"
#include "ui/look/look.h"
#include "ui/widgets/message_box.h"

#include <QLabel>
#include <QPushButton>

namespace ui {

namespace {

const QString Section = QStringLiteral("USER");
const QString IdentifierKey = QStringLiteral("IDNM");
const QString PasswordKey = QStringLiteral("PSWD");

} // namespace

LoginWindow::LoginWindow(services::SecretStore& secrets, QWidget* parent)
    : QDialog(parent), form_(std::make_unique<Ui::LoginWindow>()), secrets_(secrets)
{
    form_->setupUi(this);
    // In reading order. The form creates the password box first, and Qt 6.4 keeps creation order
    // ahead of the form's tab-order list, so the order and the first focus are set here.
    setTabOrder(form_->userNameEdit, form_->passwordEdit);
    setTabOrder(form_->passwordEdit, form_->okButton);
    setTabOrder(form_->okButton, form_->cancelButton);
    form_->userNameEdit->setFocus();
    describeByItsTexts(this);
    scaleWithDesktopText(this);
    makeFixedDialog(this, size());
    centreOnScreen(this);

    connect(form_->userNameEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { form_->okButton->setEnabled(!text.isEmpty()); });
    connect(form_->okButton, &QPushButton::clicked, this, &LoginWindow::store);
    connect(form_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Only whether an identifier is stored matters here; the boxes stay empty either way. A file
    // that cannot be read is reported and counts as no registration; a save then tells again
    // why it cannot replace it.
    QByteArray contents;
    if (const formats::Result read = formats::readProfileFile(settingsPath(), contents); !read)
        showMessage(parent, read.reason, MessageButtons::Ok, MessageIcon::Warning);
    const QString identifier = formats::profileValue(contents, Section, IdentifierKey, QString());
    form_->registrationLabel->setText(
        identifier.isEmpty() ? QStringLiteral("未登録です。下記の項目を入力して下さい。この機能をご"
                                              "利用になられない場合は入力不要です。")
                             : QStringLiteral("登録済みです。修正する場合は再度入力して下さい。"));
}

LoginWindow::~LoginWindow() = default;

QString LoginWindow::settingsPath()
{
    return services::dataLocations().settingsFile;
}

void LoginWindow::store()
{
    // PSWD is emptied on every save, so a password kept in the clear by an earlier version goes;
    // one save for both, so a failure cannot leave a new identifier beside the old password.
    const formats::Result saved = formats::writeProfileStrings(
        settingsPath(), Section,
        {{IdentifierKey, form_->userNameEdit->text()}, {PasswordKey, QString()}});
    if (!saved) {
        // Stay open so the member can fix the folder and try again, or cancel.
        showMessage(this, QStringLiteral("設定ファイルを保存できませんでした。\r\n") + saved.reason,
                    MessageButtons::Ok, MessageIcon::Warning);
        return;
    }

    const QString password = form_->passwordEdit->text();
    if (password.isEmpty()) {
        // Nothing the member typed is at risk when this fails, and a desktop without a secret
        // store would otherwise warn at every identifier-only save.
        secrets_.remove();
    } else if (const formats::Result stored = secrets_.store(password); !stored) {
        showMessage(this,
                    QStringLiteral("パスワードを安全に保存できませんでした。\r\n") + stored.reason,
                    MessageButtons::Ok, MessageIcon::Warning);
    }
    accept();
}

} // namespace ui
