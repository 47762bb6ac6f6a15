#pragma once
// Where the history and the settings file live. Two layouts:
// - portable: both files beside the program, where the classic program kept them. It is chosen
//   whenever either file stands there: a user who copies the program with its history keeps both
//   together.
// - installed: the history in the user's data folder ($XDG_DATA_HOME/yomikazu), copied there on
//   first start from the one the package ships, and the settings in the user's config folder
//   ($XDG_CONFIG_HOME/yomikazu). The install prefix is never written: users cannot, and a
//   package upgrade would take their files away. `make run` starts an install inside the build
//   folder for the same reason: a rebuild or `make clean` must not take the user's files.

#include <QString>

namespace services {

struct DataLocations
{
    QString historyFile; // may be missing: the program then runs without history
    QString settingsFile;
    QString dataDir; // the folder that holds historyFile and the kept runs
    // Japanese, naming the folder and the reason, when the user's folders cannot be used. Without
    // a home, or with a file where a folder should be, the paths are empty and the program keeps
    // nothing. A folder that is there but may not be written into (no permission, a read-only
    // file system) is still read.
    QString problem;
    // Japanese, why nothing may be saved in the data folder, when it can only be read; the
    // history is then the one there or, before the first start's copy, the shipped one.
    QString readOnly;

    friend bool operator==(const DataLocations&, const DataLocations&) = default;
};

// The folder name under the user's data and config folders and under the prefix's share/. It
// equals the application name, so Qt's AppDataLocation names the same folder.
inline constexpr char appFolderName[] = "yomikazu";

// Both files in `programDir`.
DataLocations portableDataLocations(const QString& programDir);

// True when the history or the settings file stands in `programDir`.
bool hasPortableFiles(const QString& programDir);

// The installed layout for the current XDG folders; creates and copies nothing. Without a home
// (HOME unset, empty, relative or not a folder) and no XDG folder set in its place, the paths
// are empty and `problem` says why: Qt would otherwise put the files under /.local.
DataLocations installedDataLocations();

// The history a package installed for a program in `programDir`: first the share folder of the
// prefix the program runs from (so a copy unpacked anywhere finds its own), then the system
// data folders ($XDG_DATA_DIRS). Only regular files count. Empty when there is none.
QString shippedHistoryFile(const QString& programDir);

// The same for any file shipped beside the history (prizes.csv).
QString shippedDataFile(const QString& programDir, const QString& fileName);

// Decides the layout for a program in `programDir`. The installed layout is also made ready:
// the data folder exists, the settings folder exists with owner-only access (0700), and the
// shipped history and prizes have been copied in when the user has no file (nor a link) of that
// name.
// The copy is atomic; a failure leaves the program without history, as a missing file does. A
// data or settings folder that cannot be made gives empty paths and a `problem`; one that only
// may not be written into gives its paths, a `problem`, and for the data folder `readOnly`.
DataLocations resolveDataLocations(const QString& programDir);

// The same for this process's program folder. While a ScopedProgramDir lives, the portable
// layout in its folder, so tests never reach the user's own folders.
DataLocations resolveDataLocations();

// The locations that the history and settings readers use: the ones last given to
// useDataLocations(), or the portable layout in ProgramDir() while a ScopedProgramDir lives or
// when none were given (an empty DataLocations gives none).
DataLocations dataLocations();

// Qt keeps settings of its own (its file dialogs remember their last folder, in QtProject.conf):
// they go beside the program's settings file, and with no such folder nowhere. Qt alone would put
// them under the home folder, which without HOME is the root folder (/.config as root).
void placeQtSettings(const DataLocations& locations);

// The proposal log beside the history; empty when there is no data folder.
QString proposalLogFile();
// いつもの数字 beside the history; empty when there is no data folder.
QString usualSetsFile();
void useDataLocations(const DataLocations& locations);

// The prizes each draw paid, beside the history; empty when there is no data folder.
QString prizeFile();

} // namespace services
