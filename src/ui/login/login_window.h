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
class LoginWindow;
}

namespace ui {

class LoginWindow : public QDialog
{
    Q_OBJECT
public:
    // Created at each opening; its load runs here. Show it with exec().
    explicit LoginWindow(services::SecretStore& secrets, QWidget* parent = nullptr);
    ~LoginWindow() override;

    // The settings file, in the program's folder.
    static QString settingsPath();

private:
    void store();

    std::unique_ptr<Ui::LoginWindow> form_;
    services::SecretStore& secrets_;
};

} // namespace ui
