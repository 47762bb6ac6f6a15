#pragma once
// The about window: title, version, a description and the maker's notices.

#include <QDialog>

#include <memory>

namespace Ui {
class frmAbout;
}

namespace ui {

class frmAbout : public QDialog
{
    Q_OBJECT
public:
    // Created at each opening; its load runs here. Show it with exec().
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::frmAbout> form_;
};

} // namespace ui
