#pragma once
// The warning shown when data-narrowing mode is chosen while the history is stale.

#include <QDialog>

#include <memory>

namespace Ui {
class Form3;
}

namespace ui {

class Form3 : public QDialog
{
    Q_OBJECT
public:
    explicit Form3(QWidget* parent = nullptr);
    ~Form3() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::Form3> form_;
};

} // namespace ui
