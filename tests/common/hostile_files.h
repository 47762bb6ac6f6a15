#pragma once
// Files that stand where a data file should and must not hang or exhaust the program: a named
// pipe, a link into /dev, a sparse file of a gigabyte that takes no disk.

#include <QFile>
#include <QString>

#include <cstdint>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

enum class HostileFile { Pipe, DeviceLink, SparseGigabyte };

inline bool makeHostileFile(HostileFile kind, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case HostileFile::Pipe:
        return ::mkfifo(name.constData(), 0600) == 0;
    case HostileFile::DeviceLink:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case HostileFile::SparseGigabyte: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(std::int64_t{1} << 30);
    }
    }
    return false;
}

// Peak resident memory of the process so far, in MiB: a reader that read the gigabyte would
// raise it by at least that much.
inline long peakMemoryMiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace testsupport
