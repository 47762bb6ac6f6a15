#pragma once
// The popularity model on the app's side: what it reads, every draw of the history with what was
// paid on it, and the one fitted model the windows ask, refitted off the GUI thread once per
// history change.

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "history/draw_history.h"
#include "stats/popularity.h"

namespace app {

// One draw's line of the prize file: winners and prize per winner of 1等..4等, and the sales.
// Unknown figures are empty; winners 0 is 該当なし.
struct PrizeRow
{
    int draw = 0;
    std::array<std::optional<std::int64_t>, stats::TierCount> winners{};
    std::array<std::optional<std::int64_t>, stats::TierCount> prizes{};
    std::optional<std::int64_t> sales;
};

// The history's draws in order, each with its row when there is one; rows for draws the history
// does not hold are left out.
stats::PaidDraws paidDraws(const history::DrawHistory& history, const std::vector<PrizeRow>& rows);

// Reads prizes.csv beside the history file for the popularity figures, until the model keeps the
// prize table itself: then paidDraws takes its rows and this goes. A missing, oversized or
// unreadable file gives no rows, and a line that does not read is left out, so the figures
// say they have too few payouts rather than fail.
std::vector<PrizeRow> readPrizeRowsBeside(const QString& historyFile);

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
