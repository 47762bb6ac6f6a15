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

    void prepareSchedule(QWidget* owner) override;
    void showResults(QWidget* owner, const ResultsRequest& request) override;
    void showDrawChecker(QWidget* owner) override;
    void showSchedule(QWidget* owner) override;
    void showStaleWarning(QWidget* owner) override;
    void showLogin(QWidget* owner) override;
    void showAbout(QWidget* owner) override;

private:
    AppModel& model_;
    Platform& platform_;
    ScheduleWindowKeeper schedule_;
};

} // namespace ui
