#pragma once
// The "組み合わせ" page: how often each pair of numbers came out together, as a heat map and a
// table of the most frequent pairs, and whether the most frequent one is more than chance gives.
// That last answer comes from a simulation run elsewhere; until it arrives the page says so.

#include <QWidget>

#include <optional>

#include "stats/pair_figures.h"
#include "stats/test_family.h"

class QLabel;
class QTableWidget;

namespace ui {

class ChartView;
class PairHeatMap;

class PairsPage : public QWidget
{
    Q_OBJECT
public:
    explicit PairsPage(QWidget* parent = nullptr);

    // Shows the counts, and the simulation as under way.
    void setFigures(const stats::PairFigures& figures);
    // Without a chance, the simulation is under way or, `cancelled`, stopped.
    void showChance(const std::optional<stats::LargestPairChance>& chance, bool cancelled);
    // The window's tests, read together: the largest pair's verdict is read among them.
    void setTests(const stats::TestFamily& tests);
    ChartView* chart() const;

private:
    void showSentence();

    stats::PairFigures figures_;
    std::optional<stats::LargestPairChance> chance_;
    bool cancelled_ = false;
    stats::TestFamily tests_;
    QLabel* sentence_ = nullptr;
    PairHeatMap* heatMap_ = nullptr;
    QTableWidget* topPairsTable_ = nullptr;
    QLabel* tiesLeftOut_ = nullptr;
    QLabel* range_ = nullptr;
};

} // namespace ui
