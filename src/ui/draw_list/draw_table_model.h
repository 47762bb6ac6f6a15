#pragma once
// Every draw of the history as table rows, and the search over them: by draw number, or by the
// numbers a draw holds.

#include <QAbstractTableModel>
#include <QList>
#include <QSortFilterProxyModel>
#include <QString>

#include <chrono>
#include <optional>

#include "history/draw_history.h"

namespace ui {

// 第1400回（2026/08/18）本数字 1 14 15 17 29・ボーナス数字 30
QString drawSummary(const history::DrawRecord& record, int number);

class DrawTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NumberColumn, DateColumn, FirstMainColumn, BonusColumn = FirstMainColumn + 5 };
    static constexpr int ColumnCount = BonusColumn + 1;
    // What a column sorts by: the number, or the date as a day count, rather than the text.
    static constexpr int SortRole = Qt::UserRole;

    explicit DrawTableModel(QObject* parent = nullptr);

    // Shows `draws` in place of what the table held.
    void setHistory(const history::DrawHistory& draws);
    const history::DrawHistory& history() const { return draws_; }

    // Row r holds draw r + 1.
    static int drawNumber(int row) { return row + 1; }
    // Whether the draw in `row` has every one of `numbers` among its main numbers.
    bool holdsAll(int row, const QList<int>& numbers) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    history::DrawHistory draws_;
};

// What the search field asks for: one draw by its number, or the draws holding some numbers.
struct DrawQuery
{
    std::optional<int> drawNumber;
    std::optional<std::chrono::year_month_day> date;
    QList<int> numbers;
    QString problem; // why the text asks for nothing; every draw is shown meanwhile

    bool isEmpty() const { return !drawNumber && !date && numbers.isEmpty(); }
};

// "1400回", "第1400回" and a lone number above 31 name a draw; a date (2026/12/08, 2026-12-08,
// 令和8年12月8日) the draw held that day; numbers from 1 to 31, apart by blanks or commas, ask
// for the draws holding them all. Full-width digits count.
DrawQuery parseDrawQuery(const QString& text);

// The rows a query leaves, sorted by SortRole.
class DrawFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit DrawFilter(DrawTableModel* draws, QObject* parent = nullptr);

    void setQuery(DrawQuery query);
    const DrawQuery& query() const { return query_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    DrawTableModel* draws_;
    DrawQuery query_;
};

} // namespace ui
