#pragma once
// The kept runs as a tree for a view: a row per run, newest first, with its sets as children.
// Nothing is made per cell: texts, marks and tiers are worked out when the view asks for a row it
// shows, so ten thousand runs, or a wheel of thousands of sets, open as fast as a few.

#include <QAbstractItemModel>
#include <QList>

#include <optional>
#include <vector>

#include "formats/proposal_log.h"
#include "history/prize_table.h"
#include "stats/proposal_check.h"

namespace history {
class DrawHistory;
}

namespace ui {

class KeptRunsModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Column {
        CaptionColumn = 0,
        FirstNumberColumn = 1,
        HitsColumn = 6,
        TierColumn = 7,
        PrizeColumn = 8
    };
    static constexpr int ColumnCount = 9;

    struct Run
    {
        formats::ProposalRecord record;
        stats::RunOutcome outcome;
        stats::Balance balance; // at the draw's real prizes, once checked
        std::optional<history::DrawPrizes> prizes;
    };

    using QAbstractItemModel::QAbstractItemModel;

    // Checks every record against `history` and values its wins at `prizes`; `records` are in
    // file order, oldest first.
    void setRuns(const QList<formats::ProposalRecord>& records, const history::DrawHistory& history,
                 const history::PrizeTable& prizes);
    // Newest first, as the rows show them.
    const std::vector<Run>& runs() const { return runs_; }
    // The run a row shows, or none for a set's row or an invalid index.
    const Run* runAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    static QVariant runCell(const Run& run, int column, int role);
    static QVariant setCell(const Run& run, std::size_t set, int column, int role);

    std::vector<Run> runs_;
};

} // namespace ui
