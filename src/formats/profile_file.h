#pragma once
// Sections-and-keys settings files, read and written a few keys at a time. A write changes only
// the lines of its keys, so hand-made files keep their comments, order, spacing and line endings.
// Section and key names match without regard to case; text is UTF-8. A line ends at LF, CR LF
// or a lone CR.
//
// A value reads back exactly as it was written: the writer puts quotes around any value that
// the reader would otherwise change (one with blanks at either end, one that starts or ends
// with a quote mark, one that starts with U+FEFF). Plain values are written plain, as earlier
// versions wrote them.

#include <QByteArray>
#include <QList>
#include <QString>

#include "formats/result.h"

namespace formats {

// A settings file holds a few lines; anything far larger is not one, and reading it would stall
// the window that waits for it.
inline constexpr qsizetype ProfileFileLimit = 1024 * 1024;
inline constexpr char ProfileFileName[] = "mvwmini.ini";

// The whole file into `contents`, which is empty for a missing file. Fails with a Japanese
// message naming the file for anything but a regular file (a link is followed, to a regular
// file only), a file larger than ProfileFileLimit, or one that cannot be read. Never waits on a
// pipe or a device.
Result readProfileFile(const QString& path, QByteArray& contents);

// The key's value, or `defaultValue` when the file, the section or the key is missing or the
// file cannot be read.
QString readProfileString(const QString& path, const QString& section, const QString& key,
                          const QString& defaultValue);

struct ProfileEntry
{
    QString key;
    QString value;
};

// Sets the keys of one section in one save, creating the file, the section or the keys when
// missing: either all of them are saved or none. The file is replaced atomically and left
// readable by its owner only (0600). Fails, leaving the file as it was, with a Japanese message
// naming the file and the system's reason: when the name is a link or anything but a regular
// file (a save would rewrite what it points to), when the folder is not writable, when the
// existing file cannot be read, or when a name or a value holds a line break (or a name holds
// "=" or "]").
Result writeProfileStrings(const QString& path, const QString& section,
                           const QList<ProfileEntry>& entries);
Result writeProfileString(const QString& path, const QString& section, const QString& key,
                          const QString& value);

// Why a save would refuse this entry (a line break in a name or the value, "=" in a key...), in
// Japanese; empty when it is fine.
QString profileEntryProblem(const QString& section, const QString& key, const QString& value);

// The same on a file's contents, for callers that already hold them. withProfileValue takes the
// entry as given: check it with profileEntryProblem first.
QString profileValue(const QByteArray& contents, const QString& section, const QString& key,
                     const QString& defaultValue);
QByteArray withProfileValue(const QByteArray& contents, const QString& section, const QString& key,
                            const QString& value);

} // namespace formats
