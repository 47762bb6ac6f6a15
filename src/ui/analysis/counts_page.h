#pragma once
// The "出現回数" page: how often each number came out against the band chance gives, as a chart
// over the whole history or its latest draws, and as a table.

#include <QWidget>

#include "stats/number_figures.h"
#include "stats/test_family.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace ui {

class ChartView;
class CountChart;

class CountsPage : public QWidget
{
    Q_OBJECT
public:
    explicit CountsPage(QWidget* parent = nullptr);

    void setFigures(const stats::NumberFigures& figures);
    // The window's tests, read together: the whole history's verdict is read among them.
    void setTests(const stats::TestFamily& tests);
    ChartView* chart() const;

private:
    void showChart();
    void showSentence();
    void fillTable();

    stats::NumberFigures figures_;
    stats::TestFamily tests_;
    QLabel* sentence_ = nullptr;
    QComboBox* rangeBox_ = nullptr;
    CountChart* chart_ = nullptr;
    QTableWidget* table_ = nullptr;
};

} // namespace ui
