#pragma once
// The runs the user keeps, to check later against the draws they were for. One file of JSON
// Lines in the user's data folder, a run a line: a person can read it, and a damaged line costs
// only itself. Records are only ever appended, so saving a run cannot take an earlier one away.

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "formats/result.h"
#include "predict/candidate_pool.h"
#include "predict/prediction_run.h"
#include "predict/prediction_table.h"

namespace formats {

// Five numbers, smallest first.
using ProposalSet = std::array<int, game::SetSize>;

// A wheel over a large pool holds many sets, but a line claiming more than this is damage, not a
// run anyone bought: it is refused before it costs time or memory.
inline constexpr int MaxSetsPerRecord = 5000;

struct ProposalRecord
{
    QDateTime savedAt;
    int drawNumber = 0; // the draw the sets are for
    std::optional<QDate> drawDate;
    game::Method mode = game::Method::Whim;
    predict::CandidatePool pool;
    // game::SetsPerRun of them for whim and data narrowing; 1 to MaxSetsPerRecord for a wheel.
    std::vector<ProposalSet> sets;
    // A wheel's promise as "t/m" (t numbers matched when m winning numbers are in the pool),
    // 2 <= t <= m <= 5; empty for the other methods, and for a wheel kept without one.
    QString guarantee;
};

// The run as it is kept: its predictions turned smallest first.
ProposalRecord proposalRecord(const predict::PredictionRun& run, int drawNumber,
                              std::optional<QDate> drawDate, const QDateTime& savedAt);

// One line, ending in a line feed. The guarantee is written only when there is one, so the
// lines of the predicting methods are as they always were.
QByteArray formatProposal(const ProposalRecord& record);
// Nothing for a line that is not a whole, sensible record.
std::optional<ProposalRecord> parseProposal(QByteArrayView line);

struct ProposalLogContents
{
    QList<ProposalRecord> records; // in file order, oldest first
    QList<int> damagedLines;       // 1-based, counted in the part that was read
    bool olderPartLeftOut = false; // the file was over the read limit: only its end was read
};

ProposalLogContents parseProposalLog(QByteArrayView text);

inline constexpr qint64 ProposalLogReadLimit = 16 * 1024 * 1024;
// How much of a larger log is read when the user asks for its older runs, off the window's thread.
inline constexpr qint64 ProposalLogWholeReadLimit = 256 * 1024 * 1024;
inline constexpr char ProposalLogFileName[] = "proposals.jsonl";

struct ProposalLogReading
{
    ProposalLogContents contents;
    QString error; // Japanese, ready to show; empty when the file was read or is not there yet
};

// A missing file is an empty log. Only a regular file is read, and at most `limit` bytes of it:
// past that, its newest part.
ProposalLogReading readProposalLog(const QString& file, qint64 limit = ProposalLogReadLimit);

// Adds `record` at the end of the log, creating it if needed, and waits until it is on disk. A
// write that fails is taken back, so the file is then as it was; the reason names the system's
// cause. A partial last line left by a crash stays a line of its own. A record that would not
// read back (too many sets, a guarantee of another form) is refused, the file left as it was.
Result appendProposal(const QString& file, const ProposalRecord& record);

} // namespace formats
