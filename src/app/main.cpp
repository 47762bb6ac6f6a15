// Wires the real platform services to the windows and starts the main window.

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "app/command_line.h"
#include "predict/random_source.h"
#include "services/data_locations.h"
#include "services/desktop_links.h"
#include "services/local_clock.h"
#include "services/mail_inquiry.h"
#include "services/maker.h"
#include "services/secret_store.h"
#include "services/window_printer.h"
#include "ui/japanese_setup.h"
#include "ui/main_window.h"
#include "ui/real_side_windows.h"
#include "ui/splash_window.h"

int main(int argc, char* argv[])
{
    // No application display name: Qt would append it to every window's title.
    QApplication::setApplicationName(QStringLiteral("yomikazu"));
    QApplication::setApplicationVersion(services::BuildVersion());
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const app::CommandLine command = app::parseCommandLine(arguments);
    if (const auto* print = std::get_if<app::PrintAndExit>(&command)) {
        std::fputs(print->text.toUtf8().constData(), stdout);
        return EXIT_SUCCESS;
    }
    const auto options = std::get<app::StartOptions>(command);

    QApplication app(argc, argv);
    // Wayland finds the icon and name of the window through the desktop entry's id.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Yomikazu"));
    ui::InstallJapaneseLook(app);
    const services::DataLocations locations = services::resolveDataLocations();
    services::useDataLocations(locations);

    services::LocalClock clock;
    predict::SteadyTickSource ticks;
    predict::ClockSeededRandom random(ticks, std::random_device{}());
    services::DesktopServicesLinks links;
    services::XdgEmailSession mail;
    services::DefaultPrinterAdapter printer;
    services::KeychainSecretStore secrets;
    ui::Platform platform{clock, random, links, mail, printer, secrets};

    ui::AppModel model;
    ui::RealSideWindows sideWindows(model, platform);
    ui::Form1 form(model, platform, sideWindows);
    form.Load([] { ui::ShowSplash(); });
    form.show();
    if (options.checkStart) {
        // exit(), not quit(): quit() would ask the main window to close, which it refuses.
        QTimer::singleShot(0, &form, [&] {
            const QString report =
                QStringLiteral("history: %1\ndraws: %2\nsettings: %3\n")
                    .arg(locations.historyFile, QString::number(model.History.DrawCount()),
                         locations.settingsFile);
            std::fputs(report.toUtf8().constData(), stdout);
            QCoreApplication::exit(EXIT_SUCCESS);
        });
    }
    return QApplication::exec();
}
