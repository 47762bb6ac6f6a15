/*
 * Loads and saves the draw history file, and files kept beside it, on top of replaceFile for the
 * write and FolderLock for exclusion. Both save functions start with readUnchanged, which checks
 * the folder, takes the lock, reads the current file within its limit and compares its SHA-256
 * stamp with the one taken at load; a mismatch is reported as a conflict and nothing is written.
 * saveDrawHistory also refuses to lose draws, checks that the formatted text reads back as the
 * same history, and keeps the old file as a .bak backup. Each successful save returns the stamp of
 * the bytes it wrote, for the next save to compare against.
 */
#include "formats/history_file.h"

#include "formats/atomic_file.h"
#include "formats/regular_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

#include <sys/stat.h>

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
    // Returns the 1-based number of the first draw that differs. Where one history is a prefix of
    // the other, it returns the number just past the shorter one; for example, 10 and 12 draws
    // that agree throughout give 11.
    const int common = std::min<int>(a.drawCount(), b.drawCount());
    for (int d = 1; d <= common; ++d) {
        if (!(a.draw(d) == b.draw(d)))
            return d;
    }
    if (a.drawCount() != b.drawCount())
        return common + 1;
    return std::nullopt;
}

HistoryStamp stampOf(QByteArrayView bytes)
{
    // A stamp of bytes always carries true as its first member, which sets it apart from the
    // default HistoryStamp{} that stands for no file.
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

// Names an interrupted backup step of an earlier version left: second names of the backup's own
// data.
void removeStrayBackupLinks(const QString& path)
{
    const QString backup = historyBackupPath(path);
    struct stat kept
    {
    };
    // With no backup there is no data of its own to find second names of.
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
        // Only a name sharing the backup's device and inode, that is a hard link to the same data,
        // is removed; a file that is merely named like the backup is left alone.
        if (::lstat(stray.constData(), &found) == 0 && found.st_dev == kept.st_dev &&
            found.st_ino == kept.st_ino)
            ::unlink(stray.constData());
    }
}

// Clears temporaries of the file and of its backup, then stray hard links to the backup.
void removeStrays(const QString& path)
{
    removeStrayTemporaries(path);
    removeStrayTemporaries(historyBackupPath(path));
    removeStrayBackupLinks(path);
}

} // namespace

void removeStrayHistoryCopies(const QString& path)
{
    if (path.isEmpty())
        return;
    // No waiting here: a busy lock means another save may be under way, whose temporaries are not
    // strays, so the sweep is skipped.
    const FolderLock lock(path, FolderLock::Wait::No);
    if (!lock.busy())
        removeStrays(path);
}

HistoryStamp stampHistoryFile(const QString& path)
{
    const QFileInfo file(path);
    // A dangling link passes this check, so it gets the unreadable stamp rather than the no-file
    // one.
    if (!file.exists() && !file.isSymLink())
        return {};
    const files::ReadResult read =
        files::readRegularFile(QFile::encodeName(path).toStdString(), history::HistoryFileLimit);
    if (read.status == files::ReadStatus::Read)
        return stampOf(read.bytes);
    // Every unreadable file shares this fixed stamp. At 10 bytes it can never equal a 32-byte
    // SHA-256 digest of real content.
    return {true, QByteArrayLiteral("unreadable")};
}

QString historyBackupPath(const QString& path)
{
    return path + QStringLiteral(".bak");
}

namespace {

// What every save finds before it writes: the folder usable, its lock taken (held in `lock`),
// the file as it is now, read within its bound, and unchanged since it was loaded.
struct Current
{
    std::optional<QByteArray> previous; // none: no file yet
    std::optional<QString> refusal;
    bool conflict = false; // the file changed since it was loaded
};

Current readUnchanged(const QString& path, std::size_t limit,
                      const std::optional<HistoryStamp>& expected, std::optional<FolderLock>& lock)
{
    Current current;
    if (const auto problem = checkFolder(path)) {
        current.refusal = *problem;
        return current;
    }
    // The lock is kept in the caller's optional so it stays held after this returns, through the
    // write itself.
    lock.emplace(path);
    if (lock->busy()) {
        current.refusal =
            QStringLiteral("ほかのプログラムが保存中です。しばらくしてからもう一度操作して下さい。");
        return current;
    }
    const QFileInfo file(path);
    if (file.exists() || file.isSymLink()) {
        const files::ReadResult read =
            files::readRegularFile(QFile::encodeName(path).toStdString(), limit);
        if (read.status != files::ReadStatus::Read) {
            current.refusal = QStringLiteral("今のファイルを読めません：") +
                              QString::fromStdString(files::failureText(read, limit));
            return current;
        }
        current.previous = QByteArray::fromStdString(read.bytes);
    }
    // Without an expected stamp the check is skipped. Expecting a file that is now gone compares
    // against the empty stamp and counts as a conflict.
    if (expected &&
        *expected != (current.previous ? stampOf(*current.previous) : HistoryStamp{})) {
        current.conflict = true;
        current.refusal =
            QStringLiteral("読み込んだ後に、ほかのプログラムか手作業でファイルが変わっています。"
                           "何も書き込んでいません。");
    }
    return current;
}

} // namespace

SaveOutcome saveDrawHistory(const QString& path, const history::DrawHistory& history,
                            const SaveGuard& guard)
{
    SaveOutcome outcome;
    const auto refuse = [&](const QString& reason) {
        static_cast<Result&>(outcome) = failure(path, reason);
        return outcome;
    };
    std::optional<FolderLock> lock;
    const Current current = readUnchanged(path, history::HistoryFileLimit, guard.expected, lock);
    if (current.refusal) {
        outcome.conflict = current.conflict;
        return refuse(*current.refusal);
    }
    const std::optional<QByteArray>& previous = current.previous;
    // mayShrink skips the count, and a damaged file counts as 0, so any history may replace it.
    // For example, a file holding 120 draws and a history of 118 is refused with 第120回.
    const int held = previous && !guard.mayShrink ? drawsIn(*previous, path) : 0;
    if (history.drawCount() < held)
        return refuse(QStringLiteral("ファイルにある第%1回までの抽せん結果が減ってしまうため、"
                                     "書き込みません。")
                          .arg(held));

    // An existing file keeps its line breaks; a new file gets CRLF.
    const history::LineBreak lineBreak =
        previous ? history::lineBreakOf(std::string_view(
                       previous->constData(), static_cast<std::size_t>(previous->size())))
                 : history::LineBreak::CrLf;
    const std::string text = history::formatDrawHistory(history, lineBreak);
    history::DrawHistory readBack;
    // The text is parsed back and compared draw by draw. A parse error gives its record number;
    // otherwise the number comes from firstDifference.
    const auto parseError = history::parseDrawHistory(text, path.toStdString(), readBack);
    const auto differs =
        parseError ? std::optional<int>(parseError->record) : firstDifference(history, readBack);
    if (differs)
        return refuse(QStringLiteral("第%1レコードが書き込むと読み戻せない内容です"
                                     "（抽せん日コードに引用符や改行があります）。")
                          .arg(*differs));

    QString backup;
    if (previous) {
        backup = historyBackupPath(path);
        const QFileInfo backupInfo(backup);
        // A backup that is a link or a folder is refused before anything is written, since
        // replaceFile would rename over that name.
        if (backupInfo.isSymLink() || (backupInfo.exists() && !backupInfo.isFile()))
            return refuse(QStringLiteral("バックアップ「%1」が通常のファイルではありません。")
                              .arg(shown(backup)));
    }
    // Under the lock, every temporary found is a stray: no other save is under way.
    removeStrays(path);
    const QByteArray bytes = QByteArray::fromStdString(text);
    // previous goes along so replaceFile can copy it when a link for the backup cannot be made.
    if (const auto why =
            replaceFile({path, bytes, std::nullopt, backup, previous.value_or(QByteArray())}))
        return refuse(*why);
    // The stamp is of the bytes written, the same one a later load computes from this file.
    outcome.stamp = stampOf(bytes);
    return outcome;
}

std::optional<history::LoadError> loadDrawHistory(const std::filesystem::path& file,
                                                  history::DrawHistory& into, HistoryStamp* stamp)
{
    // Cleared first, so a missing or failed load leaves an empty history and an empty stamp.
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
    // The stamp is of the raw bytes and is set even when parsing then fails.
    return history::parseDrawHistory(read.bytes, fileName, into);
}

HistoryStamp stampOfBytes(QByteArrayView bytes)
{
    return stampOf(bytes);
}

SaveOutcome saveBesideHistory(const QString& path, const QByteArray& bytes, const BesideSave& how)
{
    SaveOutcome outcome;
    const auto refuse = [&](const QString& reason) {
        static_cast<Result&>(outcome) = Result::failure(
            QStringLiteral("%1「%2」を保存できません。%3").arg(how.label, shown(path), reason));
        return outcome;
    };
    std::optional<FolderLock> lock;
    const Current current = readUnchanged(path, how.limit, how.expected, lock);
    if (current.refusal) {
        outcome.conflict = current.conflict;
        return refuse(*current.refusal);
    }
    // how.keeps may refuse the save by returning a reason; it is given the current bytes, or
    // nothing when there is no file yet.
    if (how.keeps)
        if (const auto why = how.keeps(current.previous))
            return refuse(*why);
    // Only this file's temporaries are swept, since no backup is kept here.
    removeStrayTemporaries(path);
    // An empty backup path means the old content is replaced without being kept.
    if (const auto why = replaceFile({path, bytes, std::nullopt, {}, {}}))
        return refuse(*why);
    outcome.stamp = stampOf(bytes);
    return outcome;
}

} // namespace formats
