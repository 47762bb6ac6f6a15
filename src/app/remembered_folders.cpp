/*
 * Picks and keeps the start folder for each file dialog. The choice runs through a chain: the
 * folder remembered in the settings file's FOLDERS section under one key per purpose, then the
 * platform's download or documents folder, then the home folder, then the root. Saving writes only
 * when the stored folder differs, so choosing the same folder again leaves the settings file
 * untouched.
 */
#include "app/remembered_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "formats/profile_file.h"

namespace app {

namespace {

const QString Section = QStringLiteral("FOLDERS");

QString keyOf(FolderPurpose purpose)
{
    // Any purpose other than ImportDraws maps to the PDF key.
    return purpose == FolderPurpose::ImportDraws ? QStringLiteral("IMPORT") : QStringLiteral("PDF");
}

QString usualPlace(FolderPurpose purpose)
{
    return QStandardPaths::writableLocation(purpose == FolderPurpose::ImportDraws
                                                ? QStandardPaths::DownloadLocation
                                                : QStandardPaths::DocumentsLocation);
}

bool isFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString startFolder(FolderPurpose purpose, const QString& settingsFile)
{
    if (!settingsFile.isEmpty()) {
        const QString remembered =
            formats::readProfileString(settingsFile, Section, keyOf(purpose), QString());
        // A remembered folder that has since been removed or renamed fails this check and falls
        // through to the usual place.
        if (isFolder(remembered))
            return remembered;
    }
    if (const QString usual = usualPlace(purpose); isFolder(usual))
        return usual;
    if (isFolder(QDir::homePath()))
        return QDir::homePath();
    return QDir::rootPath();
}

void rememberFolder(FolderPurpose purpose, const QString& chosen, const QString& settingsFile)
{
    if (settingsFile.isEmpty() || chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    // A chosen file gives its containing folder; for example, /home/u/Documents/a.pdf gives
    // /home/u/Documents. A path that does not exist is not a folder to QFileInfo, so it also gives
    // its parent.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (formats::readProfileString(settingsFile, Section, keyOf(purpose), QString()) != folder)
        (void)formats::writeProfileString(settingsFile, Section, keyOf(purpose), folder);
}

} // namespace app
