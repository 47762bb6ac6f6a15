#pragma once
// The download-corner logon: stores the member identifier in the settings file beside the
// program and the password in the desktop's secret store, never in the file.

#include <QDialog>
#include <QString>

#include <memory>

namespace services {
class SecretStore;
}

namespace Ui {
class frmLogin;
}

namespace ui {

class frmLogin : public QDialog
{
    Q_OBJECT
public:
    // Created at each opening; its load runs here. Show it with exec().
    explicit frmLogin(services::SecretStore& secrets, QWidget* parent = nullptr);
    ~frmLogin() override;

    // The settings file, in the program's folder.
    static QString SettingsPath();

private:
    void Store();

    std::unique_ptr<Ui::frmLogin> form_;
    services::SecretStore& secrets_;
};

} // namespace ui
