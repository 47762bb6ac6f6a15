#pragma once
// The schedule window: the latest draw's date on a month calendar and whether the history is
// up to date. Creating it judges freshness again, which everyone else then reads from the model.

#include <QPointer>

#include <memory>

#include "app_model.h"
#include "no_cancel_dialog.h"

namespace Ui {
class ScheduleWindow;
}

namespace ui {

inline constexpr const char* StaleLine = "過去分析用データを最新版のものに更新して下さい。";
inline constexpr const char* FreshLine = "過去分析用データは最新版です。";
inline constexpr const char* NoHistoryLine = "過去分析用データが見つかりません。";

class ScheduleWindow : public NoCancelDialog
{
    Q_OBJECT
public:
    // Loads at once: refreshes the model's calendar against `clock` and shows the result.
    ScheduleWindow(AppModel& model, const history::Clock& clock, QWidget* parent = nullptr);
    ~ScheduleWindow() override;

private:
    void load();

    AppModel& model_;
    const history::Clock& clock_;
    std::unique_ptr<Ui::ScheduleWindow> form_;
};

// Start-up creates the schedule window hidden, and its load judges freshness then; the first
// opening shows that very window, so a program left running past midnight keeps the judgement of
// its start until the window has been closed once and opened again.
class ScheduleWindowKeeper
{
public:
    ScheduleWindowKeeper(AppModel& model, const history::Clock& clock);
    ~ScheduleWindowKeeper();
    ScheduleWindowKeeper(const ScheduleWindowKeeper&) = delete;
    ScheduleWindowKeeper& operator=(const ScheduleWindowKeeper&) = delete;

    // Start-up: creates the window hidden, owned by `owner`, and runs its load.
    void createHidden(QWidget* owner);
    // Shows the window modally and destroys it once it closes. The window kept from start-up is
    // shown as it is; after that every opening creates (and loads) a new one.
    void showModal(QWidget* owner);

private:
    AppModel& model_;
    const history::Clock& clock_;
    QPointer<ScheduleWindow> hidden_;
};

} // namespace ui
