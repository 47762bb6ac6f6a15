/*
 * Turns the outcome of files::readRegularFile into either the file's bytes or a Japanese sentence
 * for the user, mapping each read status and errno to its own message. The same limit that bounds
 * the read is the one quoted in the too-large message.
 */
#include "formats/bounded_file.h"

#include <QFile>

#include "formats/regular_file.h"

#include <cerrno>
#include <cstring>

namespace formats {

namespace {

QString openFailure(int error)
{
    // Common errno values get their own sentence; any other value falls back to the system's text
    // from strerror.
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
    // The limit is shown in whole MiB, rounded down by integer division; the default of 16 * 1024
    // * 1024 shows as 16.
    return QStringLiteral("ファイルが大きすぎます（%1 MiB まで）。").arg(limit / (1024 * 1024));
}

} // namespace

std::variant<QByteArray, QString> readRegularFile(const QString& path, qint64 limit)
{
    const files::ReadResult read = files::readRegularFile(QFile::encodeName(path).toStdString(),
                                                          static_cast<std::size_t>(limit));
    switch (read.status) {
    case files::ReadStatus::Read:
        return QByteArray(read.bytes.data(), static_cast<qsizetype>(read.bytes.size()));
    case files::ReadStatus::Missing:
        // Missing carries no errno of its own, so ENOENT stands in to reuse the "no file"
        // sentence.
        return openFailure(ENOENT);
    case files::ReadStatus::CheckFailed:
    case files::ReadStatus::OpenFailed:
        return openFailure(read.error);
    case files::ReadStatus::NotRegular:
        // Only a directory gets its own message; every other non-regular kind, such as a FIFO or a
        // device, shares the second one.
        if (read.kind == files::FileKind::Directory)
            return QStringLiteral("ファイルではなくフォルダーです。");
        return QStringLiteral("通常のファイルではありません（デバイスやパイプなど）。");
    case files::ReadStatus::TooLarge:
        return tooLarge(limit);
    case files::ReadStatus::ReadFailed:
        // ReadFailed leaves the switch for the final message, built from read.error.
        break;
    }
    return QStringLiteral("ファイルを読み込めません（%1）。")
        .arg(QString::fromLocal8Bit(std::strerror(read.error)));
}

} // namespace formats
