#pragma once
// The main window opens every other window through this seam, so its tests can record what it
// opens without real windows, and each window lives in its own module.

class QWidget;

namespace ui {

struct ResultsRequest
{
    bool option4Selected = false; // whim mode
    bool option6Selected = false; // data-narrowing mode
};

class SideWindows
{
public:
    virtual ~SideWindows() = default;
    // Start-up: the schedule window is created hidden and its load runs now.
    virtual void prepareSchedule(QWidget* owner) = 0;
    // Each of these shows its window modally and returns once it has closed.
    virtual void showResults(QWidget* owner, const ResultsRequest& request) = 0; // ResultsWindow
    virtual void showDrawChecker(QWidget* owner) = 0;  // DrawCheckerWindow
    virtual void showSchedule(QWidget* owner) = 0;     // ScheduleWindow
    virtual void showStaleWarning(QWidget* owner) = 0; // StaleWarningWindow
    virtual void showLogin(QWidget* owner) = 0;        // LoginWindow
    virtual void showAbout(QWidget* owner) = 0;        // AboutWindow
};

} // namespace ui
