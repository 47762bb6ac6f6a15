#pragma once
// Reading and writing the history file. The file is replaced as a whole, never edited in place: a
// change that cannot be written completely leaves the previous file exactly as it was.

#include <QString>

#include <filesystem>
#include <optional>

#include "formats/result.h"
#include "history/draw_history.h"

namespace formats {

// Reads the history file into `into` (cleared first). A missing file, or one with no record at
// all, is not an error: the history is then empty. Any other fault, including a file whose
// presence cannot be checked or that cannot be opened or read, anything but a regular file (a
// link is followed to one) and a file larger than HistoryFileLimit, is an error naming the file.
// On error `into` is left empty too.
std::optional<history::LoadError> loadDrawHistory(const std::filesystem::path& file,
                                                  history::DrawHistory& into);

// Writes `history` to `path` in the established layout and replaces the file atomically. The
// previous file is kept first as `<path>.bak`; the new file keeps the previous one's line breaks
// (CR LF or LF; CR LF for a new file) and permissions. Refuses, writing nothing, when the text
// would not read back as `history`. On failure the reason is Japanese and names the file.
Result saveDrawHistory(const QString& path, const history::DrawHistory& history);

// The backup beside a history file.
QString historyBackupPath(const QString& path);

} // namespace formats
