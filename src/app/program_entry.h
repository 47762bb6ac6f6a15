#pragma once
// Where the launcher hands over to the program proper. The launcher loads only Qt's widgets, so
// the splash appears as soon as a bare window would; the program, with printing, the keyring
// and everything else it links, is a library the launcher loads while the splash is held.

#include <functional>

#include "app/command_line.h"

namespace app {

// What the launcher does with its splash when the program says so.
struct SplashHandOver
{
    std::function<void()> finishHold; // returns when the splash has been shown long enough
    std::function<void()> close;      // the first call closes it, later ones do nothing
};

// Builds the model and the main window, finishes the splash's hold once only showing the window
// is left, shows it, closes the splash once the window has been painted and runs the event loop;
// returns the exit code.
using ProgramEntry = int (*)(const StartOptions& options, const SplashHandOver& splash);
inline constexpr const char* ProgramEntryName = "yomikazuRunProgram";
inline constexpr const char* ProgramLibraryName = "yomikazu-program.so";

} // namespace app
