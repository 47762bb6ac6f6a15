#pragma once
// The schedule window: the latest draw's date on a month calendar and whether the history is
// up to date.

#include <memory>

#include "app/app_model.h"
#include "ui/widgets/escape_closes_dialog.h"

namespace Ui {
class ScheduleWindow;
}

namespace ui {

inline constexpr const char* StaleLine = "過去分析用データを最新版のものに更新して下さい。";
inline constexpr const char* FreshLine = "過去分析用データは最新版です。";
inline constexpr const char* NoHistoryLine = "過去分析用データが見つかりません。";

class ScheduleWindow : public EscapeClosesDialog
{
    Q_OBJECT
public:
    // Judges freshness against `clock` as it opens, and again whenever the history changes.
    ScheduleWindow(const app::AppModel& model, const history::Clock& clock,
                   QWidget* parent = nullptr);
    ~ScheduleWindow() override;

private:
    void load();

    const app::AppModel& model_;
    const history::Clock& clock_;
    std::unique_ptr<Ui::ScheduleWindow> form_;
};

} // namespace ui
