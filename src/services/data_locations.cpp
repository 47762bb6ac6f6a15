#include "services/data_locations.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include <unistd.h>

#include "formats/atomic_file.h"
#include "formats/profile_file.h"
#include "formats/proposal_log.h"
#include "formats/regular_file.h"
#include "formats/usual_sets.h"
#include "history/draw_history.h"
#include "history/prize_table.h"
#include "services/program_dir.h"

// From the program's bin folder to the prefix's data folder, as the build installs them.
#ifndef YOMIKAZU_BIN_TO_DATA_DIR
#define YOMIKAZU_BIN_TO_DATA_DIR "../share"
#endif

namespace services {
namespace {

const QString SettingsFileName = QString::fromLatin1(formats::ProfileFileName);

QString historyFileName()
{
    return QString::fromUtf8(history::HistoryFileName);
}

QString prizeFileName()
{
    return QString::fromLatin1(history::PrizeFileName);
}

std::optional<DataLocations>& chosen()
{
    static std::optional<DataLocations> locations;
    return locations;
}

struct AppFolder
{
    QString dir;
    QString problem; // Japanese, when there is no such folder to use
};

// Our folder inside one of the user's base folders. The base comes from its XDG variable when
// that holds an absolute path, else from the home folder, which must then be a real folder: with
// HOME unset Qt falls back to the root folder.
AppFolder appFolderIn(QStandardPaths::StandardLocation base, const char* xdgVariable)
{
    const QString xdg = qEnvironmentVariable(xdgVariable);
    if (xdg.isEmpty() || QDir::isRelativePath(xdg)) {
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty() || QDir::isRelativePath(home))
            return {
                {},
                QStringLiteral("ホームフォルダが分からないため、ファイルを置くフォルダがありません"
                               "（環境変数 HOME が設定されていません）。")};
        if (!QFileInfo(home).isDir())
            return {{},
                    QStringLiteral(
                        "ホームフォルダ「%1」がないため、ファイルを置くフォルダがありません。")
                        .arg(QDir::toNativeSeparators(home))};
    }
    const QString dir = QStandardPaths::writableLocation(base);
    if (dir.isEmpty())
        return {{}, QStringLiteral("ファイルを置くフォルダが分かりません。")};
    return {QDir(dir).filePath(QString::fromLatin1(appFolderName)), {}};
}

QString unusableFolder(const QString& dir, const QString& reason)
{
    return QStringLiteral("フォルダ「%1」を使えません（%2）。")
        .arg(QDir::toNativeSeparators(dir), reason);
}

struct FolderCheck
{
    QString problem; // empty when nothing stands in the way
    // Only permission (or a read-only file system) stands in the way: what is there can be read.
    bool readable = false;
};

// Why `dir` could not be made or used, checked before anything is made: the nearest part of it
// that exists must be a folder the user may write into.
FolderCheck checkFolder(const QString& dir)
{
    QString existing = QDir::cleanPath(dir);
    while (!QFileInfo::exists(existing) && existing != QDir::rootPath())
        existing = QFileInfo(existing).path();
    if (!QFileInfo(existing).isDir())
        return {unusableFolder(existing, QStringLiteral("フォルダではありません")), false};
    if (::access(QFile::encodeName(existing).constData(), W_OK | X_OK) != 0)
        return {unusableFolder(existing, QString::fromStdString(files::systemErrorText(errno))), true};
    return {};
}

// Makes `dir` and its parents, after folderProblem found nothing in the way.
QString makeFolder(const QString& dir)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(dir).toStdString(), error);
    return error
               ? unusableFolder(dir, QString::fromStdString(files::systemErrorText(error.value())))
               : QString();
}

// Copies a shipped file (the history, the prizes) to `target` unless something of that name is
// already there: the user's copy may be newer than the package's, and a dangling link is the
// user's to mend.
void seedFile(const QString& shipped, const QString& target, std::size_t limit)
{
    const QFileInfo existing(target);
    if (shipped.isEmpty() || existing.exists() || existing.isSymLink())
        return;
    const files::ReadResult read =
        files::readRegularFile(QFile::encodeName(shipped).toStdString(), limit);
    if (read.status != files::ReadStatus::Read) {
        qWarning() << "Cannot read the shipped file" << shipped
                   << QString::fromStdString(files::failureText(read, limit));
        return;
    }
    // A half-written copy would pass for a damaged file at every later start.
    const QByteArray contents = QByteArray::fromStdString(read.bytes);
    const formats::FolderLock lock(target);
    if (const auto why = formats::replaceFile({target, contents, std::nullopt, {}, {}}))
        qWarning() << "Cannot copy the shipped file to" << target << *why;
}

// Creates `dir` for its owner alone: the settings name the member. A folder that is already
// there is left as the user set it up. The reason when it cannot be used.
QString makePrivateFolder(const QString& dir)
{
    if (QFileInfo::exists(dir))
        return {};
    if (const QString problem = makeFolder(QFileInfo(dir).path()); !problem.isEmpty())
        return problem;
    if (!QDir().mkdir(dir,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return unusableFolder(dir, QStringLiteral("作成できません"));
    return {};
}

// What the start-up says when the user's folders cannot be used: nothing is kept then.
DataLocations unusable(const QString& problem)
{
    DataLocations none;
    none.problem =
        problem + QStringLiteral("\r\n抽せん結果・設定・予想の記録は保存できません。"
                                 "ホームフォルダ（環境変数 HOME、XDG_DATA_HOME、XDG_CONFIG_HOME）"
                                 "を確かめて下さい。");
    return none;
}

// A folder the user may not write into (a read-only file system, mode 0555) still holds what
// the user has: it is read and shown, and only saving is refused.
DataLocations readOnlyLocations(DataLocations locations, const QString& dataProblem,
                                const QString& configProblem, const QString& programDir)
{
    QStringList said;
    if (!dataProblem.isEmpty()) {
        locations.readOnly =
            dataProblem + QStringLiteral("抽せん結果と予想の記録は保存できません。");
        // Before the first start's copy, the history the package ships is read where it is.
        const QFileInfo history(locations.historyFile);
        if (!history.exists() && !history.isSymLink())
            locations.historyFile = shippedHistoryFile(programDir);
        said << dataProblem
             << QStringLiteral("抽せん結果と予想の記録は読み込みますが、保存はできません。");
    }
    if (!configProblem.isEmpty()) {
        if (!QFileInfo(QFileInfo(locations.settingsFile).path()).isDir())
            locations.settingsFile.clear();
        said << configProblem << QStringLiteral("設定は保存できません。");
    }
    locations.problem =
        said.join(QString()) + QStringLiteral("\r\nフォルダの書き込み権限を確かめて下さい。");
    return locations;
}

} // namespace

DataLocations portableDataLocations(const QString& programDir)
{
    const QDir dir(programDir);
    return {dir.filePath(historyFileName()), dir.filePath(SettingsFileName), programDir, {}, {}};
}

bool hasPortableFiles(const QString& programDir)
{
    const DataLocations beside = portableDataLocations(programDir);
    return QFileInfo::exists(beside.historyFile) || QFileInfo::exists(beside.settingsFile);
}

DataLocations installedDataLocations()
{
    const AppFolder data = appFolderIn(QStandardPaths::GenericDataLocation, "XDG_DATA_HOME");
    const AppFolder config = appFolderIn(QStandardPaths::GenericConfigLocation, "XDG_CONFIG_HOME");
    if (!data.problem.isEmpty() || !config.problem.isEmpty())
        return unusable(data.problem.isEmpty() ? config.problem : data.problem);
    return {QDir(data.dir).filePath(historyFileName()),
            QDir(config.dir).filePath(SettingsFileName),
            data.dir,
            {},
            {}};
}

QString shippedHistoryFile(const QString& programDir)
{
    return shippedDataFile(programDir, historyFileName());
}

QString shippedDataFile(const QString& programDir, const QString& fileName)
{
    const QString inShare = QString::fromLatin1(appFolderName) + u'/' + fileName;
    QStringList candidates{
        QDir(programDir).filePath(QStringLiteral(YOMIKAZU_BIN_TO_DATA_DIR "/") + inShare)};
    // The user's own data folder comes first in Qt's list; it is where the copy goes, never
    // where it comes from.
    QStringList systemDirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    systemDirs.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    for (const QString& dir : systemDirs)
        candidates << QDir(dir).filePath(inShare);
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    return {};
}

DataLocations resolveDataLocations(const QString& programDir)
{
    if (hasPortableFiles(programDir))
        return portableDataLocations(programDir);
    const DataLocations locations = installedDataLocations();
    if (!locations.problem.isEmpty())
        return locations;
    const QString configDir = QFileInfo(locations.settingsFile).path();
    // Both checked before either is made: a refusal leaves no half-made folders behind.
    const FolderCheck data = checkFolder(locations.dataDir);
    const FolderCheck config = checkFolder(configDir);
    for (const FolderCheck& check : {data, config})
        if (!check.problem.isEmpty() && !check.readable)
            return unusable(check.problem);
    if (data.problem.isEmpty()) {
        if (const QString problem = makeFolder(locations.dataDir); !problem.isEmpty())
            return unusable(problem);
    }
    if (config.problem.isEmpty()) {
        if (const QString problem = makePrivateFolder(configDir); !problem.isEmpty())
            return unusable(problem);
    }
    if (data.problem.isEmpty() && config.problem.isEmpty()) {
        seedFile(shippedHistoryFile(programDir), locations.historyFile, history::HistoryFileLimit);
        seedFile(shippedDataFile(programDir, prizeFileName()),
                 QDir(locations.dataDir).filePath(prizeFileName()), history::PrizeFileLimit);
        return locations;
    }
    return readOnlyLocations(locations, data.problem, config.problem, programDir);
}

DataLocations resolveDataLocations()
{
    if (programDirOverridden())
        return portableDataLocations(services::programDir());
    return resolveDataLocations(services::programDir());
}

DataLocations dataLocations()
{
    if (programDirOverridden() || !chosen())
        return portableDataLocations(services::programDir());
    return *chosen();
}

QString usualSetsFile()
{
    const QString dir = dataLocations().dataDir;
    return dir.isEmpty() ? QString()
                         : QDir(dir).filePath(QString::fromLatin1(formats::UsualSetsFileName));
}

void useDataLocations(const DataLocations& locations)
{
    chosen() = locations == DataLocations{} ? std::nullopt : std::optional(locations);
}

void placeQtSettings(const DataLocations& locations)
{
    // A folder under a device can never be made, so QSettings keeps its values in memory only.
    const QString folder = locations.settingsFile.isEmpty()
                               ? QStringLiteral("/dev/null")
                               : QFileInfo(locations.settingsFile).absolutePath();
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
}

QString proposalLogFile()
{
    const QString dir = dataLocations().dataDir;
    return dir.isEmpty() ? QString()
                         : QDir(dir).filePath(QString::fromLatin1(formats::ProposalLogFileName));
}

QString prizeFile()
{
    const QString dir = dataLocations().dataDir;
    return dir.isEmpty() ? QString() : QDir(dir).filePath(prizeFileName());
}

} // namespace services
