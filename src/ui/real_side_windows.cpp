#include "real_side_windows.h"

#include "about_window.h"
#include "checker_window.h"
#include "dates.h"
#include "login_window.h"
#include "results_window.h"
#include "warning_window.h"

namespace ui {

RealSideWindows::RealSideWindows(AppModel& model, Platform& platform)
    : model_(model), platform_(platform), schedule_(model, platform.clock)
{
}

void RealSideWindows::prepareSchedule(QWidget* owner)
{
    schedule_.createHidden(owner);
}

void RealSideWindows::showResults(QWidget* owner, const ResultsRequest& request)
{
    ResultsWindow window(model_, request, predict::DateFormatter(&shortDateUtf8), platform_.printer,
                         owner);
    window.exec();
}

void RealSideWindows::showDrawChecker(QWidget* owner)
{
    DrawCheckerWindow window(model_, owner);
    window.exec();
}

void RealSideWindows::showSchedule(QWidget* owner)
{
    schedule_.showModal(owner);
}

void RealSideWindows::showStaleWarning(QWidget* owner)
{
    StaleWarningWindow window(owner);
    window.exec();
}

void RealSideWindows::showLogin(QWidget* owner)
{
    LoginWindow window(platform_.secrets, owner);
    window.exec();
}

void RealSideWindows::showAbout(QWidget* owner)
{
    AboutWindow window(owner);
    window.exec();
}

} // namespace ui
