/*
 * Joins the history's draws with the prize table, then keeps one popularity model fitted on them
 * on a worker thread. refit waits for any running fit, drops the current model, and starts a new
 * fit only when enough draws have first-tier winners and tickets sold. The watcher's finished
 * handler stores a fitted result and emits modelChanged.
 */
#include "app/popularity_input.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

#include "stats/engine_adapter.h"

namespace app {

stats::PaidDraws paidDraws(const history::DrawHistory& history, const history::PrizeTable& prizes)
{
    const stats::Draws draws = stats::engine::drawsFrom(history);
    stats::PaidDraws paid(draws.size());
    for (std::size_t i = 0; i < draws.size(); ++i)
        paid[i].draw = draws[i];
    for (const history::DrawPrizes& row : prizes.rows()) {
        // A prize row goes to the draw at index draw-1. Rows numbered 0 or below, or beyond the
        // last draw, are skipped; for example, row 12 in a history of 10 draws.
        if (row.draw < 1 || static_cast<std::size_t>(row.draw) > paid.size())
            continue;
        stats::PaidDraw& p = paid[static_cast<std::size_t>(row.draw - 1)];
        for (std::size_t t = 0; t < row.tiers.size(); ++t) {
            p.winners[t] = row.tiers[t].winners;
            p.prizes[t] = row.tiers[t].prize;
        }
        p.sales = row.sales;
    }
    return paid;
}

PopularityKeeper::PopularityKeeper(QObject* parent) : QObject(parent)
{
    connect(&watcher_, &QFutureWatcherBase::finished, this, [this] {
        // A finish of a fit replaced by a newer one can still be on its way.
        if (watcher_.isRunning() || watcher_.isCanceled() || watcher_.future().resultCount() == 0)
            return;
        const stats::PopularityModel fitted = watcher_.result();
        if (!fitted.fitted)
            return;
        model_ = fitted;
        emit modelChanged();
    });
}

PopularityKeeper::~PopularityKeeper()
{
    // Waits so that the worker never outlives the watcher that reports its result.
    watcher_.waitForFinished();
}

void PopularityKeeper::refit(stats::PaidDraws paid)
{
    // The fit takes well under a second and cannot be interrupted; a newer one waits for it.
    watcher_.waitForFinished();
    const bool had = model_.has_value();
    model_.reset();
    const auto usable = std::count_if(paid.begin(), paid.end(), [](const stats::PaidDraw& p) {
        return p.winners[0] && stats::ticketsSold(p).count > 0.0;
    });
    // With fewer usable draws no fit starts, and model() stays empty until the next refit.
    if (usable >= stats::MinimumDraws)
        watcher_.setFuture(QtConcurrent::run(
            [](const stats::PaidDraws& draws) { return stats::fitPopularity(draws); },
            std::move(paid)));
    // The signal fires for the drop only when a model existed, so windows learn it is gone;
    // otherwise the next signal comes when the fit lands.
    if (had)
        emit modelChanged();
}

} // namespace app
