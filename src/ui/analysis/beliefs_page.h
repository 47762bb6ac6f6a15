#pragma once
// The "思い込みの検証" page: what players often believe about the draws, each set beside what fair
// draws give exactly: the waits between a number's appearances, the numbers that come again from
// the last draw, the sum and the odd numbers of a draw, and the bonus number. Each panel has a
// chart, its expectation in words, one sentence that reads its test, and its figures as a table.

#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

#include "stats/belief_figures.h"
#include "stats/test_family.h"

class QLabel;

namespace ui {

class ChartView;
class ExpectationChart;

class BeliefsPage : public QWidget
{
    Q_OBJECT
public:
    explicit BeliefsPage(QWidget* parent = nullptr);

    void setFigures(const stats::BeliefFigures& figures);
    // While the figures are computed, or once that was stopped.
    void showNoFigures(bool cancelled);
    // The window's tests, read together: each panel's verdict is read among them.
    void setTests(const stats::TestFamily& tests);
    std::vector<ChartView*> charts() const;

signals:
    void tableRequested(const ChartView& chart);

private:
    // A chart and the short name its table button gives it.
    using NamedChart = std::pair<ExpectationChart*, QString>;
    QWidget* buildPanel(const QString& name, const QString& title, QLabel*& sentence,
                        const QString& expectation, const std::vector<NamedChart>& charts);
    ExpectationChart* makeChart(const QString& name);
    void showSentences();

    std::optional<stats::BeliefFigures> figures_;
    stats::TestFamily tests_;
    QLabel* gapSentence_ = nullptr;
    QLabel* repeatSentence_ = nullptr;
    QLabel* drawSentence_ = nullptr;
    QLabel* bonusSentence_ = nullptr;
    ExpectationChart* gapChart_ = nullptr;
    ExpectationChart* repeatChart_ = nullptr;
    ExpectationChart* sumChart_ = nullptr;
    ExpectationChart* oddChart_ = nullptr;
    ExpectationChart* bonusChart_ = nullptr;
};

} // namespace ui
