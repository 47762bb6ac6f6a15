/*
 * Builds any of the program's windows by name against one model and one set of test fakes, so a
 * test can open each window without the rest of the program. The constructor fixes the clock,
 * seeds the model with three draws and a prediction run, and copies that history into the draw
 * editor before any window exists. names lists every name that open accepts, and open builds the
 * named window, passes the owner on and hands the window back for the caller to own.
 */
#include "every_window.h"

#include "ui/about/about_window.h"
#include "ui/analysis/analysis_window.h"
#include "ui/draw_list/draw_list_window.h"
#include "ui/draws/add_draw_window.h"
#include "ui/draws/checker_window.h"
#include "ui/draws/schedule_window.h"
#include "ui/draws/warning_window.h"
#include "ui/login/login_window.h"
#include "ui/main/main_window.h"
#include "ui/proposals/proposal_check_window.h"
#include "ui/results/results_window.h"
#include "ui/splash/splash_window.h"
#include "ui/wheel/wheel_window.h"

using namespace std::chrono;

namespace testsupport {

namespace {

// Three weekly draws in June 2004; prediction k of a run holds k, k+4, ... k+16.
history::DrawHistory threeDraws()
{
    history::DrawHistory draws;
    draws.append({1, "160608", {1, 2, 3, 4, 5}, -6});
    draws.append({2, "160615", {7, 8, 9, 10, 11}, -12});
    draws.append({3, "160622", {16, 3, 21, 9, 30}, -14});
    return draws;
}

predict::PredictionRun aRun()
{
    predict::PredictionRun run;
    // Set k holds k + 16, k + 12, k + 8, k + 4 and k, passed highest first; for k = 3 that is 19,
    // 15, 11, 7, 3.
    for (int k = 1; k <= game::SetsPerRun; ++k) {
        const auto n = [k](int step) { return static_cast<std::int16_t>(k + 4 * step); };
        predict::storePrediction(run.predictions, k, {n(4), n(3), n(2), n(1), n(0)});
    }
    return run;
}

} // namespace

// platform_ takes clock_ and the other fakes, and programDirOverride_ takes programDir_'s path, so
// those members must be declared before them, since members are initialised in declaration order.
EveryWindow::EveryWindow()
    : clock_(2004y / June / 23), platform_{clock_, random_, links_, mail_, printer, secrets},
      programDirOverride_(programDir_.path())
{
    model.setHistory(threeDraws());
    model.setLastRun(aRun());
    // The add-draw window edits this copy, starting from the same three draws the model holds.
    editor.draws = model.history();
}

EveryWindow::~EveryWindow() = default;

QStringList EveryWindow::names()
{
    return {QStringLiteral("MainWindow"),         QStringLiteral("ResultsWindow"),
            QStringLiteral("DrawCheckerWindow"),  QStringLiteral("ScheduleWindow"),
            QStringLiteral("StaleWarningWindow"), QStringLiteral("LoginWindow"),
            QStringLiteral("AboutWindow"),        QStringLiteral("SplashWindow"),
            QStringLiteral("AnalysisWindow"),     QStringLiteral("ProposalCheckWindow"),
            QStringLiteral("addDrawWindow"),      QStringLiteral("DrawListWindow"),
            QStringLiteral("WheelWindow")};
}

std::unique_ptr<QWidget> EveryWindow::open(const QString& name, QWidget* owner)
{
    std::unique_ptr<QWidget> window;
    if (name == QLatin1String("MainWindow")) {
        auto main = std::make_unique<ui::MainWindow>(model, platform_, sideWindows, owner);
        // With no animation, tests need not wait for the main window's transitions.
        main->setAnimationMilliseconds(0);
        window = std::move(main);
    } else if (name == QLatin1String("ResultsWindow")) {
        // Dereferences lastRun, which the constructor always set.
        window = std::make_unique<ui::ResultsWindow>(
            *model.lastRun(), "第 4回　大予想分！\r\n＜次回　2004/06/29（火）分＞", printer, owner);
    } else if (name == QLatin1String("DrawCheckerWindow")) {
        window = std::make_unique<ui::DrawCheckerWindow>(model, owner);
    } else if (name == QLatin1String("ScheduleWindow")) {
        window = std::make_unique<ui::ScheduleWindow>(model, clock_, owner);
    } else if (name == QLatin1String("StaleWarningWindow")) {
        window = std::make_unique<ui::StaleWarningWindow>(owner);
    } else if (name == QLatin1String("LoginWindow")) {
        window = std::make_unique<ui::LoginWindow>(secrets, owner);
    } else if (name == QLatin1String("AboutWindow")) {
        window = std::make_unique<ui::AboutWindow>(owner);
    } else if (name == QLatin1String("SplashWindow")) {
        // A splash of zero milliseconds.
        window =
            std::make_unique<ui::SplashWindow>(milliseconds(0), ui::SplashDrawing::Picture, owner);
    } else if (name == QLatin1String("AnalysisWindow")) {
        window = std::make_unique<ui::AnalysisWindow>(model.history(), printer, owner);
    } else if (name == QLatin1String("ProposalCheckWindow")) {
        window = std::make_unique<ui::ProposalCheckWindow>(
            model, programDir_.filePath(QStringLiteral("proposals.log")), owner);
    } else if (name == QLatin1String("addDrawWindow")) {
        window = std::make_unique<ui::AddDrawWindow>(editor, clock_, owner);
    } else if (name == QLatin1String("DrawListWindow")) {
        window = std::make_unique<ui::DrawListWindow>(model, clock_, owner);
    } else if (name == QLatin1String("WheelWindow")) {
        window =
            std::make_unique<ui::WheelWindow>(QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                                   printer, owner);
    } else {
        // qFatal aborts the run, so a name that open does not know fails at once instead of
        // returning a null window.
        qFatal("no window %s", qPrintable(name));
    }
    return window;
}

} // namespace testsupport
