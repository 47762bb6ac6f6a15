// The program proper, loaded by the launcher while the splash is on screen: the files are read
// and the main window is built and drawn once inside the splash's hold, so that only showing it
// remains when the hold ends.

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <random>

#include "app/first_paint_probe.h"
#include "app/program_entry.h"
#include "predict/random_source.h"
#include "services/data_locations.h"
#include "services/desktop_links.h"
#include "services/local_clock.h"
#include "services/mail_inquiry.h"
#include "services/secret_store.h"
#include "services/window_printer.h"
#include "ui/app_model.h"
#include "ui/main_window.h"
#include "ui/real_side_windows.h"

namespace {

// Should the window never be painted, the splash goes all the same.
constexpr int SplashOverlapLimitMs = 1000;

} // namespace

extern "C" Q_DECL_EXPORT int yomikazuRunProgram(const app::StartOptions& options,
                                                const app::SplashHandOver& splash)
{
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
    // Drawn once off screen: its layout is settled and its text's glyphs are rendered, so that
    // after the hold its first paint only has to put them on screen. Its platform window is made
    // now too, which under X11 includes converting the window's icon: 8 ms.
    (void)window.grab();
    (void)window.winId();

    if (app::firstPaintProbeWanted())
        app::reportFirstPaint(&window);

    splash.finishHold();
    window.show();
    // The splash goes once the window has been painted, as a splash screen finishes on its main
    // window: the window's first paint does not wait for it, and there is no moment with neither
    // window on screen. Closing it twice does nothing.
    app::onFirstPaint(window, [&] { QTimer::singleShot(0, &window, splash.close); });
    QTimer::singleShot(SplashOverlapLimitMs, &window, splash.close);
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
