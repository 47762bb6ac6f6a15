#pragma once
// Opens the real side windows, each created afresh at its opening and destroyed when it closes;
// the schedule window from start-up is the one exception.

#include "app_model.h"
#include "schedule_window.h"
#include "side_windows.h"

namespace ui {

class RealSideWindows final : public SideWindows
{
public:
    RealSideWindows(AppModel& model, Platform& platform);

    void PrepareSchedule(QWidget* owner) override;
    void ShowResults(QWidget* owner, const ResultsRequest& request) override;
    void ShowDrawChecker(QWidget* owner) override;
    void ShowSchedule(QWidget* owner) override;
    void ShowStaleWarning(QWidget* owner) override;
    void ShowLogin(QWidget* owner) override;
    void ShowAbout(QWidget* owner) override;

private:
    AppModel& model_;
    Platform& platform_;
    ScheduleWindowKeeper schedule_;
};

} // namespace ui
