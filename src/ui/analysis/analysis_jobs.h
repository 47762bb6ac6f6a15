#pragma once
// The analysis's two long computations, each on a worker thread: the simulation that tells how
// often the most frequent pair comes out by chance alone, and the backtest. Their results arrive on
// the owner's thread; a stopped job reports nothing.

#include <QFutureWatcher>
#include <QObject>

#include "stats/backtest.h"
#include "stats/draws.h"
#include "stats/pair_figures.h"

namespace ui {

class AnalysisJobs : public QObject
{
    Q_OBJECT
public:
    explicit AnalysisJobs(QObject* parent = nullptr);
    ~AnalysisJobs() override;

    // Starts the jobs `draws` has enough draws for: the simulation needs one, the backtest two.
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
    void progressChanged();
    // One job is over, finished or cancelled; the other may still be running.
    void jobEnded();

private:
    void simulationFinished();
    void backtestFinished();

    QFutureWatcher<stats::LargestPairChance> simulation_;
    QFutureWatcher<stats::Backtest> backtest_;
    bool simulationPending_ = false;
    bool backtestPending_ = false;
};

} // namespace ui
