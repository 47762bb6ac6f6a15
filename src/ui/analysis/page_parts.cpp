/*
 * Formats figures for the analysis pages and builds the tables and sentence labels they share.
 * pNumber rounds a p-value and pText prefixes it for the sentences; SortableItem keeps a numeric
 * key in Qt::UserRole so that a sorted column orders by value. makeTable and makeSentence set up
 * the widgets, and the fit functions size a table after its rows are filled. nameRowsByColumn ties
 * hidden row headers to one column through the table's model signals, so it keeps working as rows
 * are filled and sorted.
 */
#include "ui/analysis/page_parts.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include <cmath>

#include "stats/verdicts.h"

namespace ui {

QString pNumber(double p)
{
    // Everything below 0.001 reads as a bound rather than a number, and that includes zero and
    // negative values.
    if (p < 0.001)
        return QStringLiteral("< 0.001");
    // Two significant digits, rounded: 0.0028 stays 0.0028 and 0.0995 becomes 0.10. One more
    // wherever rounding would carry p across the level, so 0.0496 never reads 0.050 beside a
    // verdict made below it.
    const int magnitude = static_cast<int>(std::floor(std::log10(p)));
    // Decimals that give two significant digits: 0.35 has magnitude -1, so it gets 2 decimals;
    // 0.0028 has magnitude -3, so it gets 4.
    const int significant = 1 - magnitude;
    int decimals = significant;
    double rounded = 0.0;
    // Adds one decimal at a time until the rounded value falls on the same side of the level as p
    // itself. Eight decimals end the search whatever the outcome.
    for (;; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        rounded = std::round(p * scale) / scale;
        if ((rounded < stats::SignificanceLevel) == (p < stats::SignificanceLevel) || decimals >= 8)
            break;
    }
    // Rounding can carry into the next decade: 0.0995 at 3 decimals is 0.100, which reaches
    // 10^(-2+1), so one decimal is dropped and it reads 0.10, still two significant digits. This
    // is done only when no decimal was added for the level.
    if (decimals == significant && rounded >= std::pow(10.0, magnitude + 1))
        --decimals;
    // Keeps at least one decimal even when the drop above would leave none.
    return QString::number(rounded, 'f', std::max(decimals, 1));
}

QString pText(double p)
{
    const QString number = pNumber(p);
    // pNumber's bound already carries its '<', so only exact values get '='.
    return number.startsWith(u'<') ? QStringLiteral("p ") + number
                                   : QStringLiteral("p = ") + number;
}

QString decimal(double value)
{
    return QString::number(value, 'f', value < 10.0 ? 2 : 1);
}

QString grouped(int value)
{
    // The Japanese locale groups thousands with commas, so 169911 reads 169,911.
    return QLocale(QLocale::Japanese).toString(value);
}

SortableItem::SortableItem(const QString& text, double key) : QTableWidgetItem(text)
{
    // The key sits in Qt::UserRole beside the display text, so sorting reads the number while the
    // text can carry units or marks such as （同順）.
    setData(Qt::UserRole, key);
    setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

bool SortableItem::operator<(const QTableWidgetItem& other) const
{
    // Compares the keys as doubles. An item with no key in Qt::UserRole converts to 0, so a plain
    // QTableWidgetItem in the same column sorts as zero.
    return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
}

QTableWidget* makeTable(QWidget* parent, const QString& name, const QStringList& headers)
{
    // Starts with no rows; callers size it with setRowCount before filling it.
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control; the arrows move between cells.
    table->setTabKeyNavigation(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

QLabel* makeSentence(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    // The sentence can be selected and copied with the mouse.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

namespace {

void nameRows(QTableWidget* table, int column)
{
    // Fixed while the names change: one resize at the end rather than one for every row.
    QHeaderView* header = table->verticalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* cell = table->item(row, column);
        // A row with no cell in the column gets an empty header.
        table->setVerticalHeaderItem(row, new QTableWidgetItem(cell ? cell->text() : QString()));
    }
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
}

} // namespace

void nameRowsByColumn(QTableWidget* table, int column)
{
    // Cells arrive one by one as a table fills; the names follow once it is filled.
    auto* later = new QTimer(table);
    // A zero-interval single-shot timer collapses many changes into one renaming. Each change to
    // the named column restarts it, and it fires once control returns to the event loop after
    // filling.
    later->setSingleShot(true);
    later->setInterval(0);
    QObject::connect(later, &QTimer::timeout, table, [table, column] { nameRows(table, column); });
    QObject::connect(table->model(), &QAbstractItemModel::dataChanged, later,
                     [later, column](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                         // Changes that lie wholly outside the named column leave the names as
                         // they are.
                         if (topLeft.column() <= column && column <= bottomRight.column())
                             later->start();
                     });
    // Sorting reorders rows and reports it through layoutChanged, so the names are rewritten at
    // once and each header follows its row.
    QObject::connect(table->model(), &QAbstractItemModel::layoutChanged, table,
                     [table, column] { nameRows(table, column); });
}

void fitHeightToRows(QTableWidget* table)
{
    table->resizeRowsToContents();
    // Header plus the frame on both sides, then every row's height. setFixedHeight keeps the table
    // at exactly this size.
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    table->setFixedHeight(height);
}

void fitWidthToColumns(QTableWidget* table)
{
    QHeaderView* header = table->horizontalHeader();
    // While the last section stretches, its size is the leftover width rather than what its
    // content needs. Stretching is therefore turned off for the measure and back on after it.
    header->setStretchLastSection(false);
    header->resizeSections(QHeaderView::ResizeToContents);
    // Room for the vertical scroll bar is kept so that the bar, when rows overflow, does not
    // squeeze the columns.
    int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < table->columnCount(); ++column)
        width += header->sectionSize(column);
    header->setStretchLastSection(true);
    table->setMinimumWidth(width);
    // The minimum width already holds every column, so a horizontal bar is never needed.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace ui
