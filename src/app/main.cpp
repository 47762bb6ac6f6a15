// Start-up: the splash first, then, while it is held on screen, the files are read and the main
// window is built, so that only showing it remains when the hold ends.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <random>

#include "predict/random_source.h"
#include "services/desktop_links.h"
#include "services/local_clock.h"
#include "services/mail_inquiry.h"
#include "services/maker.h"
#include "services/program_dir.h"
#include "services/secret_store.h"
#include "services/window_printer.h"
#include "ui/app_model.h"
#include "ui/japanese_setup.h"
#include "ui/main_window.h"
#include "ui/real_side_windows.h"
#include "ui/splash_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // No application display name: Qt would append it to every window's title.
    QApplication::setApplicationName(QStringLiteral("yomikazu"));
    QApplication::setApplicationVersion(services::buildVersion());
    ui::installJapaneseLook(app);

    auto splash = std::make_unique<ui::SplashWindow>();
    splash->showPainted();
    QElapsedTimer held;
    held.start();

    services::LocalClock clock;
    predict::SteadyTickSource ticks;
    predict::ClockSeededRandom random(ticks, std::random_device{}());
    services::DesktopServicesLinks links;
    services::XdgEmailSession mail;
    services::DefaultPrinterAdapter printer;
    services::KeychainSecretStore secrets;
    ui::Platform platform{clock, random, links, mail, printer, secrets};

    ui::AppModel model;
    const QStringList faults = model.loadHistoryFile(
        services::programFilePath(QString::fromUtf8(history::HistoryFileName)));
    ui::RealSideWindows sideWindows(model, platform);
    ui::MainWindow window(model, platform, sideWindows);
    window.ensurePolished();

    splash->finishHold(held);
    splash.reset();
    window.show();
    QTimer::singleShot(0, &window, [&window, faults] { window.reportFaults(faults); });
    return QApplication::exec();
}
