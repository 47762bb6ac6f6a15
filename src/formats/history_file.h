#pragma once
// Reading and writing the history file. The file is replaced as a whole, never edited in place: a
// change that cannot be written completely leaves the previous file exactly as it was.

#include <QString>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>

#include "formats/result.h"
#include "history/draw_history.h"

namespace formats {

// What the history file held when the program read it: a save replaces only that, so another
// copy of the program or a hand edit in between is never overwritten unseen.
struct HistoryStamp
{
    bool exists = false;
    QByteArray digest; // SHA-256 of the file's bytes
    bool operator==(const HistoryStamp&) const = default;
};

// The file as it is now; a file that cannot be read gets a stamp no read can match.
HistoryStamp stampHistoryFile(const QString& path);

// Reads the history file into `into` (cleared first). A missing file, or one with no record at
// all, is not an error: the history is then empty. Any other fault, including a file whose
// presence cannot be checked or that cannot be opened or read, anything but a regular file (a
// link is followed to one) and a file larger than HistoryFileLimit, is an error naming the file.
// On error `into` is left empty too.
// `stamp`, when given, receives what the file held.
std::optional<history::LoadError> loadDrawHistory(const std::filesystem::path& file,
                                                  history::DrawHistory& into,
                                                  HistoryStamp* stamp = nullptr);

struct SaveGuard
{
    // The file must still be as stamped; nothing checks that when absent.
    std::optional<HistoryStamp> expected;
    // Whether the new history may hold fewer draws than the file: only when the user took draws
    // out, after a question.
    bool mayShrink = true;
};

struct SaveOutcome : Result
{
    bool conflict = false; // the file was not as expected: nothing was written
    HistoryStamp stamp;    // the file as written, on success
};

// Writes `history` to `path` in the established layout and replaces the file atomically. The
// previous file becomes `<path>.bak` in the same step, so a save that fails or is stopped keeps
// the earlier backup; the new file keeps the previous one's line breaks (CR LF or LF; CR LF for a
// new file) and permissions. While it works it holds the folder's advisory lock, which every copy
// of the program takes to save. Refuses, writing nothing, when the text would not read back as
// `history`, when the file is no longer as `guard.expected` says, or when it would lose draws the
// guard does not allow. On failure the reason is Japanese and names the file. A save first removes
// the temporaries an interrupted one left.
SaveOutcome saveDrawHistory(const QString& path, const history::DrawHistory& history,
                            const SaveGuard& guard = {});

// Removes what a save of `path` stopped half-way left behind, unless another copy of the program
// is saving at this moment; for the start, before any save.
void removeStrayHistoryCopies(const QString& path);

// The backup beside a history file.
QString historyBackupPath(const QString& path);

// What `bytes` stamp as, for a file read some other way.
HistoryStamp stampOfBytes(QByteArrayView bytes);

// A file kept beside the history (the prizes) is saved the history's way: under the same folder
// lock, only while it still holds what was read (`expected`), replaced atomically, with no
// backup. `keeps`, given what the file holds now (none when there is no file), says why the new
// bytes must not replace it. Messages begin 「<label>「<path>」を保存できません。」.
struct BesideSave
{
    QString label;
    std::size_t limit = 0; // the bound its reader keeps to
    std::optional<HistoryStamp> expected;
    std::function<std::optional<QString>(const std::optional<QByteArray>& previous)> keeps;
};
SaveOutcome saveBesideHistory(const QString& path, const QByteArray& bytes, const BesideSave& how);

} // namespace formats
