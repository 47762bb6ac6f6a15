#include "real_side_windows.h"

#include "about_window.h"
#include "checker_window.h"
#include "dates.h"
#include "login_window.h"
#include "results_window.h"
#include "warning_window.h"

namespace ui {

RealSideWindows::RealSideWindows(AppModel& model, Platform& platform)
    : model_(model), platform_(platform), schedule_(model, platform.Clock)
{
}

void RealSideWindows::PrepareSchedule(QWidget* owner)
{
    schedule_.CreateHidden(owner);
}

void RealSideWindows::ShowResults(QWidget* owner, const ResultsRequest& request)
{
    ResultsWindow window(model_, request, predict::DateFormatter(&ShortDateUtf8), platform_.Printer, owner);
    window.exec();
}

void RealSideWindows::ShowDrawChecker(QWidget* owner)
{
    DrawCheckerWindow window(model_, owner);
    window.exec();
}

void RealSideWindows::ShowSchedule(QWidget* owner)
{
    schedule_.ShowModal(owner);
}

void RealSideWindows::ShowStaleWarning(QWidget* owner)
{
    StaleWarningWindow window(owner);
    window.exec();
}

void RealSideWindows::ShowLogin(QWidget* owner)
{
    LoginWindow window(platform_.Secrets, owner);
    window.exec();
}

void RealSideWindows::ShowAbout(QWidget* owner)
{
    AboutWindow window(owner);
    window.exec();
}

} // namespace ui
