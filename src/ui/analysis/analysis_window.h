#pragma once
// "データ分析": how often each number and each pair came out against what chance gives, and how
// both methods would have done on the past draws, and what players often believe against what fair
// draws give. A page a tab (CountsPage, PairsPage, BacktestPage, BeliefsPage), each with its own
// save and print buttons; this window holds them, runs the long work (AnalysisJobs) and shows its
// progress under the tabs. The quick figures appear on opening; the pair simulation and the
// backtest run on worker threads, and closing the window stops them. A window of its own, not
// modal, laid out to resize and scale.

#include <QWidget>

#include "stats/draws.h"
#include "stats/popularity.h"
#include "stats/prize_figures.h"
#include "stats/test_family.h"
#include "ui/analysis/analysis_jobs.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace history {
class DrawHistory;
}

namespace services {
class WindowPrinter;
}

namespace ui {

class BacktestPage;
class BeliefsPage;
class ChartView;
class CountsPage;
class PairsPage;
class PopularityPage;
class PrizesPage;

class AnalysisWindow : public QWidget
{
    Q_OBJECT
public:
    // Each tab prints through `printer`, as the other windows do.
    AnalysisWindow(const history::DrawHistory& history, services::WindowPrinter& printer,
                   QWidget* parent = nullptr);

    // The pair simulation or the backtest is still running.
    bool isWorking() const;
    // What the draws really paid, for the 実際の賞金 tab; `note` says why they are missing.
    void setPrizeFigures(const stats::PrizeFigures& figures, const QString& note);

public slots:
    // Recomputes everything for the new history; work still running for the old one is stopped.
    void setHistory(const history::DrawHistory& history);
    // The draws with what was paid on each, for the 人気 tab; given again with each new history.
    void setPaidDraws(stats::PaidDraws paid);
    void cancelWork();
    void restartWork();

signals:
    // The worker jobs are over, whether they finished or were cancelled.
    void workDone();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* wrapPage(QWidget* content, ChartView* chart, const QString& imageName);
    QWidget* buildStatusRow();

    void readTests();
    void startWork();
    void showNoResults();
    void updateProgress();
    void finishIfDone();

    void showTable(const ChartView& chart);
    void saveChart(ChartView* chart, const QString& imageName);
    void printTab(QWidget* content);

    stats::Draws draws_;
    int largestPair_ = 0;
    bool cancelled_ = false;
    // Every test the window makes, read together; a later page adds its own.
    stats::TestFamily tests_;

    QLabel* familyLine_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    CountsPage* countsPage_ = nullptr;
    PairsPage* pairsPage_ = nullptr;
    BacktestPage* backtestPage_ = nullptr;
    PrizesPage* prizesPage_ = nullptr;
    BeliefsPage* beliefsPage_ = nullptr;
    PopularityPage* popularityPage_ = nullptr;

    QLabel* statusLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* restartButton_ = nullptr;

    services::WindowPrinter& printer_;
    AnalysisJobs jobs_;
};

} // namespace ui
