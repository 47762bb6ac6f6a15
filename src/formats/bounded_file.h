#pragma once
// Reading a whole file that must be small and a plain file: a FIFO, a device or a runaway file
// must not hang the program or fill its memory.

#include <QByteArray>
#include <QString>

#include <variant>

namespace formats {

inline constexpr qint64 MaxReadBytes = 16 * 1024 * 1024;

// The file's bytes, or a Japanese reason (without the file's name) when it is missing, not a
// regular file, larger than `limit` or unreadable. Opening never blocks, so a FIFO is refused
// rather than waited on.
std::variant<QByteArray, QString> readRegularFile(const QString& path, qint64 limit = MaxReadBytes);

} // namespace formats
