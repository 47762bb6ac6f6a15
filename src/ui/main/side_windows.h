#pragma once
// The main window opens every other window through this seam, so its tests can record what it
// opens without real windows, and each window lives in its own module.

#include <QList>

class QWidget;

namespace ui {

class SideWindows
{
public:
    virtual ~SideWindows() = default;
    // Each of these shows its window modally and returns once it has closed.
    virtual void showResults(QWidget* owner) = 0; // the model's latest run
    virtual void showDrawChecker(QWidget* owner) = 0;
    virtual void showSchedule(QWidget* owner) = 0;
    virtual void showStaleWarning(QWidget* owner) = 0;
    virtual void showLogin(QWidget* owner) = 0;
    virtual void showAbout(QWidget* owner) = 0;
    // Not modal: shows the window, or raises the one already open.
    virtual void showAnalysis(QWidget* owner) = 0;
    // 抽せん結果の入力, modal; and 抽せん結果の取り込み, from a file dialog.
    virtual void showAddDraw(QWidget* owner) = 0;
    virtual void importDraws(QWidget* owner) = 0;
    virtual void showProposalCheck(QWidget* owner) = 0;
    // 抽せん結果一覧, not modal.
    virtual void showDrawList(QWidget* owner) = 0;
    // 組み合わせ保証, not modal, starting from `pool` when it opens.
    virtual void showWheel(QWidget* owner, const QList<int>& pool) = 0;
};

} // namespace ui
