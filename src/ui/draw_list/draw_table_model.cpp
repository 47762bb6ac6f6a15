/*
 * Feeds the draw table: DrawTableModel turns each record of its own copy of the history into one
 * row, with display text and a numeric SortRole per column. DrawFilter sits over it, sorts by
 * SortRole, and keeps the rows that the DrawQuery from parseDrawQuery asks for. A query asks for
 * one draw number, one date, or a set of main numbers. Rows never carry their draw number; it is
 * always derived as row + 1. So the history's order must match draw order.
 */
#include "ui/draw_list/draw_table_model.h"

#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <limits>

#include "formats/result_import.h"
#include "game/game.h"
#include "history/draw_entry.h"

namespace ui {

namespace {

using Column = DrawTableModel::Column;

// Falls back to the raw dateCode when heiseiDate cannot read it, so an odd record still shows
// something.
QString dateShown(const history::DrawRecord& record)
{
    const auto date = history::heiseiDate(record.dateCode);
    return QString::fromStdString(date ? history::dateText(*date) : record.dateCode);
}

// Days since 1970 for a date that reads; the rest sort before every real date.
qint64 dateKey(const history::DrawRecord& record)
{
    const auto date = history::heiseiDate(record.dateCode);
    // The lowest qint64 also never equals a real day count, so a date search never matches such a
    // row.
    return date ? std::chrono::sys_days(*date).time_since_epoch().count()
                : std::numeric_limits<qint64>::min();
}

// Gives the integer for every column except the date. The number column is the draw number, the
// bonus column is the negation of record.bonus, and main columns 2 to 6 index mainNumbers 0 to 4.
// Any other column makes at() throw.
int cellNumber(const history::DrawRecord& record, int column, int number)
{
    if (column == Column::NumberColumn)
        return number;
    if (column == Column::BonusColumn)
        return -record.bonus;
    return record.mainNumbers.at(static_cast<std::size_t>(column - Column::FirstMainColumn));
}

} // namespace

// The main numbers keep the record's order, and the bonus is negated exactly as in the table's
// bonus column.
QString drawSummary(const history::DrawRecord& record, int number)
{
    QString text = QStringLiteral("第%1回（%2）本数字").arg(number).arg(dateShown(record));
    for (auto n : record.mainNumbers)
        text += u' ' + QString::number(n);
    return text + QStringLiteral("・ボーナス数字 %1").arg(-record.bonus);
}

DrawTableModel::DrawTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// The reset makes attached views and the filter drop every row and read them again; the model
// keeps its own copy of `draws`.
void DrawTableModel::setHistory(const history::DrawHistory& draws)
{
    beginResetModel();
    draws_ = draws;
    endResetModel();
}

bool DrawTableModel::holdsAll(int row, const QList<int>& numbers) const
{
    // An empty `numbers` list is held by every draw, which is how an empty or rejected query shows
    // all rows.
    const auto& mains = draws_.draw(drawNumber(row)).mainNumbers;
    return std::all_of(numbers.begin(), numbers.end(), [&mains](int n) {
        return std::find(mains.begin(), mains.end(), n) != mains.end();
    });
}

int DrawTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : draws_.drawCount();
}

int DrawTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DrawTableModel::data(const QModelIndex& index, int role) const
{
    // Guards against indexes taken before the last setHistory reset.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int number = drawNumber(index.row());
    const history::DrawRecord& record = draws_.draw(number);
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (column == DateColumn)
            return dateShown(record);
        return QString::number(cellNumber(record, column, number));
    case SortRole:
        if (column == DateColumn)
            return dateKey(record);
        // SortRole returns integers rather than text, so the filter sorts 9 before 10 and orders
        // dates by day count.
        return cellNumber(record, column, number);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column == DateColumn ? Qt::AlignCenter
                                                        : Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DrawTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // The hidden row header names each row by its draw, sorted or not, for screen readers.
    if (orientation == Qt::Vertical)
        return QStringLiteral("第%1回").arg(drawNumber(section));
    switch (section) {
    case NumberColumn:
        return QStringLiteral("回");
    case DateColumn:
        return QStringLiteral("抽せん日");
    case BonusColumn:
        return QStringLiteral("ボーナス");
    default:
        return QStringLiteral("本数字%1").arg(section - FirstMainColumn + 1);
    }
}

// Tries the forms in a fixed order: a draw name, then a date start, then a list of numbers.
// "第1400回" gives drawNumber 1400, "令和8年12月8日" goes to parseWrittenDate, and "5、12" gives numbers
// [5, 12].
DrawQuery parseDrawQuery(const QString& text)
{
    static const QRegularExpression DrawName(QStringLiteral("^第?\\s*(\\d{1,5})\\s*回$"));
    static const QRegularExpression Separators(QStringLiteral("[\\s,、，・/]+"));
    // NFKC folds full-width digits, commas and spaces to ASCII before any pattern is tried.
    const QString typed = text.normalized(QString::NormalizationForm_KC).trimmed();
    // Four digits and a separator, or an era name, begin a date and never a list of numbers.
    static const QRegularExpression DateStart(
        QStringLiteral("^(\\d{4}\\s*[-/.年]|令和|平成|[RH]\\d)"));
    DrawQuery query;
    if (const auto match = DrawName.match(typed); match.hasMatch()) {
        query.drawNumber = match.captured(1).toInt();
        return query;
    }
    if (DateStart.match(typed).hasMatch()) {
        auto date = formats::parseWrittenDate(typed);
        if (const auto* day = std::get_if<std::chrono::year_month_day>(&date))
            query.date = *day;
        else
            query.problem = QStringLiteral("「%1」%2").arg(typed.left(24), std::get<QString>(date));
        return query;
    }
    const QStringList tokens = typed.split(Separators, Qt::SkipEmptyParts);
    for (const QString& token : tokens) {
        bool isNumber = false;
        // A token of more than five characters is never converted and counts as not a number.
        // Signs are refused explicitly because toInt accepts them.
        const int value = token.size() <= 5 ? token.toInt(&isNumber) : 0;
        if (!isNumber || token.startsWith(u'+') || token.startsWith(u'-')) {
            query.problem = QStringLiteral("「%1」は数字ではありません。").arg(token.left(16));
            break;
        }
        // Only a lone token can name a draw. "1400" gives draw 1400, but "1400 5" reports 1400 as
        // out of range.
        if (tokens.size() == 1 && value > game::HighestNumber) {
            query.drawNumber = value;
            return query;
        }
        if (!game::isLotteryNumber(value)) {
            query.problem = QStringLiteral("%1は1〜31の外です。").arg(value);
            break;
        }
        // Repeats are dropped, so "5 5 12" asks for [5, 12].
        if (!query.numbers.contains(value))
            query.numbers << value;
    }
    // A rejected query keeps no numbers, so it filters nothing and every draw stays shown.
    if (!query.problem.isEmpty())
        query.numbers.clear();
    return query;
}

DrawFilter::DrawFilter(DrawTableModel* draws, QObject* parent)
    : QSortFilterProxyModel(parent), draws_(draws)
{
    setSourceModel(draws);
    setSortRole(DrawTableModel::SortRole);
}

void DrawFilter::setQuery(DrawQuery query)
{
    query_ = std::move(query);
    // Makes the proxy run filterAcceptsRow again for every source row.
    invalidateFilter();
}

bool DrawFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    // A draw number wins over a date, and a date over numbers; parseDrawQuery sets at most one of
    // them.
    if (query_.drawNumber)
        return DrawTableModel::drawNumber(sourceRow) == *query_.drawNumber;
    if (query_.date)
        return draws_->index(sourceRow, DrawTableModel::DateColumn)
                   .data(DrawTableModel::SortRole)
                   .toLongLong() == std::chrono::sys_days(*query_.date).time_since_epoch().count();
    return draws_->holdsAll(sourceRow, query_.numbers);
}

} // namespace ui
