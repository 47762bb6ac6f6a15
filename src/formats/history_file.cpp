#include "formats/history_file.h"

#include "formats/regular_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "history/history_text.h"

namespace formats {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

Result failure(const QString& path, const QString& reason)
{
    return Result::failure(
        QStringLiteral("過去分析用データ「%1」を保存できません。%2").arg(shown(path), reason));
}

QString writeFailure(const QFileDevice& file)
{
    QString why;
    switch (file.error()) {
    case QFileDevice::ResourceError:
        why = QStringLiteral("ディスクの空きが足りません");
        break;
    case QFileDevice::OpenError:
        why = QStringLiteral("フォルダに新しいファイルを作れません");
        break;
    case QFileDevice::RenameError:
        why = QStringLiteral("新しいファイルで置き換えられません");
        break;
    case QFileDevice::PermissionsError:
        why = QStringLiteral("ファイルの権限を設定できません");
        break;
    default:
        why = QStringLiteral("書き込みに失敗しました");
        break;
    }
    return why + QStringLiteral("（%1）。").arg(file.errorString());
}

// Writes `bytes` as the whole new content of `path` and commits it, or leaves `path` untouched.
// Unbuffered, so a short write (a full disk, a file size limit) is seen here: through the buffer
// it is lost and the truncated file would be committed.
std::optional<QString> replaceFile(const QString& path, const QByteArray& bytes,
                                   std::optional<QFileDevice::Permissions> permissions)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return writeFailure(out);
    if (permissions && !out.setPermissions(*permissions)) {
        out.cancelWriting();
        return writeFailure(out);
    }
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 step = out.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0) {
            const QString why = writeFailure(out);
            out.cancelWriting();
            return why;
        }
        written += step;
    }
    if (!out.commit())
        return writeFailure(out);
    return std::nullopt;
}

std::optional<QString> checkFolder(const QString& path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists())
        return QStringLiteral("フォルダ「%1」がありません。").arg(shown(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("「%1」はフォルダではありません。").arg(shown(folder.filePath()));
    return std::nullopt;
}

std::optional<int> firstDifference(const history::DrawHistory& a, const history::DrawHistory& b)
{
    const int common = std::min<int>(a.drawCount(), b.drawCount());
    for (int d = 1; d <= common; ++d) {
        if (!(a.draw(d) == b.draw(d)))
            return d;
    }
    if (a.drawCount() != b.drawCount())
        return common + 1;
    return std::nullopt;
}

// Makes `backup` a second name for the file at `path`, replacing any earlier backup in one step.
// The replacement writes a new file and renames it over `path`, so the old data stays under the
// backup's name: nothing is copied, no disk space is needed, and nothing more waits on the disk.
// False where links cannot be made (some shared or Windows file systems); the caller copies then.
bool linkAsBackup(const QString& path, const QString& backup)
{
    const QByteArray from = QFile::encodeName(path);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QByteArray temporary = QFile::encodeName(
            backup + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 0, 36));
        if (::link(from.constData(), temporary.constData()) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const QByteArray to = QFile::encodeName(backup);
        const bool renamed = ::rename(temporary.constData(), to.constData()) == 0;
        // Where the backup already was the file (an earlier save stopped between its two
        // steps), rename does nothing and the temporary name would stay behind.
        ::unlink(temporary.constData());
        return renamed;
    }
    return false;
}

// Every copy of the program takes the folder's lock to save, so two saves never interleave. A
// lock on the folder itself: the file is replaced by a new one, and a lock file would be one more
// file in the user's folder. A lock never let go must not freeze the window.
class FolderLock
{
public:
    explicit FolderLock(const QString& path)
        : fd_(::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        using namespace std::chrono_literals;
        for (int attempt = 0; fd_ >= 0 && attempt < 100; ++attempt) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR))
                return; // locked, or a file system without locks
            std::this_thread::sleep_for(20ms);
        }
        busy_ = fd_ >= 0;
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // lets the lock go
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool busy() const { return busy_; }

private:
    int fd_;
    bool busy_ = false;
};

HistoryStamp stampOf(QByteArrayView bytes)
{
    return {true, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)};
}

int drawsIn(const QByteArray& bytes, const QString& path)
{
    history::DrawHistory held;
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (history::parseDrawHistory(text, path.toStdString(), held))
        return 0; // a damaged file guards nothing the user could lose by mending it
    return held.drawCount();
}

// Names an interrupted backup step left: second names of the backup's own data.
void removeStrayBackupLinks(const QString& path)
{
    const QString backup = historyBackupPath(path);
    struct stat kept
    {
    };
    if (::lstat(QFile::encodeName(backup).constData(), &kept) != 0)
        return;
    const QFileInfo backupInfo(backup);
    const QDir folder = backupInfo.absoluteDir();
    const QString prefix = backupInfo.fileName() + QLatin1Char('.');
    for (const QString& name : folder.entryList({prefix + QLatin1Char('*')}, QDir::Files)) {
        const QByteArray stray = QFile::encodeName(folder.filePath(name));
        struct stat found
        {
        };
        if (::lstat(stray.constData(), &found) == 0 && found.st_dev == kept.st_dev &&
            found.st_ino == kept.st_ino)
            ::unlink(stray.constData());
    }
}

} // namespace

HistoryStamp stampHistoryFile(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink())
        return {};
    const files::ReadResult read =
        files::readRegularFile(QFile::encodeName(path).toStdString(), history::HistoryFileLimit);
    if (read.status == files::ReadStatus::Read)
        return stampOf(read.bytes);
    return {true, QByteArrayLiteral("unreadable")};
}

QString historyBackupPath(const QString& path)
{
    return path + QStringLiteral(".bak");
}

SaveOutcome saveDrawHistory(const QString& path, const history::DrawHistory& history,
                            const SaveGuard& guard)
{
    SaveOutcome outcome;
    const auto refuse = [&](const QString& reason) {
        static_cast<Result&>(outcome) = failure(path, reason);
        return outcome;
    };
    if (const auto problem = checkFolder(path))
        return refuse(*problem);
    const FolderLock lock(path);
    if (lock.busy())
        return refuse(QStringLiteral(
            "ほかのプログラムが保存中です。しばらくしてからもう一度操作して下さい。"));

    const QFileInfo current(path);
    std::optional<QByteArray> previous;
    if (current.exists() || current.isSymLink()) {
        const files::ReadResult read = files::readRegularFile(QFile::encodeName(path).toStdString(),
                                                              history::HistoryFileLimit);
        if (read.status != files::ReadStatus::Read)
            return refuse(
                QStringLiteral("今のファイルを読めません：") +
                QString::fromStdString(files::failureText(read, history::HistoryFileLimit)));
        previous = QByteArray::fromStdString(read.bytes);
    }
    if (guard.expected && *guard.expected != (previous ? stampOf(*previous) : HistoryStamp{})) {
        outcome.conflict = true;
        return refuse(
            QStringLiteral("読み込んだ後に、ほかのプログラムか手作業でファイルが変わっています。"
                           "何も書き込んでいません。"));
    }
    const int held = previous && !guard.mayShrink ? drawsIn(*previous, path) : 0;
    if (history.drawCount() < held)
        return refuse(QStringLiteral("ファイルにある第%1回までの抽せん結果が減ってしまうため、"
                                     "書き込みません。")
                          .arg(held));

    const history::LineBreak lineBreak =
        previous ? history::lineBreakOf(std::string_view(
                       previous->constData(), static_cast<std::size_t>(previous->size())))
                 : history::LineBreak::CrLf;
    const std::string text = history::formatDrawHistory(history, lineBreak);
    history::DrawHistory readBack;
    const auto parseError = history::parseDrawHistory(text, path.toStdString(), readBack);
    const auto differs =
        parseError ? std::optional<int>(parseError->record) : firstDifference(history, readBack);
    if (differs)
        return refuse(QStringLiteral("第%1レコードが書き込むと読み戻せない内容です"
                                     "（抽せん日コードに引用符や改行があります）。")
                          .arg(*differs));

    if (previous) {
        const QString backup = historyBackupPath(path);
        const QFileInfo backupInfo(backup);
        if (backupInfo.isSymLink() || (backupInfo.exists() && !backupInfo.isFile()))
            return refuse(QStringLiteral("バックアップ「%1」が通常のファイルではありません。")
                              .arg(shown(backup)));
        // A linked history is backed up by copy: a link to the link would follow the new file.
        const bool linked = !current.isSymLink() && linkAsBackup(path, backup);
        if (const auto why =
                linked ? std::nullopt : replaceFile(backup, *previous, current.permissions()))
            return refuse(QStringLiteral("バックアップ「%1」を作れません：").arg(shown(backup)) +
                          *why);
    }
    const QByteArray bytes = QByteArray::fromStdString(text);
    if (const auto why = replaceFile(path, bytes, std::nullopt))
        return refuse(*why);
    removeStrayBackupLinks(path);
    outcome.stamp = stampOf(bytes);
    return outcome;
}

std::optional<history::LoadError> loadDrawHistory(const std::filesystem::path& file,
                                                  history::DrawHistory& into, HistoryStamp* stamp)
{
    into.clear();
    if (stamp)
        *stamp = {};
    const std::string fileName = file.string();
    // A link is followed (the user may keep the data elsewhere), but only to a regular file.
    const files::ReadResult read = files::readRegularFile(fileName, history::HistoryFileLimit);
    // Only a file that is plainly not there means "no history yet"; a check that fails (a loop
    // of links, a name too long, no permission on the way) must not pass for that silently.
    if (read.status == files::ReadStatus::Missing)
        return std::nullopt;
    if (read.status != files::ReadStatus::Read)
        return history::LoadError{"過去分析用データ「" + fileName + "」" +
                                      files::reasonText(read, history::HistoryFileLimit),
                                  0, 0, ""};
    if (stamp)
        *stamp = stampOf(read.bytes);
    return history::parseDrawHistory(read.bytes, fileName, into);
}

} // namespace formats
