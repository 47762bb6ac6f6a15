#include "services/data_locations.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <optional>

#include "formats/proposal_log.h"
#include "formats/regular_file.h"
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

// Our folder inside one of the user's base folders; empty when Qt knows no such base (no home).
QString appFolderIn(QStandardPaths::StandardLocation base)
{
    const QString dir = QStandardPaths::writableLocation(base);
    return dir.isEmpty() ? QString() : QDir(dir).filePath(QString::fromLatin1(appFolderName));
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
// there is left as the user set it up.
void makePrivateFolder(const QString& dir)
{
    if (QFileInfo::exists(dir))
        return;
    const QString parent = QFileInfo(dir).path();
    if (!QDir().mkpath(parent) ||
        !QDir().mkdir(dir,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        qWarning() << "Cannot create the settings folder" << dir;
}

} // namespace

DataLocations portableDataLocations(const QString& programDir)
{
    const QDir dir(programDir);
    return {dir.filePath(historyFileName()), dir.filePath(SettingsFileName), programDir};
}

bool hasPortableFiles(const QString& programDir)
{
    const DataLocations beside = portableDataLocations(programDir);
    return QFileInfo::exists(beside.historyFile) || QFileInfo::exists(beside.settingsFile);
}

DataLocations installedDataLocations()
{
    const QString dataDir = appFolderIn(QStandardPaths::GenericDataLocation);
    const QString configDir = appFolderIn(QStandardPaths::GenericConfigLocation);
    return {dataDir.isEmpty() ? QString() : QDir(dataDir).filePath(historyFileName()),
            configDir.isEmpty() ? QString() : QDir(configDir).filePath(SettingsFileName), dataDir};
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
    if (!locations.settingsFile.isEmpty())
        makePrivateFolder(QFileInfo(locations.settingsFile).path());
    if (!locations.dataDir.isEmpty()) {
        if (QDir().mkpath(locations.dataDir))
            seedHistory(shippedHistoryFile(programDir), locations.historyFile);
        else
            qWarning() << "Cannot create the data folder" << locations.dataDir;
    }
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
