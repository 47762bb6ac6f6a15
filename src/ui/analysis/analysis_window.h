#pragma once
// "データ分析": how often each number and each pair came out against what chance gives, and how
// both methods would have done on the past draws. The quick figures appear on opening; the pair
// simulation and the backtest run on worker threads with a progress bar, and closing the window
// stops them. A window of its own, not modal, laid out to resize and scale.

#include <QFutureWatcher>
#include <QWidget>

#include "stats/backtest.h"
#include "stats/draws.h"
#include "stats/number_figures.h"
#include "stats/pair_figures.h"

class QComboBox;
class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace history {
class DrawHistory;
}

namespace ui {

class ChartView;
class CountChart;
class CumulativeChart;
class PairHeatMap;

class AnalysisWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AnalysisWindow(const history::DrawHistory& history, QWidget* parent = nullptr);
    ~AnalysisWindow() override;

    // The pair simulation or the backtest is still running.
    bool isWorking() const;

    // Draws `page` as vector graphics, as large as fits the printable area. False when the
    // printer cannot be painted on.
    static bool printPage(QWidget& page, QPrinter& printer);

public slots:
    // Recomputes everything for the new history; work still running for the old one is stopped.
    void setHistory(const history::DrawHistory& history);
    void cancelWork();
    void restartWork();

signals:
    // The worker jobs are over, whether they finished or were cancelled.
    void workDone();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildCountsTab();
    QWidget* buildPairsTab();
    QWidget* buildBacktestTab();
    QWidget* buildStatusRow();
    QWidget* wrapPage(QWidget* content, ChartView* chart, const QString& imageName);

    void showQuickFigures();
    void showCountChart();
    void showPairChance(const std::optional<stats::LargestPairChance>& chance);
    void showBacktest(const std::optional<stats::Backtest>& result);

    void startWork();
    // Cancels the jobs and waits for them; true when one was still running.
    bool stopWork();
    void simulationFinished();
    void backtestFinished();
    void updateProgress();
    void finishIfDone();

    void saveChart(ChartView* chart, const QString& imageName);
    void printTab(QWidget* content);

    stats::Draws draws_;
    stats::NumberFigures numberFigures_;
    stats::PairFigures pairFigures_;

    QTabWidget* tabs_ = nullptr;

    QLabel* countSentence_ = nullptr;
    QComboBox* rangeBox_ = nullptr;
    CountChart* countChart_ = nullptr;
    QTableWidget* countTable_ = nullptr;

    QLabel* pairSentence_ = nullptr;
    PairHeatMap* heatMap_ = nullptr;
    QTableWidget* topPairsTable_ = nullptr;
    QLabel* pairRange_ = nullptr;

    QLabel* backtestSentence_ = nullptr;
    QTableWidget* narrowingTable_ = nullptr;
    QTableWidget* whimTable_ = nullptr;
    CumulativeChart* cumulativeChart_ = nullptr;

    QLabel* statusLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* restartButton_ = nullptr;

    QFutureWatcher<stats::LargestPairChance> simulation_;
    QFutureWatcher<stats::Backtest> backtest_;
    bool simulationPending_ = false;
    bool backtestPending_ = false;
    bool cancelled_ = false;
};

} // namespace ui
