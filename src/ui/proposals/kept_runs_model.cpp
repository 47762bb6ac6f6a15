/*
 * Shows the kept runs as a two-level tree whose rows are worked out on demand. setRuns turns each
 * log record, newest first, into a Run that holds its check against the history, its balance and
 * its draw's real prizes when the table has them. index, parent and rowCount encode the tree in
 * the internal id alone: zero for a run's row, and the run's place plus one for a set's row. data
 * sends run rows to runCell, which fills only the caption, and set rows to setCell, which builds
 * one set's caption, hit count, tier, prize and number cells.
 */
#include "ui/proposals/kept_runs_model.h"

#include <QBrush>
#include <QFont>

#include "ui/look/dates.h"
#include "ui/look/game_names.h"
#include "ui/proposals/run_texts.h"

namespace ui {

namespace {

// A run's row has id 0; a set's row carries its run's place plus one, so it finds its parent
// without anything stored per set.
constexpr quintptr RunRowId = 0;

// Puts a log record in the form stats::checkRun takes: the draw number, the draw date only when
// the record has one, and its sets copied into the run's own container.
stats::KeptRun keptRun(const formats::ProposalRecord& record)
{
    return {record.drawNumber,
            record.drawDate ? std::optional(fromQDate(*record.drawDate)) : std::nullopt,
            {record.sets.begin(), record.sets.end()}};
}

// The default font made bold; it is used for run captions, won tiers and numbers that hit.
QFont boldFont()
{
    QFont font;
    font.setBold(true);
    return font;
}

} // namespace

void KeptRunsModel::setRuns(const QList<formats::ProposalRecord>& records,
                            const history::DrawHistory& history, const history::PrizeTable& prizes)
{
    // The reset makes views drop every index they hold, which is needed because a set row's id is
    // its run's place and every place shifts when the runs are rebuilt.
    beginResetModel();
    runs_.clear();
    runs_.reserve(static_cast<std::size_t>(records.size()));
    // The log only grows at its end: the last line is the newest run.
    for (auto record = records.crbegin(); record != records.crend(); ++record) {
        // The outcome is worked out first because runBalance values that outcome; balance and
        // prizes start empty and are filled in the next two lines.
        Run run{*record, stats::checkRun(keptRun(*record), history), {}, {}};
        run.balance = stats::runBalance(run.outcome, record->drawNumber, prizes);
        // When the table has no entry for the draw, prizes stays empty and setCell later passes a
        // null pointer to stats::payout.
        if (const history::DrawPrizes* paid = prizes.find(record->drawNumber))
            run.prizes = *paid;
        runs_.push_back(std::move(run));
    }
    endResetModel();
}

const KeptRunsModel::Run* KeptRunsModel::runAt(const QModelIndex& index) const
{
    // A set's row has a nonzero id and gets null, so callers must move to the parent first, as the
    // window's delete button does.
    if (!index.isValid() || index.internalId() != RunRowId)
        return nullptr;
    return &runs_[static_cast<std::size_t>(index.row())];
}

QModelIndex KeptRunsModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    // A top-level row is a run; its id stays RunRowId whatever the column.
    if (!parent.isValid())
        return createIndex(row, column, RunRowId);
    // For example, set 2 under run 4 gets row 2 and id 5; the id is the same for every column of
    // that set.
    return createIndex(row, column, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex KeptRunsModel::parent(const QModelIndex& child) const
{
    // Run rows and invalid indexes have no parent.
    if (!child.isValid() || child.internalId() == RunRowId)
        return {};
    // Id 5 gives back run row 4. The parent is always given in the caption column, because only
    // that column's cell has children (see rowCount).
    return createIndex(static_cast<int>(child.internalId() - 1), CaptionColumn, RunRowId);
}

int KeptRunsModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(runs_.size());
    // Set rows, and run cells outside the caption column, report no children, so only the caption
    // shows the expand arrow.
    if (parent.internalId() != RunRowId || parent.column() != CaptionColumn)
        return 0;
    // A run's children are its record's sets, one row each.
    return static_cast<int>(runs_[static_cast<std::size_t>(parent.row())].record.sets.size());
}

int KeptRunsModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

Qt::ItemFlags KeptRunsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    // Set rows are marked childless, so views do not ask for their rowCount.
    if (index.isValid() && index.internalId() != RunRowId)
        flags |= Qt::ItemNeverHasChildren;
    return flags;
}

QVariant KeptRunsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display text is given; vertical headers and other roles are left to the
    // view.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case CaptionColumn:
        return QStringLiteral("予想");
    case HitsColumn:
        return QStringLiteral("一致");
    case TierColumn:
        return QStringLiteral("結果");
    case PrizeColumn:
        return QStringLiteral("当せん金");
    default:
        // The number columns are 1 to 5, so section 1 reads "1" and section 5 reads "5".
        return QString::number(section - FirstNumberColumn + 1);
    }
}

QVariant KeptRunsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The row indexes runs_, which is newest first as setRuns built it.
    if (index.internalId() == RunRowId)
        return runCell(runs_[static_cast<std::size_t>(index.row())], index.column(), role);
    // Id minus one is the run's place, and the index's own row is the set's place within that run.
    return setCell(runs_[static_cast<std::size_t>(index.internalId() - 1)],
                   static_cast<std::size_t>(index.row()), index.column(), role);
}

QVariant KeptRunsModel::runCell(const Run& run, int column, int role)
{
    // The caption spans the row.
    if (column != CaptionColumn)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return runCaption(run.record, run.outcome, run.balance);
    case Qt::FontRole:
        return boldFont();
    default:
        return {};
    }
}

QVariant KeptRunsModel::setCell(const Run& run, std::size_t set, int column, int role)
{
    const stats::SetOutcome& outcome = run.outcome.sets[set];
    // Hits, tier and prize are only filled once the run's draw has been checked.
    const bool checked = run.outcome.state == stats::RunState::Checked;
    if (column == CaptionColumn) {
        if (role != Qt::DisplayRole)
            return {};
        // Sets are counted from 1: a wheel's set reads 組 n, and any other method's set reads 予想出目
        // n.
        return run.record.mode == game::Method::Wheel ? QStringLiteral("組 %1").arg(set + 1)
                                                      : QStringLiteral("予想出目 %1").arg(set + 1);
    }
    if (column == HitsColumn) {
        if (role == Qt::DisplayRole && checked)
            return QStringLiteral("%1 個").arg(outcome.mainHits);
        return {};
    }
    if (column == TierColumn) {
        if (role == Qt::DisplayRole && checked)
            return tierName(outcome.tier);
        // A run still waiting for its draw shows 抽せん待ち; a run in any other unchecked state leaves
        // the cell empty.
        if (role == Qt::DisplayRole && run.outcome.state == stats::RunState::Waiting)
            return QStringLiteral("抽せん待ち");
        if (role == Qt::FontRole && checked && outcome.tier != stats::Tier::None)
            return boldFont();
        return {};
    }

    if (column == PrizeColumn) {
        // Losing sets and unchecked runs show no prize.
        if (!checked || outcome.tier == stats::Tier::None)
            return {};
        const stats::Payout paid = stats::payout(outcome.tier, run.prizes ? &*run.prizes : nullptr);
        if (role == Qt::DisplayRole)
            return yen(paid.yen) + (paid.theoretical ? QStringLiteral("（理論値）") : QString());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    }

    // The columns left are the five number columns: column 3, for example, is place 2 of the set.
    const auto place = static_cast<std::size_t>(column - FirstNumberColumn);
    const int number = outcome.set[place];
    const bool hit = outcome.mainHit[place] || outcome.bonusHit[place];
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(number);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::BackgroundRole:
        // A main hit takes the main colour even if the bonus also matched; numbers that did not
        // hit keep the view's own background.
        return hit ? QVariant(QBrush(outcome.mainHit[place] ? MainHitColor : BonusHitColor))
                   : QVariant();
    case Qt::ForegroundRole:
        // The text is forced to black so it reads on the coloured background whatever the palette.
        return hit ? QVariant(QBrush(Qt::black)) : QVariant();
    case Qt::FontRole:
        return hit ? QVariant(boldFont()) : QVariant();
    case Qt::AccessibleTextRole:
        // A number that did not hit has no extra accessible text, so the view falls back to the
        // display text.
        if (!hit)
            return {};
        return QStringLiteral("%1 %2").arg(number).arg(
            outcome.mainHit[place] ? QStringLiteral("一致") : QStringLiteral("ボーナス一致"));
    default:
        return {};
    }
}

} // namespace ui
