#pragma once
// What the analysis pages share: how they write their figures, tables that sort by the figure
// rather than by its text, and the bold sentence above each page that says what its figures mean.

#include <QString>
#include <QStringList>
#include <QTableWidgetItem>

class QLabel;
class QTableWidget;
class QWidget;

namespace ui {

// A p-value as the tables show it, to two significant digits: "< 0.001", "0.0028", "0.35"; more
// where two would round it across the significance level: "0.0496".
QString pNumber(double p);
// A p-value as the sentences quote it: "p < 0.001", "p = 0.012".
QString pText(double p);
// Two decimals under 10, one from there on.
QString decimal(double value);
// With the thousands separated, as Japanese writes them.
QString grouped(int value);

// Sorts by a number kept beside the shown text.
class SortableItem : public QTableWidgetItem
{
public:
    SortableItem(const QString& text, double key);
    bool operator<(const QTableWidgetItem& other) const override;
};

// Read-only, selected by rows, sized to the contents.
QTableWidget* makeTable(QWidget* parent, const QString& name, const QStringList& headers);
QLabel* makeSentence(QWidget* parent, const QString& name);
// The hidden row header of each row says the text of its cell in `column`, so a screen reader
// names the row by it rather than by its place, and keeps doing so as the table is sorted.
void nameRowsByColumn(QTableWidget* table, int column);

// Every row as tall as the font needs and no taller, and the table as tall as its rows, so the
// short tables need no scroll bar at any scale.
void fitHeightToRows(QTableWidget* table);
// As wide as every column needs, so only the rows ever scroll.
void fitWidthToColumns(QTableWidget* table);

} // namespace ui
