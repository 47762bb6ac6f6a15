/*
 * Shows a ChartView's figures in a dialog: the chart's description on top, each cell of
 * chart.table() as a sortable item, and a Close button. The table is filled once in the
 * constructor and sorted by its first column. The dialog is then sized from the font and the
 * table's width and kept within the screen.
 */
#include "ui/analysis/chart_table_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/analysis/page_parts.h"
#include "ui/look/accessibility.h"
#include "ui/widgets/chart_view.h"

namespace ui {

ChartTableDialog::ChartTableDialog(const ChartView& chart, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("chartTableDialog"));
    setWindowTitle(chart.accessibleName() + QStringLiteral("の数値"));

    auto* description = new QLabel(chart.accessibleDescription(), this);
    description->setObjectName(QStringLiteral("chartDescription"));
    description->setWordWrap(true);

    const ChartTable figures = chart.table();
    QTableWidget* table = makeTable(this, QStringLiteral("chartTable"), figures.headers);
    table->setAccessibleName(windowTitle());
    table->setAccessibleDescription(chart.accessibleDescription());
    nameRowsByColumn(table, 0);
    table->setRowCount(static_cast<int>(figures.rows.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const std::vector<ChartCell>& cells = figures.rows[static_cast<std::size_t>(row)];
        // A row may hold fewer cells than there are headers; each row fills only as many columns
        // as it has cells.
        for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
            const ChartCell& cell = cells[static_cast<std::size_t>(column)];
            table->setItem(row, column, new SortableItem(cell.text, cell.key));
        }
    }
    // Sorting is turned on only after the fill, since with sorting on, QTableWidget can move a row
    // while its cells are still being set.
    table->setSortingEnabled(true);
    table->sortItems(0);
    sortFromContextMenu(table);
    fitWidthToColumns(table);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(description);
    layout->addWidget(table, 1);
    layout->addWidget(buttons);

    const QFontMetrics metrics(font());
    // The width is the table's minimum width plus two line heights, and the height is thirty
    // lines: with a 16-pixel line that is 480 pixels. On a screen both are capped at 90 % of its
    // available size; with no screen the size stands as computed.
    QSize size(table->minimumWidth() + metrics.height() * 2, metrics.height() * 30);
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
}

} // namespace ui
