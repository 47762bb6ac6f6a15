#pragma once
// Reading draw results from files the user has: a table of draws (CSV with a header row), the
// result sheet the lottery's bank publishes for one draw, or a history file of the program's own.
// Files come in UTF-8 or Shift_JIS.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstddef>
#include <functional>
#include <variant>
#include <vector>

#include "history/draw_merge.h"

namespace formats {

// Far above any result file a person keeps, and small enough to read at once.
inline constexpr std::size_t ResultFileLimit = 16 * 1024 * 1024;

// A read stopped by its caller: no draws and nothing to say.
struct ReadStopped
{
};

using ImportOutcome = std::variant<std::vector<history::ImportedDraw>, QString, ReadStopped>;

// Told how far a read has come, in thousandths of all its files, every 64 Ki characters of text
// and every row read; returning false stops the read, which then returns ReadStopped. It is
// called on the reading thread.
using ReadProgress = std::function<bool(int done, int total)>;

// The text of a result file: UTF-8 when the bytes are valid UTF-8 (a byte-order mark is dropped),
// Shift_JIS (Windows' code page 932) otherwise. Empty optional when they are neither.
std::optional<QString> decodeResultText(const QByteArray& bytes);

// The draws of one file's bytes, or a Japanese message naming `fileName`, the line and the item.
//  - A table: a header row naming the columns draw, date, n1..n5, bonus (or 開催回/回別,
//    日付/抽せん日, 第1数字…/本数字1…, ボーナス数字/BONUS数字); other columns are ignored. Draw
//    numbers read 1401 or 第1401回; dates 2026-08-25, 2026/8/25 or 令和8年8月25日 (平成 too).
//  - A result sheet: a line holding 第NNNN回ミニロト and the draw date, a line starting with
//    本数字 and the five main numbers, then ボーナス数字 and the bonus number.
//  - The program's own history file (MVMLDB.MVD), as the maker publishes newer ones: every draw
//    it holds, numbered by its place in the file.
// Either may also give the draw's prizes: a table in optional columns 1等口数, 1等賞金 … 4等賞金
// and 販売実績額 (or winners1, prize1 … prize4, sales); a sheet in lines such as
// 「１等,2口,10,000,000円」, 「2等,該当なし」 and 「販売実績額,123,456,800円」.
// Every number must be 1 to 31, the main numbers different, the bonus none of them.
ImportOutcome parseResultFile(const QByteArray& bytes, const QString& fileName,
                              const ReadProgress& progress = {});

// A date as result files and people write it: 2026-08-25, 2026/8/25, 2026.8.25, 2026年8月25日,
// 令和8年8月25日 or 平成31年4月30日 (R8.8.25 and H31.4.30 too), a weekday in brackets after it
// allowed; or why it is none, as a phrase to follow the text: は実在しない日付です。
std::variant<std::chrono::year_month_day, QString> parseWrittenDate(const QString& text);

// The draws of every file in turn, each a regular file of at most ResultFileLimit bytes. The first
// file that cannot be read or parsed stops the whole import with its message.
ImportOutcome readResultFiles(const QStringList& paths, const ReadProgress& progress = {});

} // namespace formats
