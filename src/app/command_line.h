#pragma once
// The program's command line. It is read before QApplication exists, because QApplication needs
// a display, and `--help`, `--version`, `--wheel` and a mistyped option must answer without one. So
// the options that QApplication and its platform plugins read for themselves (-platform, -style,
// ...) are known here too: they are let through, and only an option that neither knows is refused.

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <variant>

namespace app {

// Print `text` and leave with `exitCode`, opening no window: on standard output after success,
// on standard error after a mistake. `--wheel` answers here too, with its sets built and proved.
struct PrintAndExit
{
    QString text;
    int exitCode = EXIT_SUCCESS;
    QString note{}; // for standard error beside a success's text
};

struct StartOptions
{
    // Start as usual; once the main window shows, print where the files are and how many draws
    // the history gave, then quit. For install checks, so it is not in the help.
    bool checkStart = false;
};

using CommandLine = std::variant<PrintAndExit, StartOptions>;

// `arguments` as main received them, the program's own path first. The application name and
// version must be set beforehand. As Qt reads its own, an option may start with one dash or two,
// and a value follows as the next argument or after `=`.
CommandLine parseCommandLine(const QStringList& arguments);

// `text` on a terminal stream, in UTF-8.
void print(const QString& text, std::FILE* stream);

// Held while QApplication opens the display. Qt ends the program when none can be opened, in
// English and with abort(); while this is held it says why in Japanese instead and leaves with
// exit status 1. What Qt says on the way is kept back, and passed on once the display is open.
class DisplayOpening
{
public:
    DisplayOpening();
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;
};

// What the program says when it finds no display to open its windows on.
QString noDisplayText();

} // namespace app
