#pragma once
// Reading and writing the prize file (prizes.csv), kept beside the history and saved the
// history's way. A missing or damaged file never stops the program: it only leaves the yen
// figures at the theoretical amounts.

#include <QString>

#include <optional>

#include "formats/history_file.h"
#include "history/prize_table.h"

namespace formats {

struct PrizeReading
{
    history::PrizeTable table;
    HistoryStamp stamp;
    bool missing = false; // no file of that name: nothing to say but that the figures are 理論値
    QString fault;        // Japanese, naming the file, line and item; empty when read or missing
};

// Reads `path`: a regular file (a link is followed to one) of at most PrizeFileLimit bytes.
PrizeReading loadPrizeTable(const QString& path);

// Writes `table` as the whole file, under the history's folder lock, only while the file still
// holds what `expected` stamped. Refuses, writing nothing, when a draw the file holds would have
// no row in `table` (except `dropping`, a row the user emptied), or when the file cannot be read.
SaveOutcome savePrizeTable(const QString& path, const history::PrizeTable& table,
                           const HistoryStamp& expected, std::optional<int> dropping = {});

} // namespace formats
