#include "formats/history_file.h"

#include "formats/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <optional>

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
        why = QStringLiteral("フォルダーに新しいファイルを作れません");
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
        return QStringLiteral("フォルダー「%1」がありません。").arg(shown(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("「%1」はフォルダーではありません。").arg(shown(folder.filePath()));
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
        if (::rename(temporary.constData(), to.constData()) == 0)
            return true;
        ::unlink(temporary.constData());
        return false;
    }
    return false;
}

} // namespace

QString historyBackupPath(const QString& path)
{
    return path + QStringLiteral(".bak");
}

Result saveDrawHistory(const QString& path, const history::DrawHistory& history)
{
    if (const auto problem = checkFolder(path))
        return failure(path, *problem);

    const QFileInfo current(path);
    std::optional<QByteArray> previous;
    if (current.exists() || current.isSymLink()) {
        const files::ReadResult read = files::readRegularFile(QFile::encodeName(path).toStdString(),
                                                              history::HistoryFileLimit);
        if (read.status != files::ReadStatus::Read)
            return failure(path, QStringLiteral("今のファイルを読めません：") +
                                     QString::fromStdString(
                                         files::failureText(read, history::HistoryFileLimit)));
        previous = QByteArray::fromStdString(read.bytes);
    }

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
        return failure(path, QStringLiteral("第%1レコードが書き込むと読み戻せない内容です"
                                            "（抽せん日コードに引用符や改行があります）。")
                                 .arg(*differs));

    if (previous) {
        const QString backup = historyBackupPath(path);
        const QFileInfo backupInfo(backup);
        if (backupInfo.isSymLink() || (backupInfo.exists() && !backupInfo.isFile()))
            return failure(path,
                           QStringLiteral("バックアップ「%1」が通常のファイルではありません。")
                               .arg(shown(backup)));
        // A linked history is backed up by copy: a link to the link would follow the new file.
        const bool linked = !current.isSymLink() && linkAsBackup(path, backup);
        if (const auto why =
                linked ? std::nullopt : replaceFile(backup, *previous, current.permissions()))
            return failure(
                path, QStringLiteral("バックアップ「%1」を作れません：").arg(shown(backup)) + *why);
    }
    const QByteArray bytes = QByteArray::fromStdString(text);
    if (const auto why = replaceFile(path, bytes, std::nullopt))
        return failure(path, *why);
    return Result::success();
}

std::optional<history::LoadError> loadDrawHistory(const std::filesystem::path& file,
                                                  history::DrawHistory& into)
{
    into.clear();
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
    return history::parseDrawHistory(read.bytes, fileName, into);
}

} // namespace formats
