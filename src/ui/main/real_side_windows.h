/*
 * Implements the SideWindows interface with the program's real windows. Each window is built from
 * the model and platform held here by reference, so both must outlive this object.
 */
#pragma once
// Opens the real side windows, each created afresh at its opening and destroyed when it closes.

#include <QPointer>

#include "app/app_model.h"
#include "ui/main/side_windows.h"

namespace ui {

class AnalysisWindow;
class DrawListWindow;
class ProposalCheckWindow;
class WheelWindow;

class RealSideWindows final : public SideWindows
{
public:
    RealSideWindows(app::AppModel& model, app::Platform& platform);

    void showResults(QWidget* owner) override;
    void showDrawChecker(QWidget* owner) override;
    void showSchedule(QWidget* owner) override;
    void showStaleWarning(QWidget* owner) override;
    void showLogin(QWidget* owner) override;
    void showAbout(QWidget* owner) override;
    void showAnalysis(QWidget* owner) override;
    void showAddDraw(QWidget* owner) override;
    void importDraws(QWidget* owner) override;
    void showProposalCheck(QWidget* owner) override;
    void showDrawList(QWidget* owner) override;
    void showWheel(QWidget* owner, const QList<int>& pool) override;

private:
    app::AppModel& model_;
    app::Platform& platform_;
    // A QPointer becomes null by itself once the window it tracks is destroyed. A non-null field
    // therefore means that window still exists.
    QPointer<AnalysisWindow> analysis_;
    QPointer<ProposalCheckWindow> proposalCheck_;
    QPointer<DrawListWindow> drawList_;
    QPointer<WheelWindow> wheel_;
};

} // namespace ui
