#pragma once
// The popularity model on the app's side: every draw of the history with what was paid on it, and the one fitted model the windows ask, refitted off the GUI thread once per
// history change.

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "history/draw_history.h"
#include "history/prize_table.h"
#include "stats/popularity.h"

namespace app {

// The history's draws in order, each with what it paid as far as `prizes` know.
stats::PaidDraws paidDraws(const history::DrawHistory& history, const history::PrizeTable& prizes);

class PopularityKeeper : public QObject
{
    Q_OBJECT
public:
    explicit PopularityKeeper(QObject* parent = nullptr);
    ~PopularityKeeper() override;

    // Fits on these draws on a worker thread; the model of the previous draws is dropped at once,
    // so no window shows figures of a history that is gone.
    void refit(stats::PaidDraws paid);
    // Empty while fitting, and when too few draws have payouts.
    const std::optional<stats::PopularityModel>& model() const { return model_; }
    bool isFitting() const { return watcher_.isRunning(); }

signals:
    void modelChanged();

private:
    QFutureWatcher<stats::PopularityModel> watcher_;
    std::optional<stats::PopularityModel> model_;
};

} // namespace app
