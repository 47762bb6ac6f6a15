#pragma once
// The warning shown when data-narrowing mode is chosen while the history is stale.

#include "ui/widgets/escape_closes_dialog.h"

#include <memory>

namespace Ui {
class StaleWarningWindow;
}

namespace ui {

class StaleWarningWindow : public EscapeClosesDialog
{
    Q_OBJECT
public:
    explicit StaleWarningWindow(QWidget* parent = nullptr);
    ~StaleWarningWindow() override;

private:
    std::unique_ptr<Ui::StaleWarningWindow> form_;
};

} // namespace ui
