// Where the history and settings live: the choice of layout, the first-start copy of the shipped
// history, and what the readers are handed.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <sys/stat.h>

#include "scratch_machine.h"
#include "services/data_locations.h"
#include "services/program_dir.h"

using services::DataLocations;
using testsupport::contents;
using testsupport::mode;
using testsupport::ScratchMachine;
using testsupport::snapshot;

namespace services {
// Lets QCOMPARE print a DataLocations as its history file, settings file and data folder joined
// with " | ". QTest finds this overload by argument-dependent lookup in the type's namespace. The
// two trailing members are left out of the message.
char* toString(const DataLocations& l)
{
    return QTest::toString(QStringList{l.historyFile, l.settingsFile, l.dataDir}.join(" | "));
}
} // namespace services

namespace {

// A single history line used as the package's shipped copy; the copied files are compared with it
// byte for byte.
const QByteArray Shipped = "1,\"330316\",4,7,9,14,30,-23\n";

// The installed layout: the scratch machine's user history, settings file and data folder, with
// the two trailing members left empty.
DataLocations installedLocations(const ScratchMachine& m)
{
    return {m.userHistory(), m.userSettings(), m.userDataDir(), {}, {}};
}

} // namespace

class TestDataLocations : public QObject
{
    Q_OBJECT

private slots:
    // Resetting to an empty DataLocations after each test brings dataLocations() back to its
    // default beside the test program, so one test's choice does not reach the next.
    void cleanup() { services::useDataLocations({}); }

    void layoutFollowsTheFilesBesideTheProgram_data();
    void layoutFollowsTheFilesBesideTheProgram();
    void firstStartSeedsTheHistory();
    void shippedHistoryIsFound_data();
    void shippedHistoryIsFound();
    void whatTheUserHasIsKept_data();
    void whatTheUserHasIsKept();
    void shippedFilesThatAreNotRegularAreRefused_data();
    void shippedFilesThatAreNotRegularAreRefused();
    void readersFollowTheChosenLayout();
    void unusableFoldersAreSaidAndNotWritten_data();
    void unusableFoldersAreSaidAndNotWritten();
    void qtKeepsItsSettingsInTheProgramsFolder_data();
    void qtKeepsItsSettingsInTheProgramsFolder();
};

void TestDataLocations::layoutFollowsTheFilesBesideTheProgram_data()
{
    QTest::addColumn<QStringList>("beside");
    QTest::addColumn<bool>("portable");

    // Either file alone beside the program is enough for the portable layout.
    QTest::newRow("history beside the program") << QStringList{"MVMLDB.MVD"} << true;
    QTest::newRow("settings beside the program") << QStringList{"mvwmini.ini"} << true;
    QTest::newRow("both beside the program") << QStringList{"MVMLDB.MVD", "mvwmini.ini"} << true;
    QTest::newRow("nothing beside the program") << QStringList{} << false;
    // Only the exact names count, case included: a suffix or a lower-case name keeps the installed
    // layout.
    QTest::newRow("only look-alikes beside the program")
        << QStringList{"MVMLDB.MVD.old", "mvwmini.ini~", "mvmldb.mvd"} << false;
}

void TestDataLocations::layoutFollowsTheFilesBesideTheProgram()
{
    QFETCH(QStringList, beside);
    QFETCH(bool, portable);
    ScratchMachine m;
    // The shipped history exists in every row, so the installed rows can show the first-start
    // copy.
    QVERIFY(ScratchMachine::write(m.shippedHistory(), Shipped));
    for (const QString& name : beside)
        QVERIFY(ScratchMachine::write(QDir(m.programDir()).filePath(name), "[USER]\n"));
    // The install prefix must be unchanged afterwards in both layouts.
    const QStringList prefixBefore = snapshot(m.prefix());

    const DataLocations chosen = services::resolveDataLocations(m.programDir());

    if (portable) {
        const QDir dir(m.programDir());
        QCOMPARE(
            chosen,
            (DataLocations{
                dir.filePath("MVMLDB.MVD"), dir.filePath("mvwmini.ini"), m.programDir(), {}, {}}));
        // The user's folders are left alone: a portable copy takes nothing from the machine.
        QVERIFY(!QFileInfo::exists(m.path("home")));
    } else {
        QCOMPARE(chosen, installedLocations(m));
        // In the installed layout the shipped history has been copied into the user's history
        // file.
        QCOMPARE(contents(chosen.historyFile).value_or("<none>"), Shipped);
    }
    QCOMPARE(snapshot(m.prefix()), prefixBefore);
}

void TestDataLocations::firstStartSeedsTheHistory()
{
    ScratchMachine m;
    QVERIFY(ScratchMachine::write(m.shippedHistory(), Shipped));
    // A second shipped file beside the history, to show that the first start copies it too.
    const QByteArray prizes = "draw,winners1,prize1,winners2,prize2,winners3,prize3,winners4,"
                              "prize4,sales\n1,29,6090500,46,275800,2331,9400,59593,900,\n";
    QVERIFY(
        ScratchMachine::write(QFileInfo(m.shippedHistory()).dir().filePath("prizes.csv"), prizes));
    const QStringList prefixBefore = snapshot(m.prefix());

    const DataLocations chosen = services::resolveDataLocations(m.programDir());
    QCOMPARE(chosen, installedLocations(m));
    QCOMPARE(contents(m.userHistory()).value_or("<none>"), Shipped);
    // prizes.csv lands in the user's data folder under the same name and with the same bytes.
    QCOMPARE(contents(QDir(m.userDataDir()).filePath("prizes.csv")).value_or("<none>"), prizes);
    // The copies land whole under their own names, with no temporary file left beside them.
    QCOMPARE(
        QDir(m.userDataDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList{"MVMLDB.MVD", "prizes.csv"}));
    // The settings folder is ready for the logon window, for its owner alone; the file itself
    // comes with the first save.
    QCOMPARE(mode(m.userConfigDir()), 0700u);
    // No settings file exists yet; only its folder has been made.
    QVERIFY(!QFileInfo::exists(m.userSettings()));
    QCOMPARE(snapshot(m.prefix()), prefixBefore);

    // Later starts find the copy and change nothing.
    const QStringList homeBefore = snapshot(m.path("home"));
    // A second resolve gives the same layout, so the copy is made only while the user has none.
    QCOMPARE(services::resolveDataLocations(m.programDir()), chosen);
    QCOMPARE(snapshot(m.path("home")), homeBefore);
}

void TestDataLocations::shippedHistoryIsFound_data()
{
    QTest::addColumn<bool>("inPrefix");
    QTest::addColumn<bool>("inSystemDirs");
    QTest::addColumn<QByteArray>("seeded"); // null: no history

    // A history line that differs from Shipped, so the row shows which source was copied.
    const QByteArray system = "2,\"330323\",4,9,18,25,31,-19\n";
    QTest::newRow("in the program's own prefix") << true << false << Shipped;
    QTest::newRow("in XDG_DATA_DIRS") << false << true << system;
    // When both sources exist, the copy holds Shipped, not the system line.
    QTest::newRow("in both: the program's own prefix wins") << true << true << Shipped;
    // A null QByteArray marks the row with nothing to copy; the user's history must then not
    // exist.
    QTest::newRow("nowhere: no history, as before") << false << false << QByteArray();
}

void TestDataLocations::shippedHistoryIsFound()
{
    QFETCH(bool, inPrefix);
    QFETCH(bool, inSystemDirs);
    QFETCH(QByteArray, seeded);
    ScratchMachine m;
    if (inPrefix)
        QVERIFY(ScratchMachine::write(m.shippedHistory(), Shipped));
    if (inSystemDirs)
        QVERIFY(ScratchMachine::write(m.systemDataDir() + "/yomikazu/MVMLDB.MVD",
                                      "2,\"330323\",4,9,18,25,31,-19\n"));

    const DataLocations chosen = services::resolveDataLocations(m.programDir());
    QCOMPARE(chosen, installedLocations(m));
    if (seeded.isNull())
        QVERIFY(!QFileInfo::exists(chosen.historyFile));
    else
        QCOMPARE(contents(chosen.historyFile).value_or("<none>"), seeded);
}

void TestDataLocations::whatTheUserHasIsKept_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("the user's own history, newer than the package's") << "file";
    QTest::newRow("a link to a history kept elsewhere") << "link";
    QTest::newRow("a link whose target is gone") << "dangling link";
}

void TestDataLocations::whatTheUserHasIsKept()
{
    QFETCH(QString, kind);
    ScratchMachine m;
    QVERIFY(ScratchMachine::write(m.shippedHistory(), Shipped));
    const QByteArray own = "1,\"330316\",1,2,3,4,5,-6\n2,\"330323\",7,8,9,10,11,-12\n";
    const QString elsewhere = m.path("elsewhere/MVMLDB.MVD");
    QDir().mkpath(m.userDataDir());
    QDir().mkpath(m.userConfigDir());
    QDir().mkpath(QFileInfo(elsewhere).path()); // a write through the dangling link would land
    // For "file" the user holds a real history; for the other kinds the user's history path is a
    // symbolic link to elsewhere.
    if (kind == "file") {
        QVERIFY(ScratchMachine::write(m.userHistory(), own));
    } else {
        QVERIFY(QFile::link(elsewhere, m.userHistory()));
        // For "dangling link" the target is never written, so the link points at nothing.
        if (kind == "link")
            QVERIFY(ScratchMachine::write(elsewhere, own));
    }
    // The whole scratch tree must come out identical: whatever the user has is kept, and nothing
    // is copied through a link.
    const QStringList before = snapshot(m.root());

    // historyFile is still the user's own path, not the link's target.
    QCOMPARE(services::resolveDataLocations(m.programDir()).historyFile, m.userHistory());
    QCOMPARE(snapshot(m.root()), before);
}

void TestDataLocations::shippedFilesThatAreNotRegularAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to a device") << "device link";
    QTest::newRow("a FIFO, which would wait for a writer") << "fifo";
    QTest::newRow("a folder") << "folder";
}

void TestDataLocations::shippedFilesThatAreNotRegularAreRefused()
{
    QFETCH(QString, kind);
    ScratchMachine m;
    // Each kind is placed at the path where the shipped history is looked for.
    QDir().mkpath(QFileInfo(m.shippedHistory()).path());
    if (kind == "device link")
        QVERIFY(QFile::link("/dev/zero", m.shippedHistory()));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(m.shippedHistory()).constData(), 0644), 0);
    else
        QVERIFY(QDir().mkpath(m.shippedHistory()));

    // Returning at all is half the test: a device or a FIFO read to its end never would.
    const DataLocations chosen = services::resolveDataLocations(m.programDir());
    // Such a shipped file counts as absent: the installed layout is chosen and no user history is
    // made.
    QCOMPARE(chosen, installedLocations(m));
    QVERIFY(!QFileInfo::exists(chosen.historyFile));
}

void TestDataLocations::readersFollowTheChosenLayout()
{
    ScratchMachine m;
    // With no layout chosen, dataLocations() falls back to the portable layout in the test
    // program's own folder.
    const DataLocations besideTestProgram =
        services::portableDataLocations(QCoreApplication::applicationDirPath());
    QCOMPARE(services::dataLocations(), besideTestProgram);

    // From here on the readers get the given layout until it is reset.
    services::useDataLocations(installedLocations(m));
    QCOMPARE(services::dataLocations(), installedLocations(m));

    {
        // The tests' seam: the portable layout in the given folder, even an empty one, and
        // nothing created in the user's folders.
        QTemporaryDir folder;
        // ScopedProgramDir redirects the program folder while it lives; after the closing brace
        // the earlier override applies again.
        services::ScopedProgramDir programDir(folder.path());
        // Without an argument, resolve uses the scoped folder and gives the portable layout even
        // though the folder is empty.
        QCOMPARE(services::resolveDataLocations(), services::portableDataLocations(folder.path()));
        QCOMPARE(services::dataLocations(), services::portableDataLocations(folder.path()));
        QVERIFY(!QFileInfo::exists(m.path("home")));
    }
    QCOMPARE(services::dataLocations(), installedLocations(m));

    // An empty DataLocations clears the override, so the readers go back to the default.
    services::useDataLocations({});
    QCOMPARE(services::dataLocations(), besideTestProgram);
}

void TestDataLocations::unusableFoldersAreSaidAndNotWritten_data()
{
    // The environment as "NAME=value" (value relative to the scratch root; "-" unsets it).
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("named"); // what the message must name

    // The XDG variables are unset in the HOME rows, so only HOME decides where the folders go.
    const QStringList noXdg{"XDG_DATA_HOME=-", "XDG_CONFIG_HOME=-"};
    QTest::newRow("HOME unset") << (noXdg + QStringList{"HOME=-"}) << "HOME";
    QTest::newRow("HOME empty") << (noXdg + QStringList{"HOME="}) << "HOME";
    // Values are taken relative to the scratch root, so "gone" names a folder that does not exist
    // there.
    QTest::newRow("HOME not there") << (noXdg + QStringList{"HOME=gone"}) << "gone";
    // a-file is written as a plain file below, so no folder can be made at it or under it.
    QTest::newRow("data folder is a file") << QStringList{"XDG_DATA_HOME=a-file"} << "a-file";
    QTest::newRow("config folder under a file")
        << QStringList{"XDG_CONFIG_HOME=a-file/config"} << "a-file";
}

// Without a usable folder the program is told why, and nothing is written anywhere: Qt alone
// would fall back to the root folder (/.local as root) or fail in silence.
void TestDataLocations::unusableFoldersAreSaidAndNotWritten()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, named);
    ScratchMachine m;
    QVERIFY(ScratchMachine::write(m.shippedHistory(), Shipped));
    QVERIFY(ScratchMachine::write(m.path("a-file"), "mine"));
    const QByteArray home = qgetenv("HOME");
    // HOME is put back whenever the test leaves, including after a failed check.
    const auto restoreHome = qScopeGuard([&home] { qputenv("HOME", home); });
    for (const QString& setting : environment) {
        // section splits at the first '=' only, so "HOME=" gives the name HOME and an empty value.
        const QString name = setting.section(u'=', 0, 0);
        const QString value = setting.section(u'=', 1);
        if (value == "-")
            qunsetenv(name.toLatin1());
        else
            qputenv(name.toLatin1(), QFile::encodeName(value.isEmpty() ? value : m.path(value)));
    }
    const QStringList before = snapshot(m.root());

    const DataLocations chosen = services::resolveDataLocations(m.programDir());
    // The problem text must name the failing variable or folder, such as "HOME", "gone" or
    // "a-file".
    QVERIFY2(chosen.problem.contains(named), qPrintable(chosen.problem));
    // All three paths come back empty, so no reader is pointed anywhere.
    QVERIFY(chosen.historyFile.isEmpty() && chosen.settingsFile.isEmpty() &&
            chosen.dataDir.isEmpty());
    QCOMPARE(snapshot(m.root()), before);
    // The plain file that is in the way keeps its content.
    QCOMPARE(contents(m.path("a-file")).value_or("<none>"), QByteArray("mine"));
}

void TestDataLocations::qtKeepsItsSettingsInTheProgramsFolder_data()
{
    QTest::addColumn<bool>("home");
    QTest::newRow("installed layout") << true;
    QTest::newRow("no home") << false;
}

// Qt's file dialogs save their last folder when they close; without a home Qt would write it to
// /.config (as root), outside any folder of the user's.
void TestDataLocations::qtKeepsItsSettingsInTheProgramsFolder()
{
    QFETCH(bool, home);
    ScratchMachine m;
    const QByteArray savedHome = qgetenv("HOME");
    const auto restoreHome = qScopeGuard([&savedHome] { qputenv("HOME", savedHome); });
    if (!home) {
        qunsetenv("HOME");
        // The XDG variables are unset as well, since otherwise they would give Qt a config folder
        // without HOME.
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
    }
    // Whether /.config already exists is recorded, so the check below can tell a new folder from
    // an old one.
    const bool rootHadConfig = QFileInfo::exists(QStringLiteral("/.config"));

    const DataLocations chosen = services::resolveDataLocations(m.programDir());
    // This call comes before the QSettings object below is made, which then writes to wherever
    // this call placed Qt's settings.
    services::placeQtSettings(chosen);
    QString written;
    {
        // The inner scope ends the object after sync, before its file is checked.
        QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
        qt.setValue(QStringLiteral("FileDialog/lastVisited"), QStringLiteral("file:///tmp"));
        qt.sync();
        written = qt.fileName();
    }
    if (home) {
        // With a home, Qt's settings file sits in the user's config folder, under Qt's own
        // organisation name.
        QCOMPARE(written, m.userConfigDir() + QStringLiteral("/QtProject.conf"));
        QVERIFY(QFileInfo::exists(written));
    } else {
        // Without a home no settings file is written at all, and /.config neither appears nor
        // disappears.
        QVERIFY2(!QFileInfo::exists(written), qPrintable(written));
        QCOMPARE(QFileInfo::exists(QStringLiteral("/.config")), rootHadConfig);
    }
}

QTEST_GUILESS_MAIN(TestDataLocations)
#include "tst_data_locations.moc"
