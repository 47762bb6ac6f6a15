#pragma once
// A chart's figures as a table that sorts by any column: what the chart shows, for a screen reader
// or anyone who wants the numbers.

#include <QDialog>

namespace ui {

class ChartView;

class ChartTableDialog : public QDialog
{
    Q_OBJECT
public:
    // The figures as they stand now; the dialog does not follow later changes of the chart.
    explicit ChartTableDialog(const ChartView& chart, QWidget* parent = nullptr);
};

} // namespace ui
