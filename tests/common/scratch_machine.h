#pragma once
// A scratch machine for tests of where the files live: an install prefix with the program's
// folder in it, and a user whose XDG folders all point inside the scratch folder too. The
// environment is put back when it goes.

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace testsupport {

class ScratchMachine
{
public:
    ScratchMachine()
    {
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS"})
            saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                                      : std::nullopt);
        QDir().mkpath(programDir());
        QDir().mkpath(systemDataDir());
        qputenv("XDG_DATA_HOME", QFile::encodeName(path("home/.local/share")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path("home/.config")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(systemDataDir()));
    }
    ~ScratchMachine()
    {
        for (const auto& [name, value] : saved_)
            value ? qputenv(name, *value) : qunsetenv(name);
    }
    ScratchMachine(const ScratchMachine&) = delete;
    ScratchMachine& operator=(const ScratchMachine&) = delete;

    QString root() const { return root_.path(); }
    QString path(const QString& relative) const { return root_.filePath(relative); }
    QString prefix() const { return path(QStringLiteral("usr")); }
    QString programDir() const { return path(QStringLiteral("usr/bin")); }
    QString shippedHistory() const { return path(QStringLiteral("usr/share/yomikazu/MVMLDB.MVD")); }
    QString systemDataDir() const { return path(QStringLiteral("system/share")); }
    QString userDataDir() const { return path(QStringLiteral("home/.local/share/yomikazu")); }
    QString userConfigDir() const { return path(QStringLiteral("home/.config/yomikazu")); }
    QString userHistory() const { return userDataDir() + QStringLiteral("/MVMLDB.MVD"); }
    QString userSettings() const { return userConfigDir() + QStringLiteral("/mvwmini.ini"); }

    // Writes `contents` to `file`, creating its folder.
    static bool write(const QString& file, const QByteArray& contents)
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(contents) == contents.size();
    }

private:
    QTemporaryDir root_;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

// Every entry under `dir`, links not followed, with what a write would change: equal snapshots
// mean nothing was created, removed or written there.
inline QStringList snapshot(const QString& dir)
{
    QStringList entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(QDir(dir).relativeFilePath(info.filePath()),
                            info.isSymLink() ? info.symLinkTarget() : QString(),
                            QString::number(info.size()),
                            QString::number(info.lastModified().toMSecsSinceEpoch()),
                            QString::number(info.permissions().toInt(), 16));
    }
    entries.sort();
    return entries;
}

// The bytes of `file`, or nothing when it cannot be read.
inline std::optional<QByteArray> contents(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    return in.readAll();
}

// Permission bits of `path` itself, as chmod shows them; 0 when it is not there.
inline unsigned mode(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

} // namespace testsupport
