/*
 * Runs three long computations through QtConcurrent and watches each with its own QFutureWatcher.
 * Each job is a free function that reports progress into its QPromise and checks that promise for
 * cancellation. start sets a pending flag for each job it launches. When a watcher signals
 * finished, the matching slot clears the flag, emits the result only if the future was not
 * cancelled and holds one, and then emits jobEnded. stop cancels all three jobs, waits for them
 * and clears the flags, so a finish signal that arrives late from an old run fails the pending
 * check and is ignored.
 */
#include "ui/analysis/analysis_jobs.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

namespace ui {

namespace {

// The progress range is the number of histories in the default options. When the callback returns
// false because the promise was cancelled, largestPairChance stops and gives an empty optional, so
// no result is added.
void simulate(QPromise<stats::LargestPairChance>& promise, int drawCount, int largest)
{
    const stats::SimulationOptions options;
    promise.setProgressRange(0, options.histories);
    const auto chance =
        stats::largestPairChance(drawCount, largest, options, [&promise](int done, int) {
            promise.setProgressValue(done);
            return !promise.isCanceled();
        });
    if (chance)
        promise.addResult(*chance);
}

void runBacktest(QPromise<stats::Backtest>& promise, const stats::Draws& draws)
{
    // backtestSteps sizes the progress range from the number of draws, so the value reported by
    // the callback reaches the maximum only when the last step is done.
    promise.setProgressRange(0, stats::backtestSteps(static_cast<int>(draws.size())));
    const auto result = stats::backtest(draws, {}, [&promise](int done, int) {
        promise.setProgressValue(done);
        return !promise.isCanceled();
    });
    if (result)
        promise.addResult(*result);
}

// Counted in one go: a few milliseconds on a long history, so it is never cancelled midway.
void countBeliefs(QPromise<stats::BeliefFigures>& promise, const stats::Draws& draws)
{
    // The range is 0 to 1 and the value is set only after the result, so share reports 0 until the
    // count is done. The check before counting lets a stop that comes before the thread starts
    // skip the work.
    promise.setProgressRange(0, 1);
    if (promise.isCanceled())
        return;
    promise.addResult(stats::beliefFigures(draws));
    promise.setProgressValue(1);
}

// Gives one job's fraction done. A job that is not pending counts as 1.0. A range of 0 to 1000
// with value 250 gives 0.25. A span of zero, before any range is set, gives 0 instead of dividing
// by zero.
double share(const QFutureWatcherBase& watcher, bool pending)
{
    if (!pending)
        return 1.0;
    const int span = watcher.progressMaximum() - watcher.progressMinimum();
    return span > 0 ? double(watcher.progressValue() - watcher.progressMinimum()) / span : 0.0;
}

} // namespace

// All three progress signals feed one progressChanged, because the owner reads only the combined
// progress().
AnalysisJobs::AnalysisJobs(QObject* parent) : QObject(parent)
{
    connect(&simulation_, &QFutureWatcherBase::progressValueChanged, this,
            &AnalysisJobs::progressChanged);
    connect(&backtest_, &QFutureWatcherBase::progressValueChanged, this,
            &AnalysisJobs::progressChanged);
    connect(&beliefs_, &QFutureWatcherBase::progressValueChanged, this,
            &AnalysisJobs::progressChanged);
    connect(&simulation_, &QFutureWatcherBase::finished, this, &AnalysisJobs::simulationFinished);
    connect(&backtest_, &QFutureWatcherBase::finished, this, &AnalysisJobs::backtestFinished);
    connect(&beliefs_, &QFutureWatcherBase::finished, this, &AnalysisJobs::beliefsFinished);
}

AnalysisJobs::~AnalysisJobs()
{
    // Waits for every worker before the watchers are destroyed.
    stop();
}

// An empty history starts nothing. One draw starts only the simulation and the beliefs. start does
// not stop earlier jobs, so callers stop them first.
void AnalysisJobs::start(const stats::Draws& draws, int largestPair)
{
    if (!draws.empty()) {
        beliefsPending_ = true;
        beliefs_.setFuture(QtConcurrent::run(&countBeliefs, draws));
    }
    if (!draws.empty()) {
        simulationPending_ = true;
        simulation_.setFuture(
            QtConcurrent::run(&simulate, static_cast<int>(draws.size()), largestPair));
    }
    if (draws.size() >= 2) {
        backtestPending_ = true;
        backtest_.setFuture(QtConcurrent::run(&runBacktest, draws));
    }
}

bool AnalysisJobs::stop()
{
    // The jobs hold copies of what they need and check for cancellation after every simulated
    // history or scored draw, so the wait is short.
    simulation_.cancel();
    backtest_.cancel();
    beliefs_.cancel();
    simulation_.waitForFinished();
    backtest_.waitForFinished();
    beliefs_.waitForFinished();
    // Read after the waits but before the flags are cleared. A job that finished during the wait
    // has not yet had its finished slot run on this thread, so it still counts as running, and its
    // late signal is then dropped.
    const bool wasRunning = isRunning();
    simulationPending_ = false;
    backtestPending_ = false;
    beliefsPending_ = false;
    return wasRunning;
}

bool AnalysisJobs::isRunning() const
{
    return simulationPending_ || backtestPending_ || beliefsPending_;
}

double AnalysisJobs::progress() const
{
    // For example, a half-done simulation, a backtest at 0 and finished beliefs give (0.5 + 0 + 1)
    // / 3 = 0.5.
    return (share(simulation_, simulationPending_) + share(backtest_, backtestPending_) +
            share(beliefs_, beliefsPending_)) /
           3.0;
}

void AnalysisJobs::simulationFinished()
{
    // A finish signal of a job stopped for a newer one can still be on its way.
    if (!simulationPending_ || !simulation_.isFinished())
        return;
    simulationPending_ = false;
    const QFuture<stats::LargestPairChance> future = simulation_.future();
    // A cancelled future, or one left without a result because its job stopped early, emits
    // nothing, yet jobEnded still goes out so the owner updates its status.
    if (!future.isCanceled() && future.resultCount() > 0)
        emit pairChanceFound(future.result());
    emit jobEnded();
}

void AnalysisJobs::backtestFinished()
{
    // Same guard as for the simulation, so a finish from a replaced run is ignored.
    if (!backtestPending_ || !backtest_.isFinished())
        return;
    backtestPending_ = false;
    const QFuture<stats::Backtest> future = backtest_.future();
    if (!future.isCanceled() && future.resultCount() > 0)
        emit backtestFound(future.result());
    emit jobEnded();
}

void AnalysisJobs::beliefsFinished()
{
    // Same guard as for the simulation, so a finish from a replaced run is ignored.
    if (!beliefsPending_ || !beliefs_.isFinished())
        return;
    beliefsPending_ = false;
    const QFuture<stats::BeliefFigures> future = beliefs_.future();
    if (!future.isCanceled() && future.resultCount() > 0)
        emit beliefsFound(future.result());
    emit jobEnded();
}

} // namespace ui
