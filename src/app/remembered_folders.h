#pragma once
// Where each kind of file dialog starts: the folder the user last chose for that purpose, kept in
// the settings file, or a usual place for it. Always a folder that exists, since a dialog given
// a missing one starts elsewhere and types the folder's name in as a file name.

#include <QString>

namespace app {

enum class FolderPurpose {
    ImportDraws, // result files to import, which usually arrive through the browser
    SavePdf,     // PDFs of sets
};

// The folder to start in; `settingsFile` may be empty (nothing is remembered then).
QString startFolder(FolderPurpose purpose, const QString& settingsFile);

// Keeps the folder of `chosen` (a file or a folder) for the next dialog of this purpose. A
// failure to save only means the next dialog starts where it would have anyway.
void rememberFolder(FolderPurpose purpose, const QString& chosen, const QString& settingsFile);

} // namespace app
