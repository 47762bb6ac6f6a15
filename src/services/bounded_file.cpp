/*
 * Reads a whole regular file of at most limit bytes through POSIX calls, and returns either its
 * bytes or a Japanese message saying why it could not. The descriptor is held by Descriptor, so
 * every early return closes it. The checks run in order: open, fstat, file type, stated size, and
 * then a read loop that applies the limit again to the bytes actually read.
 */
#include "services/bounded_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace services {

namespace {

QString openFailure(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("ファイルがありません。");
    case EACCES:
    case EPERM:
        return QStringLiteral("ファイルを読む権限がありません。");
    case ENOTDIR:
        return QStringLiteral("途中のフォルダー名がフォルダーではありません。");
    case ELOOP:
        return QStringLiteral("シンボリックリンクが循環しています。");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名が長すぎます。");
    default:
        return QStringLiteral("ファイルを開けません（%1）。")
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString tooLarge(qint64 limit)
{
    return QStringLiteral("ファイルが大きすぎます（%1 MiB まで）。").arg(limit / (1024 * 1024));
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::variant<QByteArray, QString> readRegularFile(const QString& path, qint64 limit)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK keeps the open from waiting on a FIFO before its type can be checked; O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return openFailure(errno);
    struct stat status
    {
    };
    if (::fstat(file.get(), &status) != 0)
        return openFailure(errno);
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("ファイルではなくフォルダーです。");
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("通常のファイルではありません（デバイスやパイプなど）。");
    if (status.st_size > limit)
        return tooLarge(limit);

    // The size can change after the check (or lie, as in /proc): read one byte past the limit to
    // tell a file that grew past it.
    QByteArray bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        // A read cut short by a signal is retried rather than reported.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return QStringLiteral("ファイルを読み込めません（%1）。")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
        if (got == 0)
            return bytes;
        // With limit 100, 90 bytes held and got 20, the total of 110 exceeds the limit, and the
        // file is refused even if nothing more follows.
        if (bytes.size() + got > limit)
            return tooLarge(limit);
        bytes.append(buffer, got);
    }
}

} // namespace services
