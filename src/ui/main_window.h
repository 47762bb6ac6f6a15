#pragma once
// MainWindow, the main window: the method choice, the pool of 31 numbers, the run and the menus.
// Its rules live in predict (the pool rule, the run's order) and history (the start-up analysis);
// this window only binds them to its controls.

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

#include "app_model.h"
#include "predict/candidate_pool.h"
#include "predict/prediction_run.h"

class QCheckBox;
class QLabel;
class QTimer;

namespace Ui {
class MainWindow;
}

namespace services {
class InputBlocker;
}

namespace ui {

class SideWindows;

class MainWindow : public QMainWindow, private predict::PoolLimitReporter, private predict::RunView
{
    Q_OBJECT
public:
    MainWindow(AppModel& model, Platform& platform, SideWindows& sideWindows,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence; `showSplash` shows the splash and returns once it has gone.
    void load(const std::function<void()>& showSplash);

    QCheckBox* numberBox(int number) const;
    // How long the progress animation takes; tests use 0.
    void setAnimationMilliseconds(int milliseconds) { animationMilliseconds_ = milliseconds; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildPoolBoxes();
    void buildLines();
    void applyLook();
    void connectControls();
    void buildStatusBar();
    void updateClockPanels();

    void loadHistory(const QString& file);
    void buildCalendar(const QString& historyFile);
    void disableDataNarrowing();
    void enableBoxes();
    void enablePoolButtons();

    void onWhimModeChosen();
    void onNarrowingModeChosen();
    void runPrediction();
    void endProgram();

    void reportPoolLimit() override;
    void setFrameCaption(const std::string& caption) override;
    void setStatusText(const std::string& text) override;
    void animateProgress() override;
    void showResults() override;

    std::unique_ptr<Ui::MainWindow> form_;
    AppModel& model_;
    Platform& platform_;
    SideWindows& sideWindows_;
    predict::PoolBoxes boxes_;
    QList<QCheckBox*> checkBoxes_;
    QWidget* statusBar_ = nullptr;
    QLabel* datePanel_ = nullptr;
    QLabel* timePanel_ = nullptr;
    QTimer* minuteTimer_ = nullptr;
    int animationMilliseconds_ = 1000;
    bool sessionEnding_ = false;
    services::InputBlocker* runBlocker_ = nullptr; // alive only during a run
};

} // namespace ui
