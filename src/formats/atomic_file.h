#pragma once
// Replacing one of the program's files as a whole: a new file is written beside it and renamed
// over it, so a reader sees the old file or the new one, never a mix. The new file's temporary
// name is one the program can tell for its own (`<file>.yomikazu-XXXXXX`), so what a save stopped
// half-way leaves behind is removed later without ever touching a file of the user's.

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

namespace formats {

// Every copy of the program takes its data folder's lock to save, so two saves never interleave
// and a save can tell the temporaries it finds for strays. A lock on the folder itself: a lock
// file would be one more file in the user's folder.
class FolderLock
{
public:
    enum class Wait { Briefly, No };
    // Locks the folder holding `file`. A lock never let go must not freeze a window: after a
    // short wait (or none) the lock counts as busy.
    explicit FolderLock(const QString& file, Wait wait = Wait::Briefly);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Another copy holds the lock. A folder that cannot be opened or a file system without locks
    // does not count as busy: the save then goes ahead unguarded, as it always could.
    bool busy() const { return busy_; }

private:
    int fd_;
    bool busy_ = false;
};

struct Replacement
{
    QString path;
    QByteArray bytes;
    // None: the replaced file's own, or the usual ones for a new file.
    std::optional<QFileDevice::Permissions> permissions;
    // When not empty, the file replaced becomes this backup, in the same step as the new file
    // takes its place: the backup changes only when the save commits. A link to the old data
    // where the file system allows one (no copy, no disk space), else a copy of `previous`.
    QString backup;
    QByteArray previous;
};

// Writes `replacement.bytes` as the whole new content of its path and puts it in place, with
// the backup when asked. A path that is a symbolic link keeps the link; the file it points to is
// replaced. On failure nothing has changed, no temporary is left, and the reason (Japanese,
// ending with the system's words and "。") says which step failed. Hold the folder's lock.
std::optional<QString> replaceFile(const Replacement& replacement);

// Removes the temporaries of `file` that an interrupted save left: only names of the program's
// own making, only regular files of this user's. Hold the folder's lock, so that another copy's
// save in progress is not taken for an interrupted one.
void removeStrayTemporaries(const QString& file);

} // namespace formats
