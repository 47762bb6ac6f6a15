#pragma once
// The analysis's computations that may take long, each on a worker thread: the simulation that
// tells how often the most frequent pair comes out by chance alone, the backtest, and the figures
// on players' beliefs. Their results arrive on the owner's thread; a stopped job reports nothing.

#include <QFutureWatcher>
#include <QObject>

#include "stats/backtest.h"
#include "stats/belief_figures.h"
#include "stats/draws.h"
#include "stats/pair_figures.h"

namespace ui {

class AnalysisJobs : public QObject
{
    Q_OBJECT
public:
    explicit AnalysisJobs(QObject* parent = nullptr);
    ~AnalysisJobs() override;

    // Starts the jobs `draws` has enough draws for: the simulation and the beliefs need one, the
    // backtest two.
    // `largestPair` is the count of the most frequent pair in `draws`.
    void start(const stats::Draws& draws, int largestPair);
    // Cancels the jobs and waits for them; true when one was still running.
    bool stop();
    bool isRunning() const;
    // How far the jobs have come together, from 0 to 1; a job that is not running counts as done.
    double progress() const;

signals:
    void pairChanceFound(const stats::LargestPairChance& chance);
    void backtestFound(const stats::Backtest& result);
    void beliefsFound(const stats::BeliefFigures& figures);
    void progressChanged();
    // One job is over, finished or cancelled; the others may still be running.
    void jobEnded();

private:
    void simulationFinished();
    void backtestFinished();
    void beliefsFinished();

    QFutureWatcher<stats::LargestPairChance> simulation_;
    QFutureWatcher<stats::Backtest> backtest_;
    QFutureWatcher<stats::BeliefFigures> beliefs_;
    bool simulationPending_ = false;
    bool backtestPending_ = false;
    bool beliefsPending_ = false;
};

} // namespace ui
