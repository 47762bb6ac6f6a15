#include "services/data_locations.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include <unistd.h>

#include "formats/proposal_log.h"
#include "formats/regular_file.h"
#include "formats/usual_sets.h"
#include "history/draw_history.h"
#include "services/program_dir.h"

// From the program's bin folder to the prefix's data folder, as the build installs them.
#ifndef YOMIKAZU_BIN_TO_DATA_DIR
#define YOMIKAZU_BIN_TO_DATA_DIR "../share"
#endif

namespace services {
namespace {

const QString SettingsFileName = QStringLiteral("mvwmini.ini");

QString historyFileName()
{
    return QString::fromUtf8(history::HistoryFileName);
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

// Why `dir` could not be made or used, checked before anything is made: the nearest part of it
// that exists must be a folder the user may write into. Empty when nothing stands in the way.
QString folderProblem(const QString& dir)
{
    QString existing = QDir::cleanPath(dir);
    while (!QFileInfo::exists(existing) && existing != QDir::rootPath())
        existing = QFileInfo(existing).path();
    if (!QFileInfo(existing).isDir())
        return unusableFolder(existing, QStringLiteral("フォルダではありません"));
    if (::access(QFile::encodeName(existing).constData(), W_OK | X_OK) != 0)
        return unusableFolder(existing, QString::fromStdString(files::systemErrorText(errno)));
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

// Copies the shipped history to `target` unless something of that name is already there: the
// user's copy may be newer than the package's, and a dangling link is the user's to mend.
void seedHistory(const QString& shipped, const QString& target)
{
    const QFileInfo existing(target);
    if (shipped.isEmpty() || existing.exists() || existing.isSymLink())
        return;
    const files::ReadResult read =
        files::readRegularFile(QFile::encodeName(shipped).toStdString(), history::HistoryFileLimit);
    if (read.status != files::ReadStatus::Read) {
        qWarning() << "Cannot read the shipped history" << shipped
                   << QString::fromStdString(files::failureText(read, history::HistoryFileLimit));
        return;
    }
    // A half-written copy would pass for a damaged history at every later start.
    const QByteArray contents = QByteArray::fromStdString(read.bytes);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        out.write(contents) != contents.size() || !out.commit())
        qWarning() << "Cannot copy the history to" << target << out.errorString();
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

} // namespace

DataLocations portableDataLocations(const QString& programDir)
{
    const QDir dir(programDir);
    return {dir.filePath(historyFileName()), dir.filePath(SettingsFileName), programDir, {}};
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
            {}};
}

QString shippedHistoryFile(const QString& programDir)
{
    const QString inShare = QString::fromLatin1(appFolderName) + u'/' + historyFileName();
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
    for (const QString& dir : {locations.dataDir, configDir})
        if (const QString problem = folderProblem(dir); !problem.isEmpty())
            return unusable(problem);
    if (const QString problem = makeFolder(locations.dataDir); !problem.isEmpty())
        return unusable(problem);
    if (const QString problem = makePrivateFolder(configDir); !problem.isEmpty())
        return unusable(problem);
    seedHistory(shippedHistoryFile(programDir), locations.historyFile);
    return locations;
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

QString proposalLogFile()
{
    const QString dir = dataLocations().dataDir;
    return dir.isEmpty() ? QString()
                         : QDir(dir).filePath(QString::fromLatin1(formats::ProposalLogFileName));
}

} // namespace services
