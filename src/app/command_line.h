#pragma once
// The program's command line. It is read before QApplication exists, because QApplication needs
// a display and `--help` and `--version` must answer without one. Options the program does not
// know are left for QApplication (-platform, -style, ...), so they are not errors here.

#include <QString>
#include <QStringList>

#include <cstdio>
#include <variant>

namespace app {

// Print `text` on standard output and leave with success, opening no window.
struct PrintAndExit
{
    QString text;
};

struct StartOptions
{
    // Start as usual; once the main window shows, print where the files are and how many draws
    // the history gave, then quit. For install checks, so it is not in the help.
    bool checkStart = false;
};

using CommandLine = std::variant<PrintAndExit, StartOptions>;

// `arguments` as main received them, the program's own path first. The application name and
// version must be set beforehand.
CommandLine parseCommandLine(const QStringList& arguments);

// `text` on a terminal stream, in UTF-8.
void print(const QString& text, std::FILE* stream);

} // namespace app
