/*
 * Opens the program's side windows for an owner widget and hands each one the model and platform
 * services it needs. Results, draw checker, schedule, stale warning, login, about and add-draw are
 * modal: each is built on the stack, runs through exec and is gone when the call returns.
 * Analysis, proposal check, draw list and wheel are modeless: each is created on the first call,
 * kept in a member, deleted by Qt when closed, and brought to the front on later calls. The
 * analysis and wheel windows follow model signals so that their history and prize figures stay
 * current. A run saved from the results or wheel window makes an open proposal check window reload
 * its log.
 */
#include "ui/main/real_side_windows.h"

#include "services/data_locations.h"

#include "app/popularity_input.h"
#include "formats/proposal_log.h"
#include "ui/about/about_window.h"
#include "ui/analysis/analysis_window.h"
#include "ui/draw_list/draw_list_window.h"
#include "ui/draws/add_draw_window.h"
#include "ui/draws/checker_window.h"
#include "ui/draws/import_draws.h"
#include "ui/draws/schedule_window.h"
#include "ui/draws/warning_window.h"
#include "ui/login/login_window.h"
#include "ui/main/run_setting.h"
#include "ui/proposals/proposal_check_window.h"
#include "ui/results/results_window.h"
#include "ui/wheel/wheel_window.h"

namespace ui {

RealSideWindows::RealSideWindows(app::AppModel& model, app::Platform& platform)
    : model_(model), platform_(platform)
{
}

void RealSideWindows::showResults(QWidget* owner)
{
    // With no run made yet, this does nothing and shows no window.
    if (!model_.lastRun())
        return;
    const predict::PredictionRun& run = *model_.lastRun();
    // The status text comes from the run's own mode together with the current run setting read
    // through the clock.
    ResultsWindow window(run,
                         predict::resultsStatusText(run.mode, runSetting(model_, platform_.clock)),
                         platform_.printer, owner);
    window.setDrawTarget(model_.drawTarget(platform_.clock.today()));
    window.setProposalLog(services::proposalLogFile());
    window.setPopularity(model_.popularity().model());
    // The proposal check window reloads only if it is open at that moment. The connection's sender
    // is the stack window, so it ends when this call returns.
    QObject::connect(&window, &ResultsWindow::runSaved, [this] {
        if (proposalCheck_)
            proposalCheck_->reloadLog();
    });
    window.exec();
}

void RealSideWindows::showDrawChecker(QWidget* owner)
{
    DrawCheckerWindow window(model_, owner);
    window.exec();
}

void RealSideWindows::showSchedule(QWidget* owner)
{
    ScheduleWindow window(model_, platform_.clock, owner);
    window.exec();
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

void RealSideWindows::showAddDraw(QWidget* owner)
{
    AddDrawWindow window(model_, platform_.clock, owner);
    // The window refreshes on each history change only while exec runs, and the connection goes
    // away with the window.
    QObject::connect(&model_, &app::AppModel::historyChanged, &window, &AddDrawWindow::refresh);
    window.exec();
}

void RealSideWindows::importDraws(QWidget* owner)
{
    chooseAndImportDraws(owner, model_, platform_.clock);
}

void RealSideWindows::showAnalysis(QWidget* owner)
{
    // Built only when no analysis window exists; every later call skips straight to show, raise
    // and activate.
    if (!analysis_) {
        analysis_ = new AnalysisWindow(model_.history(), platform_.printer, owner);
        analysis_->setAttribute(Qt::WA_DeleteOnClose);
        // Both fillers are shared by the first fill and the two model signals, so every path
        // updates the window in the same way.
        const auto followPayouts = [this] {
            analysis_->setPaidDraws(app::paidDraws(model_.history(), model_.prizes()));
        };
        const auto showPrizes = [this] {
            analysis_->setPrizeFigures(stats::prizeFigures(model_.prizes(), model_.history()),
                                       model_.prizeNote());
        };
        QObject::connect(&model_, &app::AppModel::historyChanged, analysis_,
                         [this, followPayouts, showPrizes] {
                             // The history is set first, because payouts and prize figures are
                             // both worked out from it.
                             analysis_->setHistory(model_.history());
                             followPayouts();
                             showPrizes();
                         });
        QObject::connect(&model_, &app::AppModel::prizesChanged, analysis_,
                         [followPayouts, showPrizes] {
                             followPayouts();
                             showPrizes();
                         });
        // The signals fire only on later changes, so the window is filled once here.
        followPayouts();
        showPrizes();
    }
    analysis_->show();
    analysis_->raise();
    analysis_->activateWindow();
}

void RealSideWindows::showProposalCheck(QWidget* owner)
{
    // Taken before the member is assigned, because the reload further down must happen only for a
    // newly made window.
    const bool opening = !proposalCheck_;
    if (opening) {
        proposalCheck_ = new ProposalCheckWindow(model_, services::proposalLogFile(), owner);
        proposalCheck_->setAttribute(Qt::WA_DeleteOnClose);
        proposalCheck_->setUsualSetsFile(services::usualSetsFile());
    }
    proposalCheck_->show();
    proposalCheck_->raise();
    proposalCheck_->activateWindow();
    // Read once it is on screen, so a report of a damaged log stands over its window.
    if (opening)
        proposalCheck_->reloadLog();
}

void RealSideWindows::showDrawList(QWidget* owner)
{
    if (!drawList_) {
        drawList_ = new DrawListWindow(model_, platform_.clock, owner);
        drawList_->setAttribute(Qt::WA_DeleteOnClose);
    }
    drawList_->show();
    drawList_->raise();
    drawList_->activateWindow();
}

void RealSideWindows::showWheel(QWidget* owner, const QList<int>& pool)
{
    // Already open, it keeps the pool the user has made there.
    if (!wheel_) {
        // The pool passed in is used only here, when the window is created.
        wheel_ = new WheelWindow(pool, platform_.printer, owner);
        wheel_->setAttribute(Qt::WA_DeleteOnClose);
        wheel_->setProposalLog(services::proposalLogFile());
        const auto followHistory = [this] {
            wheel_->setDrawTarget(model_.drawTarget(platform_.clock.today()));
        };
        // The draw target is set now for today and set again on each history change.
        followHistory();
        QObject::connect(&model_, &app::AppModel::historyChanged, wheel_, followHistory);
        wheel_->setRealPrizes(model_.prizes());
        QObject::connect(&model_, &app::AppModel::prizesChanged, wheel_,
                         [this] { wheel_->setRealPrizes(model_.prizes()); });
        // Saving a run in the wheel window reloads the proposal check window's log, but only when
        // that window is open.
        QObject::connect(wheel_, &WheelWindow::runSaved, [this] {
            if (proposalCheck_)
                proposalCheck_->reloadLog();
        });
    }
    wheel_->show();
    wheel_->raise();
    wheel_->activateWindow();
}

} // namespace ui
