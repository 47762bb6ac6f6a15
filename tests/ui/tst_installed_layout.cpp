// The installed layout through the windows: the main window reads the history copied into the
// user's data folder, and the logon window saves into the user's config folder for its owner
// alone. Nothing is written under the install prefix.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/app_model.h"
#include "every_window.h"
#include "fakes.h"
#include "formats/history_file.h"
#include "history/draw_history.h"
#include "modal.h"
#include "scratch_machine.h"
#include "services/data_locations.h"
#include "ui/login/login_window.h"
#include "ui/look/japanese_setup.h"
#include "ui/main/main_window.h"
#include "ui/main/side_windows.h"
#include "ui/widgets/message_box.h"

using namespace std::chrono;
using testsupport::contents;
using testsupport::mode;
using testsupport::ScratchMachine;
using testsupport::snapshot;

namespace {

QString sampleHistoryFile()
{
    // The shipped history file in the source tree. If YOMIKAZU_SOURCE_DIR is unset, the path
    // starts at "/data" and the contents check below fails.
    return qEnvironmentVariable("YOMIKAZU_SOURCE_DIR") + QStringLiteral("/data/MVMLDB.MVD");
}

} // namespace

class TestInstalledLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ui::installJapaneseLook(*qApp); }
    void init() { ui::MessageBoxes::reset(); }
    void cleanup()
    {
        // Each case points the data locations at a scratch machine, so cleanup puts the default
        // back for the next case.
        services::useDataLocations({});
        // Any box shown but never checked fails the case.
        QVERIFY2(ui::MessageBoxes::takeShown().isEmpty(), "a message box nobody expected");
        ui::MessageBoxes::reset();
        const QStringList open = testsupport::visibleTopLevelWindows();
        QVERIFY2(open.isEmpty(), qPrintable(open.join(u' ') + QStringLiteral(" left open")));
    }

    void mainWindowReadsTheSeededHistory();
    void loginSavesIntoTheConfigFolder();
};

void TestInstalledLayout::mainWindowReadsTheSeededHistory()
{
    ScratchMachine m;
    const std::optional<QByteArray> shipped = contents(sampleHistoryFile());
    QVERIFY(shipped);
    // The sample file is put where the install ships the history, under the scratch machine's
    // prefix.
    QVERIFY(ScratchMachine::write(m.shippedHistory(), *shipped));
    history::DrawHistory expected;
    // The sample is loaded straight from the source tree to get the draw count the window must
    // show. The check expects a falsy result from loadDrawHistory.
    QVERIFY(
        !formats::loadDrawHistory(QFile::encodeName(sampleHistoryFile()).toStdString(), expected));
    QVERIFY(expected.drawCount() > 0);
    // A listing of the install prefix before the windows run. It must match afterwards, so that
    // nothing is written there.
    const QStringList prefixBefore = snapshot(m.prefix());

    // The data locations are resolved from the scratch program folder, so they lie under the
    // scratch machine and not the real user folders.
    services::useDataLocations(services::resolveDataLocations(m.programDir()));
    testsupport::FakeClock clock(2026y / December / 12);
    testsupport::ScriptedRandom random;
    testsupport::FakeLinks links;
    testsupport::FakeMail mail;
    testsupport::FakePrinter printer;
    testsupport::FakeSecretStore secrets;
    app::Platform platform{clock, random, links, mail, printer, secrets};
    app::AppModel model;
    // An empty list from loadHistoryFile means the history loaded without problems.
    QCOMPARE(model.loadHistoryFile(services::dataLocations().historyFile), QStringList{});
    testsupport::RecordingSideWindows sideWindows;
    ui::MainWindow form(model, platform, sideWindows);

    // By the time the window exists, the user's data folder holds a byte-for-byte copy of the
    // shipped history.
    QCOMPARE(contents(m.userHistory()).value_or("<none>"), *shipped);
    QCOMPARE(model.history().drawCount(), expected.drawCount());
    // The narrowing mode is enabled once the history is loaded.
    QVERIFY(form.findChild<QRadioButton*>(QStringLiteral("narrowingModeButton"))->isEnabled());
    QCOMPARE(snapshot(m.prefix()), prefixBefore);
}

void TestInstalledLayout::loginSavesIntoTheConfigFolder()
{
    ScratchMachine m;
    const QStringList prefixBefore = snapshot(m.prefix());
    services::useDataLocations(services::resolveDataLocations(m.programDir()));
    testsupport::FakeSecretStore secrets;

    ui::LoginWindow window(secrets);
    window.show();
    QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("userNameEdit")), "m123");
    QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("passwordEdit")), "pw");
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    QCOMPARE(window.result(), int(QDialog::Accepted));

    // The settings file keeps the user name but leaves PSWD empty. The password goes only to the
    // secret store.
    QCOMPARE(contents(m.userSettings()).value_or("<none>"),
             QByteArray("[USER]\nIDNM=m123\nPSWD=\n"));
    // The settings file can be read and written only by its owner, and its folder gives only the
    // owner access.
    QCOMPARE(mode(m.userSettings()), 0600u);
    QCOMPARE(mode(m.userConfigDir()), 0700u);
    QCOMPARE(secrets.stored, QStringLiteral("pw"));
    QCOMPARE(snapshot(m.prefix()), prefixBefore);
}

QTEST_MAIN(TestInstalledLayout)
#include "tst_installed_layout.moc"
