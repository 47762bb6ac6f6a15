#pragma once
// Sections-and-keys settings files, read and written one key at a time. A write changes only the
// line of its key, so hand-made files keep their comments, order, spacing and line endings.
// Section and key names match without regard to case; text is UTF-8.

#include <QByteArray>
#include <QString>

#include "services/result.h"

namespace services {

// The key's value with the spaces around it removed, or `defaultValue` when the file, the
// section or the key is missing or the file cannot be read.
QString readProfileString(const QString& path, const QString& section, const QString& key,
                          const QString& defaultValue);

// Sets the key, creating the file, the section or the key when missing. The file is replaced
// atomically and left readable by its owner only (0600). Fails, leaving the file as it was,
// when the folder is not writable, the existing file cannot be read, or a name or the value
// holds a line break (or a name holds "=" or "]").
ServiceResult writeProfileString(const QString& path, const QString& section, const QString& key,
                                 const QString& value);

// The same on a file's contents, for callers that already hold them.
QString profileValue(const QByteArray& contents, const QString& section, const QString& key,
                     const QString& defaultValue);
QByteArray withProfileValue(const QByteArray& contents, const QString& section, const QString& key,
                            const QString& value);

} // namespace services
