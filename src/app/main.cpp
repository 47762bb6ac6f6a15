// The launcher: the command line first, then the splash, with nothing loaded but Qt's widgets;
// while the splash is held the program proper is loaded and takes over.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLibrary>

#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/program_entry.h"
#include "services/maker.h"
#include "ui/focus_marks.h"
#include "ui/japanese_setup.h"
#include "ui/message_box.h"
#include "ui/splash_window.h"

namespace {

// At one place relative to the launcher, the same in the build folder and in the package, and
// nowhere else: no search path can put another library in its place.
QString programLibraryPath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/" YOMIKAZU_BIN_TO_PROGRAM "/") +
                           QLatin1String(app::ProgramLibraryName));
}

app::ProgramEntry loadProgram(const QString& path, QString& reason)
{
    QLibrary library(path);
    if (!library.load()) {
        reason = library.errorString();
        return nullptr;
    }
    // Never unloaded: the program runs from it until the process ends.
    auto entry = reinterpret_cast<app::ProgramEntry>(library.resolve(app::ProgramEntryName));
    if (!entry)
        reason = library.errorString();
    return entry;
}

} // namespace

int main(int argc, char* argv[])
{
    // No application display name: Qt would append it to every window's title.
    QApplication::setApplicationName(QStringLiteral("yomikazu"));
    QApplication::setApplicationVersion(services::buildVersion());
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const app::CommandLine command = app::parseCommandLine(arguments);
    if (const auto* printOnly = std::get_if<app::PrintAndExit>(&command)) {
        app::print(printOnly->text, stdout);
        return EXIT_SUCCESS;
    }
    const auto options = std::get<app::StartOptions>(command);

    QApplication app(argc, argv);
    // Wayland finds the icon and name of the window through the desktop entry's id.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Yomikazu"));
    ui::installJapaneseLook(app);
    ui::installFocusMarks();

    auto splash = std::make_unique<ui::SplashWindow>();
    splash->showPainted();
    QElapsedTimer held;
    held.start();

    const QString path = programLibraryPath();
    QString reason;
    const app::ProgramEntry runProgram = loadProgram(path, reason);
    if (!runProgram) {
        splash.reset();
        const QString message =
            QStringLiteral("プログラム本体 %1 を読み込めないため、起動できません。\n理由: %2\n"
                           "インストールし直して下さい。")
                .arg(QDir::toNativeSeparators(path), reason);
        app::print(message + QLatin1Char('\n'), stderr);
        if (!options.checkStart)
            ui::showMessage(nullptr, message, ui::MessageButtons::Ok, ui::MessageIcon::Warning);
        return EXIT_FAILURE;
    }
    return runProgram(
        options, {[&splash, &held] { splash->finishHold(held); }, [&splash] { splash.reset(); }});
}
