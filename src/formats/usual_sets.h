#pragma once
// いつもの数字: the sets a player plays at every draw, each from the draw after it was added, kept
// in the data folder beside the kept runs and written the same way. One file of JSON Lines, a set
// a line:
//   {"v":1,"saved":"2026-12-12T20:15:03+09:00","from":1417,"set":[3,8,15,22,29]}

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "formats/proposal_log.h"
#include "formats/result.h"

namespace formats {

inline constexpr char UsualSetsFileName[] = "usual_sets.jsonl";
// Far more sets than anyone plays every week; a longer file is damage.
inline constexpr int MaxUsualSets = 1000;

struct UsualSet
{
    QDateTime savedAt;
    int fromDraw = 1;  // the first draw the set is played at
    ProposalSet set{}; // smallest first
};

QByteArray formatUsualSet(const UsualSet& usual);
// Nothing for a line that is not a whole, sensible record.
std::optional<UsualSet> parseUsualSet(QByteArrayView line);
bool sameUsualSet(const UsualSet& a, const UsualSet& b);

struct UsualSetsReading
{
    QList<UsualSet> sets; // in file order, oldest first
    int damagedLines = 0; // skipped, and left in the file
    QString error;        // Japanese, ready to show; empty when read or not there yet
};

UsualSetsReading readUsualSets(const QString& file);

// Adds `usual` in the order of the saving times, creating the file if needed. Refused when the
// same five numbers are there already.
Result addUsualSet(const QString& file, const UsualSet& usual);
// Takes `usual` out; a file that no longer holds it is a failure that says so.
Result removeUsualSet(const QString& file, const UsualSet& usual);

} // namespace formats
