#pragma once
// The main window: the method choice, the pool of 31 numbers, the run and the menus. It reads
// the pool from its boxes, asks predict for the run and shows what comes back; the rules live in
// predict and history.

#include <QElapsedTimer>
#include <QMainWindow>

#include <memory>

#include "app/app_model.h"
#include "predict/candidate_pool.h"
#include "predict/prediction_table.h"

class QCheckBox;
class QLabel;
class QTimer;
class QToolBar;

namespace Ui {
class MainWindow;
}

namespace services {
class InputBlocker;
}

namespace ui {

class NumberBox;
class SideWindows;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow(app::AppModel& model, app::Platform& platform, SideWindows& sideWindows,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows what start-up met while reading the files, one warning each; call once the window
    // is on screen.
    // Shows the faults start-up met; a damaged history then offers its backup.
    void reportFaults(const QStringList& faults);

    QCheckBox* numberBox(int number) const;
    // How long the progress animation takes; tests use 0, which runs it at once.
    void setAnimationMilliseconds(int milliseconds) { animationMilliseconds_ = milliseconds; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void offerBackup();
    void buildNumberBoxes();
    void buildClock();
    void setUpButtons();
    void connectControls();
    void updateClockPanels();
    void followModel();
    void buildHistoryAgeBar();
    void updateHistoryAgeBar();
    void buildUsualWinBar();
    void updateUsualWinBar();

    predict::CandidatePool currentPool() const;
    void showPool(const predict::CandidatePool& pool);
    bool mayUncheck(int number);
    game::Method currentMode() const;
    void onNarrowingModeChosen();

    void startRun();
    void animationStep();
    void finishRun();
    void endProgram();
    void addHighContrastAction();
    void addDataFolderAction();
    void showDataFolder();
    void switchHighContrast(bool on);
    void addPopularityAction();
    void followPopularity();
    void preferUnpopularSets(predict::PredictionRun& run);

    std::unique_ptr<Ui::MainWindow> form_;
    app::AppModel& model_;
    app::Platform& platform_;
    SideWindows& sideWindows_;
    QList<NumberBox*> numberBoxes_;
    QTimer* minuteTimer_ = nullptr;
    QTimer* animationTimer_ = nullptr;
    QToolBar* historyAgeBar_ = nullptr;
    QLabel* historyAgeLabel_ = nullptr;
    int historyAgeBarHeight_ = 0; // what the bar added to the window's height
    QToolBar* usualWinBar_ = nullptr;
    QLabel* usualWinLabel_ = nullptr;
    int usualWinBarHeight_ = 0;
    QElapsedTimer animationClock_;
    int animationMilliseconds_ = 1000;
    bool sessionEnding_ = false;
    // Alive only while a run animates: input that arrives then is dropped.
    std::unique_ptr<services::InputBlocker> runBlocker_;
    game::Method runMode_ = game::Method::Whim;
    predict::CandidatePool runPool_;
    QAction* popularityAction_ = nullptr;
};

} // namespace ui
