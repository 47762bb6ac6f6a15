// Wires the real platform services to the windows and starts the main window.

#include <QApplication>

#include <random>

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
    QApplication app(argc, argv);
    // No application display name: Qt would append it to every window's title.
    QApplication::setApplicationName(QStringLiteral("yomikazu"));
    QApplication::setApplicationVersion(services::BuildVersion());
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
    return QApplication::exec();
}
