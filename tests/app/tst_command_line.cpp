// The command line: what prints and leaves, what starts, and what is left for Qt.

#include <QCoreApplication>
#include <QTest>

#include "app/command_line.h"

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("yomikazu"));
        QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7.6"));
    }
    void outcome_data();
    void outcome();
};

void TestCommandLine::outcome_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("outcome"); // start, check start, version or help

    QTest::newRow("no options") << QStringList{} << "start";
    QTest::newRow("--version") << QStringList{"--version"} << "version";
    QTest::newRow("-v") << QStringList{"-v"} << "version";
    QTest::newRow("--help") << QStringList{"--help"} << "help";
    QTest::newRow("-h") << QStringList{"-h"} << "help";
    QTest::newRow("--help wins over the others")
        << QStringList{"--check-start", "--version", "--help"} << "help";
    QTest::newRow("--check-start") << QStringList{"--check-start"} << "check start";
    QTest::newRow("Qt's options with their values")
        << QStringList{"-platform", "offscreen", "-style", "Fusion", "--check-start"}
        << "check start";
    // Read letter by letter, Qt's -reverse would hold our -v and print the version instead.
    QTest::newRow("-reverse is one of Qt's, not -r -e -v ...")
        << QStringList{"-reverse"} << "start";
    QTest::newRow("unknown long option") << QStringList{"--geometry=640x480"} << "start";
}

void TestCommandLine::outcome()
{
    QFETCH(QStringList, options);
    QFETCH(QString, outcome);

    const app::CommandLine command =
        app::parseCommandLine(QStringList{QStringLiteral("/usr/bin/yomikazu")} + options);

    if (outcome.contains(QLatin1String("start"))) {
        const auto* start = std::get_if<app::StartOptions>(&command);
        QVERIFY(start);
        QCOMPARE(start->checkStart, outcome == QLatin1String("check start"));
        return;
    }
    const auto* print = std::get_if<app::PrintAndExit>(&command);
    QVERIFY(print);
    if (outcome == QLatin1String("version")) {
        QCOMPARE(print->text, QStringLiteral("yomikazu 9.8.7.6\n"));
        return;
    }
    for (const char* shown : {"--help", "--version", "ミニロト"})
        QVERIFY2(print->text.contains(QString::fromUtf8(shown)), shown);
    QVERIFY2(!print->text.contains(QLatin1String("check-start")), "a hidden option shows");
    QVERIFY2(!print->text.contains(QLatin1String("--help-all")),
             "Qt's option list needs a QApplication, which --help never makes");
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
