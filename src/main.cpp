// Start-up: the command line, the splash, then the model and the main window, built while the
// splash is held so that only showing the window is left when the hold ends.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>

#include "app/app_model.h"
#include "app/command_line.h"
#include "app/first_paint_probe.h"
#include "app/guarded_application.h"
#include "predict/random_source.h"
#include "services/data_locations.h"
#include "services/desktop_links.h"
#include "services/local_clock.h"
#include "services/mail_inquiry.h"
#include "services/maker.h"
#include "services/secret_store.h"
#include "services/window_printer.h"
#include "ui/look/focus_marks.h"
#include "ui/look/high_contrast.h"
#include "ui/look/japanese_setup.h"
#include "ui/main/main_window.h"
#include "ui/main/real_side_windows.h"
#include "ui/splash/splash_window.h"
#include "ui/widgets/message_box.h"

namespace {

// Should the window never be painted, the splash goes all the same.
constexpr int SplashOverlapLimitMs = 1000;

int runProgram(const app::StartOptions& options, const services::DataLocations& locations,
               std::unique_ptr<ui::SplashWindow>& splash, const QElapsedTimer& held)
{
    services::LocalClock clock;
    predict::SteadyTickSource ticks;
    predict::ClockSeededRandom random(ticks, std::random_device{}());
    services::DesktopServicesLinks links;
    services::XdgEmailComposer mail;
    services::DefaultPrinterAdapter printer;
    services::KeychainSecretStore secrets;
    app::Platform platform{clock, random, links, mail, printer, secrets};

    app::AppModel model;
    model.setReadOnly(locations.readOnly);
    QStringList faults = model.loadHistoryFile(locations.historyFile);
    model.loadPrizeFile(services::prizeFile());
    if (!locations.problem.isEmpty())
        faults.prepend(locations.problem);
    ui::RealSideWindows sideWindows(model, platform);
    ui::MainWindow window(model, platform, sideWindows);
    // Drawn once off screen: its layout is settled and its text's glyphs are rendered, so that
    // after the hold its first paint only has to put them on screen. Its platform window is made
    // now too, which under X11 includes converting the window's icon: 8 ms.
    (void)window.grab();
    (void)window.winId();

    const bool probe = app::firstPaintProbeWanted();
    if (probe) {
        app::reportFirstPaint(window, "window-paint");
        app::exitOnFirstPaint(window);
    }

    splash->finishHold(held);
    if (probe)
        app::reportNow("hold-end");
    window.show();
    // The splash goes once the window has been painted, as a splash screen finishes on its main
    // window: the window's first paint does not wait for it, and there is no moment with neither
    // window on screen.
    const auto closeSplash = [&splash] { splash.reset(); };
    app::onFirstPaint(window, [&] { QTimer::singleShot(0, &window, closeSplash); });
    QTimer::singleShot(SplashOverlapLimitMs, &window, closeSplash);
    if (options.checkStart) {
        // exit(), not quit(): quit() would ask the main window to close, which it refuses.
        QTimer::singleShot(0, &window, [&] {
            for (const QString& fault : faults)
                app::print(fault + QLatin1Char('\n'), stderr);
            app::print(QStringLiteral("history: %1\ndraws: %2\nsettings: %3\n")
                           .arg(locations.historyFile, QString::number(model.history().drawCount()),
                                locations.settingsFile),
                       stdout);
            QCoreApplication::exit(faults.isEmpty() ? EXIT_SUCCESS : EXIT_FAILURE);
        });
    } else {
        QTimer::singleShot(0, &window, [&window, faults] { window.reportFaults(faults); });
    }
    return QApplication::exec();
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
        if (!printOnly->note.isEmpty())
            app::print(printOnly->note, stderr);
        app::print(printOnly->text, printOnly->exitCode == EXIT_SUCCESS ? stdout : stderr);
        return printOnly->exitCode;
    }

    std::optional<app::DisplayOpening> opening(std::in_place);
    app::GuardedApplication application(argc, argv);
    opening.reset();
    application.setFaultHandler([](const QString&) { ui::reportUnexpectedFault(); });
    // Wayland finds the icon and name of the window through the desktop entry's id.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Yomikazu"));
    ui::installJapaneseLook(application);
    ui::installFocusMarks();
    // Found before the splash, so it comes up in the look the program will keep: the desktop's
    // wish, overruled by the user's own choice in the settings.
    const services::DataLocations locations = services::resolveDataLocations();
    services::useDataLocations(locations);
    services::placeQtSettings(locations);
    ui::setHighContrast(
        ui::highContrastAtStart(locations.settingsFile, ui::desktopAsksHighContrast()));

    auto splash = std::make_unique<ui::SplashWindow>();
    if (app::firstPaintProbeWanted())
        app::reportFirstPaint(*splash, "splash-paint");
    splash->showPainted();
    QElapsedTimer held;
    held.start();
    return runProgram(std::get<app::StartOptions>(command), locations, splash, held);
}
