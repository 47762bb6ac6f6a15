#pragma once
// The "過去成績" page: how both methods would have done on the past draws, tier by tier against
// what random sets win, and their wins summed draw by draw. The backtest runs elsewhere; until its
// result arrives the page says why it has none.

#include <QWidget>

#include <optional>

#include "stats/backtest.h"
#include "stats/test_family.h"

class QLabel;
class QTableWidget;

namespace ui {

class ChartView;
class CumulativeChart;

class BacktestPage : public QWidget
{
    Q_OBJECT
public:
    explicit BacktestPage(QWidget* parent = nullptr);

    void showResult(const stats::Backtest& result);
    // Empty tables, and why: fewer than two draws, the backtest `cancelled`, or still at work.
    void showNoResult(int drawCount, bool cancelled);
    // The window's tests, read together: the headline's verdict is read among them.
    void setTests(const stats::TestFamily& tests);
    ChartView* chart() const;

private:
    std::optional<stats::Backtest> result_;
    stats::TestFamily tests_;
    QLabel* sentence_ = nullptr;
    QTableWidget* narrowingTable_ = nullptr;
    QTableWidget* whimTable_ = nullptr;
    CumulativeChart* chart_ = nullptr;
};

} // namespace ui
