#include "formats/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/regular_file.h"

namespace formats {

namespace {

const QString TemporaryMark = QStringLiteral(".yomikazu-");
constexpr int TemporaryTailLength = 6;

QString systemWords(int error)
{
    return QString::fromStdString(files::systemErrorText(error));
}

QString because(const QString& what, int error)
{
    return what + QStringLiteral("（%1）。").arg(systemWords(error));
}

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString temporaryName(const QString& file)
{
    static constexpr char Alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = file + TemporaryMark;
    for (int i = 0; i < TemporaryTailLength; ++i)
        name +=
            QLatin1Char(Alphabet[QRandomGenerator::global()->bounded(int(sizeof Alphabet) - 1)]);
    return name;
}

mode_t modeOf(QFileDevice::Permissions permissions)
{
    mode_t mode = 0;
    const std::pair<QFileDevice::Permission, mode_t> bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR},  {QFileDevice::WriteOwner, S_IWUSR},
        {QFileDevice::ExeOwner, S_IXUSR},   {QFileDevice::ReadGroup, S_IRGRP},
        {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH},  {QFileDevice::WriteOther, S_IWOTH},
        {QFileDevice::ExeOther, S_IXOTH}};
    for (const auto& [permission, bit] : bits)
        if (permissions.testFlag(permission))
            mode |= bit;
    return mode;
}

// A file the program made and still owns the name of until it is renamed into place or removed.
class Temporary
{
public:
    Temporary() = default;
    ~Temporary() { discard(); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // `file`'s data as a new file beside it, on disk, with `mode` when given. The reason on
    // failure.
    std::optional<QString> write(const QString& file, const QByteArray& bytes,
                                 std::optional<mode_t> mode)
    {
        int fd = -1;
        for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
            path_ = temporaryName(file);
            // 0666 less the umask, as any new file of the user's, unless told otherwise below.
            fd = ::open(encoded(path_).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
            if (fd < 0 && errno != EEXIST)
                break;
        }
        if (fd < 0) {
            const int error = errno;
            path_.clear();
            return because(QStringLiteral("フォルダに新しいファイルを作れません"), error);
        }
        std::optional<QString> failure;
        if (mode && ::fchmod(fd, *mode) != 0)
            failure = because(QStringLiteral("ファイルの権限を設定できません"), errno);
        for (qsizetype written = 0; !failure && written < bytes.size();) {
            const ssize_t step = ::write(fd, bytes.constData() + written,
                                         static_cast<std::size_t>(bytes.size() - written));
            if (step < 0 && errno == EINTR)
                continue;
            if (step <= 0) {
                const int error = step < 0 ? errno : ENOSPC;
                failure = because(error == ENOSPC || error == EDQUOT
                                      ? QStringLiteral("ディスクの空きが足りません")
                                      : QStringLiteral("書き込みに失敗しました"),
                                  error);
                break;
            }
            written += step;
        }
        // On disk before it takes the old file's place: a crash must not leave an empty file
        // under the real name.
        if (!failure && ::fsync(fd) != 0)
            failure = because(QStringLiteral("書き込みに失敗しました"), errno);
        if (::close(fd) != 0 && !failure)
            failure = because(QStringLiteral("書き込みに失敗しました"), errno);
        if (failure)
            discard();
        return failure;
    }

    // A second name for `file`'s data, beside `backup`: no copy, no disk space.
    bool link(const QString& file, const QString& backup)
    {
        for (int attempt = 0; attempt < 16; ++attempt) {
            path_ = temporaryName(backup);
            if (::link(encoded(file).constData(), encoded(path_).constData()) == 0)
                return true;
            if (errno != EEXIST)
                break;
        }
        path_.clear();
        return false;
    }

    // Puts the file in `target`'s place; the reason on failure, the temporary then gone.
    std::optional<QString> commit(const QString& target)
    {
        const bool renamed = ::rename(encoded(path_).constData(), encoded(target).constData()) == 0;
        const int error = errno;
        // Where the target already was the same file (an earlier save stopped between its
        // steps), rename does nothing and the temporary name would stay behind.
        discard();
        if (!renamed)
            return because(QStringLiteral("新しいファイルで置き換えられません"), error);
        return std::nullopt;
    }

    void discard()
    {
        if (!path_.isEmpty())
            ::unlink(encoded(path_).constData());
        path_.clear();
    }

private:
    QString path_;
};

void syncFolder(const QString& file)
{
    const int fd = ::open(encoded(QFileInfo(file).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file a save replaces: a link is written through, as the user who linked the data expects.
QString realFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

} // namespace

FolderLock::FolderLock(const QString& file, Wait wait)
    : fd_(::open(encoded(QFileInfo(file).absolutePath()).constData(),
                 O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    using namespace std::chrono_literals;
    const int attempts = wait == Wait::Briefly ? 100 : 1;
    for (int attempt = 0; fd_ >= 0 && attempt < attempts; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(20ms);
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR))
            return; // locked, or a file system without locks
    }
    busy_ = fd_ >= 0;
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_); // lets the lock go
}

std::optional<QString> replaceFile(const Replacement& replacement)
{
    const QString target = realFile(replacement.path);
    struct stat current
    {
    };
    const bool exists = ::stat(encoded(target).constData(), &current) == 0;
    std::optional<mode_t> mode;
    if (replacement.permissions)
        mode = modeOf(*replacement.permissions);
    else if (exists)
        mode = current.st_mode & 07777;

    // Both new files are complete before either takes a name the user sees.
    Temporary backup;
    if (!replacement.backup.isEmpty() && exists) {
        // A linked file is backed up by copy: a link to the link would follow the new file.
        const bool linked = target == replacement.path && backup.link(target, replacement.backup);
        if (!linked) {
            if (const auto why =
                    backup.write(replacement.backup, replacement.previous, current.st_mode & 07777))
                return QStringLiteral("バックアップ「%1」を作れません：")
                           .arg(QDir::toNativeSeparators(replacement.backup)) +
                       *why;
        }
    }
    Temporary next;
    if (const auto why = next.write(target, replacement.bytes, mode))
        return why;

    if (const auto why = next.commit(target))
        return why;
    // The save has committed; only now does the backup move on. Should this step fail, the
    // backup is one change older, never newer than the file.
    if (!replacement.backup.isEmpty() && exists)
        (void)backup.commit(replacement.backup);
    syncFolder(target);
    if (!replacement.backup.isEmpty() &&
        QFileInfo(replacement.backup).absolutePath() != QFileInfo(target).absolutePath())
        syncFolder(replacement.backup);
    return std::nullopt;
}

void removeStrayTemporaries(const QString& file)
{
    const auto sweep = [](const QString& beside) {
        const QFileInfo info(beside);
        const QDir folder = info.absoluteDir();
        const QRegularExpression own(QStringLiteral("^%1%2[A-Za-z0-9]{%3}$")
                                         .arg(QRegularExpression::escape(info.fileName()),
                                              QRegularExpression::escape(TemporaryMark))
                                         .arg(TemporaryTailLength));
        const QStringList names = folder.entryList(
            {info.fileName() + TemporaryMark + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
        for (const QString& name : names) {
            if (!own.match(name).hasMatch())
                continue;
            const QByteArray stray = encoded(folder.filePath(name));
            struct stat found
            {
            };
            if (::lstat(stray.constData(), &found) == 0 && S_ISREG(found.st_mode) &&
                found.st_uid == ::geteuid())
                ::unlink(stray.constData());
        }
    };
    sweep(file);
    if (const QString target = realFile(file); target != file)
        sweep(target);
}

} // namespace formats
