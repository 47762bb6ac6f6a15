#include "login_window.h"

#include "ui_login_window.h"

#include "look.h"
#include "message_box.h"
#include "services/data_locations.h"
#include "services/profile_file.h"
#include "services/secret_store.h"

#include <QLabel>
#include <QPushButton>

namespace ui {

namespace {

const QString Section = QStringLiteral("USER");
const QString IdentifierKey = QStringLiteral("IDNM");
const QString PasswordKey = QStringLiteral("PSWD");

void AddCaptionLabel(QWidget* parent, int index, const QString& text, QRect twips)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lblLabels(%1)").arg(index));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(label, twips.x(), twips.y(), twips.width(), twips.height());
}

} // namespace

frmLogin::frmLogin(services::SecretStore& secrets, QWidget* parent)
    : QDialog(parent), form_(std::make_unique<Ui::frmLogin>()), secrets_(secrets)
{
    // The form creates its widgets in tab order, so the focus starts in the password box; under
    // Qt 6.4 the form's tab-order list alone left the identifier box, created first, in front.
    form_->setupUi(this);
    MakeFixedDialog(this, size());
    SetGreenBody(this);
    CentreOnScreen(this);

    SetBorderedColors(form_->Label2, VbColor(colors::Red), VbColor(colors::Silver));
    // Qt indents the text of a framed label; the longer status text needs all three lines.
    form_->Label2->setIndent(0);

    AddCaptionLabel(this, 0, QStringLiteral("ID番号"), QRect(135, 1695, 1080, 270));
    AddCaptionLabel(this, 1, QStringLiteral("ﾊﾟｽﾜｰﾄﾞ"), QRect(120, 2085, 1080, 270));

    // Qt masks with a bullet by default; members know this box by its asterisks.
    form_->txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));

    connect(form_->txtUserName, &QLineEdit::textChanged, this,
            [this](const QString& text) { form_->cmdOK->setEnabled(!text.isEmpty()); });
    connect(form_->cmdOK, &QPushButton::clicked, this, &frmLogin::Store);
    connect(form_->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Only whether an identifier is stored matters here; the boxes stay empty either way.
    const QString identifier =
        services::ReadProfileString(SettingsPath(), Section, IdentifierKey, QString());
    form_->Label2->setText(
        identifier.isEmpty() ? QStringLiteral("未登録です。下記の項目を入力して下さい。この機能をご"
                                              "利用になられない場合は入力不要です。")
                             : QStringLiteral("登録済みです。修正する場合は再度入力して下さい。"));
}

frmLogin::~frmLogin() = default;

QString frmLogin::SettingsPath()
{
    return services::dataLocations().settingsFile;
}

void frmLogin::Store()
{
    const QString path = SettingsPath();
    // PSWD is emptied on every save, so a password kept in the clear by an earlier version goes.
    for (const auto& [key, value] : {std::pair{IdentifierKey, form_->txtUserName->text()},
                                     std::pair{PasswordKey, QString()}}) {
        if (!services::WriteProfileString(path, Section, key, value)) {
            // Stay open so the member can fix the folder and try again, or cancel.
            ShowMessage(this, QStringLiteral("設定ファイルを保存できませんでした。\r\n") + path,
                        MessageButtons::Ok, MessageIcon::Warning);
            return;
        }
    }

    const QString password = form_->txtPassword->text();
    if (password.isEmpty()) {
        // Nothing the member typed is at risk when this fails, and a desktop without a secret
        // store would otherwise warn at every identifier-only save.
        secrets_.Remove();
    } else if (const services::ServiceResult stored = secrets_.Store(password); !stored) {
        ShowMessage(this,
                    QStringLiteral("パスワードを安全に保存できませんでした。\r\n") + stored.reason,
                    MessageButtons::Ok, MessageIcon::Warning);
    }
    accept();
}

} // namespace ui
