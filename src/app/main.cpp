// Start-up: the command line first, then the splash; while the splash is held on screen the files
// are read and the main window is built, so that only showing it remains when the hold ends.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "app/command_line.h"
#include "app/first_paint_probe.h"
#include "predict/random_source.h"
#include "services/data_locations.h"
#include "services/desktop_links.h"
#include "services/local_clock.h"
#include "services/mail_inquiry.h"
#include "services/maker.h"
#include "services/secret_store.h"
#include "services/window_printer.h"
#include "ui/app_model.h"
#include "ui/focus_marks.h"
#include "ui/japanese_setup.h"
#include "ui/main_window.h"
#include "ui/real_side_windows.h"
#include "ui/splash_window.h"

namespace {

void print(const QString& text, std::FILE* stream)
{
    std::fputs(text.toUtf8().constData(), stream);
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
        print(printOnly->text, stdout);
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

    const services::DataLocations locations = services::resolveDataLocations();
    services::useDataLocations(locations);
    services::LocalClock clock;
    predict::SteadyTickSource ticks;
    predict::ClockSeededRandom random(ticks, std::random_device{}());
    services::DesktopServicesLinks links;
    services::XdgEmailComposer mail;
    services::DefaultPrinterAdapter printer;
    services::KeychainSecretStore secrets;
    ui::Platform platform{clock, random, links, mail, printer, secrets};

    ui::AppModel model;
    const QStringList faults = model.loadHistoryFile(locations.historyFile);
    ui::RealSideWindows sideWindows(model, platform);
    ui::MainWindow window(model, platform, sideWindows);
    window.ensurePolished();

    if (app::firstPaintProbeWanted())
        app::reportFirstPaint(&window);

    splash->finishHold(held);
    splash.reset();
    window.show();
    if (options.checkStart) {
        // exit(), not quit(): quit() would ask the main window to close, which it refuses.
        QTimer::singleShot(0, &window, [&] {
            for (const QString& fault : faults)
                print(fault + QLatin1Char('\n'), stderr);
            print(QStringLiteral("history: %1\ndraws: %2\nsettings: %3\n")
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
