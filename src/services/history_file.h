#pragma once
// Writing the history file. The file is replaced as a whole, never edited in place: a change
// that cannot be written completely leaves the previous file exactly as it was.

#include <QString>

#include "history/draw_history.h"
#include "services/result.h"

namespace services {

// Writes `history` to `path` in the established layout and replaces the file atomically. The
// previous file is kept first as `<path>.bak`; the new file keeps the previous one's line breaks
// (CR LF or LF; CR LF for a new file) and permissions. Refuses, writing nothing, when the text
// would not read back as `history`. On failure the reason is Japanese and names the file.
ServiceResult saveDrawHistory(const QString& path, const history::DrawHistory& history);

// The backup beside a history file.
QString historyBackupPath(const QString& path);

} // namespace services
