#pragma once
// One of each of the program's windows, on a small history and fake services, for the tests that
// go through every window the same way: the accessibility tree, the keyboard, the placement.

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include "app/app_model.h"
#include "fakes.h"
#include "history_editors.h"
#include "services/program_dir.h"
#include "ui/main/side_windows.h"

namespace testsupport {

// Records which windows the main window asked for, in order, and opens none.
class RecordingSideWindows final : public ui::SideWindows
{
public:
    void showResults(QWidget*) override { calls << QStringLiteral("Results"); }
    void showDrawChecker(QWidget*) override { calls << QStringLiteral("DrawChecker"); }
    void showSchedule(QWidget*) override { calls << QStringLiteral("Schedule"); }
    void showStaleWarning(QWidget*) override { calls << QStringLiteral("StaleWarning"); }
    void showLogin(QWidget*) override { calls << QStringLiteral("Login"); }
    void showAbout(QWidget*) override { calls << QStringLiteral("About"); }
    void showAnalysis(QWidget*) override { calls << QStringLiteral("Analysis"); }
    void showProposalCheck(QWidget*) override { calls << QStringLiteral("ProposalCheck"); }
    void showWheel(QWidget*, const QList<int>& pool) override
    {
        calls << QStringLiteral("Wheel");
        wheelPool = pool;
    }
    void showAddDraw(QWidget*) override { calls << QStringLiteral("AddDraw"); }
    void importDraws(QWidget*) override { calls << QStringLiteral("ImportDraws"); }
    void showDrawList(QWidget*) override { calls << QStringLiteral("DrawList"); }

    QStringList calls;
    QList<int> wheelPool;
};

class EveryWindow
{
public:
    EveryWindow();
    ~EveryWindow();
    EveryWindow(const EveryWindow&) = delete;
    EveryWindow& operator=(const EveryWindow&) = delete;

    // The object names of the windows open() makes, the main window first.
    static QStringList names();
    // A new window of that name, owned by `owner` when given, not yet shown. The main window's
    // animation is off, so a run ends at once.
    std::unique_ptr<QWidget> open(const QString& name, QWidget* owner = nullptr);

    app::AppModel model;
    RecordingSideWindows sideWindows;
    FakePrinter printer;
    FakeSecretStore secrets;
    FakeHistoryEditor editor;

private:
    FakeClock clock_;
    ScriptedRandom random_;
    FakeLinks links_;
    FakeMail mail_;
    app::Platform platform_;
    QTemporaryDir programDir_; // the login window reads its settings file here
    services::ScopedProgramDir programDirOverride_;
};

} // namespace testsupport
