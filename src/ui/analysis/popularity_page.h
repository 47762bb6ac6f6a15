#pragma once
// The "人気" page: how many other players choose each number and a few patterns, measured from
// the real 1等 winners, and what choosing the sets it puts least popular was worth on draws the
// model never saw. It fits and tests on a worker thread of its own, with its own progress and
// 中止, once for each history it is given.

#include <QFutureWatcher>
#include <QWidget>

#include <optional>

#include "stats/popularity.h"
#include "stats/popularity_holdout.h"
#include "stats/test_family.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace ui {

struct PopularityFigures
{
    stats::PopularityModel model;
    stats::PopularityHoldout holdout;
    int drawsWithPayouts = 0;
};

class PopularityPage : public QWidget
{
    Q_OBJECT
public:
    explicit PopularityPage(QWidget* parent = nullptr);
    ~PopularityPage() override;

    // Starts over on these draws; work for the previous ones is stopped. False when there are too
    // few payouts to measure anything, so no test will be made.
    bool setPaidDraws(stats::PaidDraws paid);
    // Its verdict is one of the window's family: whether the popularity is beyond chance is read
    // from the family's adjusted p-value, not from the test alone.
    void setTests(const stats::TestFamily& tests);
    bool isWorking() const { return working_; }

public slots:
    void cancel();

signals:
    void figuresFound(const ui::PopularityFigures& figures);
    // The out-of-sample test's p-value once the work ends; none when it was stopped or made no
    // test.
    void tested(std::optional<double> pValue);

private:
    void showFigures(const PopularityFigures& figures);
    void showNoFigures(const QString& why);
    void showSentence();
    void finished();

    QLabel* sentence_ = nullptr;
    QLabel* plainWords_ = nullptr;
    QTableWidget* returnTable_ = nullptr;
    QLabel* methodNote_ = nullptr;
    QTableWidget* numberTable_ = nullptr;
    QTableWidget* patternTable_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    QFutureWatcher<PopularityFigures> watcher_;
    bool working_ = false;
    int drawsWithPayouts_ = 0;
    std::optional<PopularityFigures> shown_;
    bool beyondChance_ = false;
};

} // namespace ui
