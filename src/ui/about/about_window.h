#pragma once
// The about window: title, version, a description and the maker's notices.

#include <QDialog>

#include <memory>

namespace Ui {
class AboutWindow;
}

namespace ui {

class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    // Created at each opening; its load runs here. Show it with exec().
    explicit AboutWindow(QWidget* parent = nullptr);
    ~AboutWindow() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::AboutWindow> form_;
};

} // namespace ui
