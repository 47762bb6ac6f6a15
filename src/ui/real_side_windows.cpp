/*
 * Opens each side window on request. Most are modal dialogs built as locals and run with exec(),
 * so each lives only while it is shown. The analysis and proposal-check windows are modeless: they
 * are held in members, deleted on close, and brought forward when asked for again. showResults
 * ties the two together, so that a run saved from the results window reloads the log of a
 * proposal-check window that is open.
 */
#include "real_side_windows.h"

#include "about_window.h"
#include "add_draw_window.h"
#include "analysis_window.h"
#include "checker_window.h"
#include "dates.h"
#include "import_draws.h"
#include "login_window.h"
#include "proposal_check_window.h"
#include "results_window.h"
#include "schedule_window.h"
#include "services/proposal_log.h"
#include "warning_window.h"

namespace ui {

RealSideWindows::RealSideWindows(AppModel& model, Platform& platform)
    : model_(model), platform_(platform)
{
}

void RealSideWindows::showResults(QWidget* owner)
{
    // Without a run there is nothing to show.
    if (!model_.lastRun())
        return;
    const predict::PredictionRun& run = *model_.lastRun();
    // Collects history, calendar, today's date and the date formatter from which the status text
    // is written.
    const predict::RunSetting setting{model_.history(), model_.calendar(), platform_.clock.today(),
                                      &shortDateUtf8};
    ResultsWindow window(run, predict::resultsStatusText(run.mode, setting), platform_.printer,
                         owner);
    // The run is for the draw after the latest one the history holds.
    const auto& calendar = model_.calendar();
    window.setDrawTarget(
        {model_.nextDrawNumber(), calendar ? std::optional(calendar->nextDrawDate) : std::nullopt});
    window.setProposalLog(services::proposalLogFile());
    QObject::connect(&window, &ResultsWindow::runSaved, [this] {
        // Only an existing proposal-check window is reloaded, so an open one lists the new run
        // without being reopened.
        if (proposalCheck_)
            proposalCheck_->reloadLog();
    });
    // exec() blocks until the dialog closes, and the local window is destroyed on return.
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
    window.exec();
}

void RealSideWindows::importDraws(QWidget* owner)
{
    chooseAndImportDraws(owner, model_);
}

void RealSideWindows::showAnalysis(QWidget* owner)
{
    // Created only while the member is null; later calls just raise the existing window.
    if (!analysis_) {
        analysis_ = new AnalysisWindow(model_.history(), owner);
        analysis_->setAttribute(Qt::WA_DeleteOnClose);
        // With analysis_ as context, the connection goes away when the window is deleted, and it
        // keeps the window's history current.
        QObject::connect(&model_, &AppModel::historyChanged, analysis_,
                         [this] { analysis_->setHistory(model_.history()); });
    }
    analysis_->show();
    analysis_->raise();
    analysis_->activateWindow();
}

void RealSideWindows::showProposalCheck(QWidget* owner)
{
    // Taken before creation, since proposalCheck_ is non-null afterwards.
    const bool opening = !proposalCheck_;
    if (opening) {
        proposalCheck_ = new ProposalCheckWindow(model_, services::proposalLogFile(), owner);
        proposalCheck_->setAttribute(Qt::WA_DeleteOnClose);
    }
    proposalCheck_->show();
    proposalCheck_->raise();
    proposalCheck_->activateWindow();
    // Read once it is on screen, so a report of a damaged log stands over its window.
    if (opening)
        proposalCheck_->reloadLog();
}

} // namespace ui
