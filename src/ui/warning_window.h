#pragma once
// The warning shown when data-narrowing mode is chosen while the history is stale.

#include "no_cancel_dialog.h"

#include <memory>

namespace Ui {
class Form3;
}

namespace ui {

class Form3 : public NoCancelDialog
{
    Q_OBJECT
public:
    explicit Form3(QWidget* parent = nullptr);
    ~Form3() override;

private:
    std::unique_ptr<Ui::Form3> form_;
};

} // namespace ui
