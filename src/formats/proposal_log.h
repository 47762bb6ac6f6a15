#pragma once
// The runs the user keeps, to check later against the draws they were for. One file of JSON
// Lines in the user's data folder, a run a line: a person can read it, and a damaged line costs
// only itself. Saving a run only ever appends, so it cannot take an earlier one away; a run the
// user deletes leaves in a rewrite of the whole file, made under the same lock and put in place
// atomically.

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <variant>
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

// Replaces `file`, a log of lines, as a whole while holding its lock, the one appendProposal takes:
// `change` gets the file's bytes and returns the new ones, or a Japanese reason to leave it as it
// is. The new file is put in place atomically and keeps the old one's permissions; on any
// failure the file stays as it was. `create` makes a missing file (owner-only) rather than fail.
using LogChange = std::function<std::variant<QByteArray, QString>(const QByteArray& text)>;
Result rewriteLog(const QString& file, const LogChange& change, bool create = false);

// Whether two records hold the same run: what they would write is the same.
bool sameRun(const ProposalRecord& a, const ProposalRecord& b);

// Takes the first line that holds `record` out of the log. The file is read and written while
// the log's lock is held, and replaced as a whole and atomically, keeping its permissions: on
// any failure it stays as it was. Damaged lines stay as they are. A log that no longer holds
// the run is a failure that says so.
Result removeProposal(const QString& file, const ProposalRecord& record);

// Puts `record` back into the log, among the others in the order of their saving times, in the
// same way as removeProposal takes one out.
Result restoreProposal(const QString& file, const ProposalRecord& record);

} // namespace formats
