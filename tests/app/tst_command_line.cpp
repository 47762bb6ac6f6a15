// The command line: what prints and leaves, what starts, what is left for Qt and what is refused.

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "app/command_line.h"

namespace {

const QString Hint = QStringLiteral("「yomikazu --help」で使い方を表示します。\n");

} // namespace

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
    void helpIsInJapanese();
    void programAnswersWithoutADisplay_data();
    void programAnswersWithoutADisplay();
};

void TestCommandLine::outcome_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("outcome"); // start, check start, version, help, or what is refused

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
    QTest::newRow("Qt's options with two dashes, as Qt reads them too")
        << QStringList{"--platform", "offscreen", "--reverse"} << "start";
    QTest::newRow("-style=Fusion, which Qt reads too") << QStringList{"-style=Fusion"} << "start";
    // Read letter by letter, Qt's -reverse would hold our -v and print the version instead.
    QTest::newRow("-reverse is one of Qt's, not -r -e -v ...")
        << QStringList{"-reverse"} << "start";
    QTest::newRow("a Qt option's value is not read as an option")
        << QStringList{"-qwindowtitle", "--bogus--"} << "start";
    QTest::newRow("arguments that are not options are left alone")
        << QStringList{"notes.txt", "-", "--", "--bogus"} << "start";

    QTest::newRow("unknown long option") << QStringList{"--bogus"} << "不明なオプション: --bogus";
    QTest::newRow("unknown single-dash option") << QStringList{"-x"} << "不明なオプション: -x";
    QTest::newRow("a mistake wins over --help")
        << QStringList{"--help", "--bogus"} << "不明なオプション: --bogus";
    QTest::newRow("a value Qt would never read")
        << QStringList{"-platform=offscreen"} << "不明なオプション: -platform=offscreen";
    QTest::newRow("a value for an option that takes none")
        << QStringList{"--version=2"} << "不明なオプション: --version=2";
    QTest::newRow("a Qt option without its value") << QStringList{"-style", "Fusion", "-platform"}
                                                   << "オプション -platform には値が必要です。";
}

void TestCommandLine::outcome()
{
    QFETCH(QStringList, options);
    QFETCH(QString, outcome);

    const app::CommandLine command =
        app::parseCommandLine(QStringList{QStringLiteral("/usr/bin/yomikazu")} + options);

    if (outcome.endsWith(QLatin1String("start"))) {
        const auto* start = std::get_if<app::StartOptions>(&command);
        QVERIFY(start);
        QCOMPARE(start->checkStart, outcome == QLatin1String("check start"));
        return;
    }
    const auto* print = std::get_if<app::PrintAndExit>(&command);
    QVERIFY(print);
    if (outcome == QLatin1String("version")) {
        QCOMPARE(print->text, QStringLiteral("yomikazu 9.8.7.6\n"));
        QCOMPARE(print->exitCode, EXIT_SUCCESS);
    } else if (outcome == QLatin1String("help")) {
        QVERIFY2(print->text.startsWith(QStringLiteral("使い方: yomikazu ")),
                 qPrintable(print->text));
        QCOMPARE(print->exitCode, EXIT_SUCCESS);
    } else {
        QCOMPARE(print->text, outcome + u'\n' + Hint);
        QCOMPARE(print->exitCode, EXIT_FAILURE);
    }
}

void TestCommandLine::helpIsInJapanese()
{
    const app::CommandLine command =
        app::parseCommandLine({QStringLiteral("yomikazu"), QStringLiteral("-h")});
    const auto* help = std::get_if<app::PrintAndExit>(&command);
    QVERIFY(help);
    QString rest = help->text;
    // What a user types stays as typed; everything else is Japanese.
    for (const char* typed :
         {"--help", "--version", "-platform", "-style", "-h", "-v", "yomikazu", "Qt"}) {
        QVERIFY2(rest.contains(QLatin1String(typed)), typed);
        rest.remove(QLatin1String(typed));
    }
    QVERIFY2(!rest.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(rest));
    QVERIFY2(rest.contains(QStringLiteral("ミニロト")), qPrintable(rest));
    QVERIFY2(!help->text.contains(QLatin1String("check-start")), "a hidden option shows");
}

void TestCommandLine::programAnswersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // how standard output starts; null: it stays empty
    QTest::addColumn<QString>("err");

    QTest::newRow("--bogus") << QStringList{"--bogus"} << 1 << QString()
                             << QStringLiteral("不明なオプション: --bogus\n") + Hint;
    QTest::newRow("-platform without its value")
        << QStringList{"-platform"} << 1 << QString()
        << QStringLiteral("オプション -platform には値が必要です。\n") + Hint;
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringLiteral("yomikazu ")
                               << QString();
    QTest::newRow("--help") << QStringList{"--help"} << 0 << QStringLiteral("使い方: yomikazu ")
                            << QString();
}

// The program itself, where nothing could open a window: what it prints must come before Qt
// looks for a display, and a refusal must not turn into Qt's abort for want of one.
void TestCommandLine::programAnswersWithoutADisplay()
{
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(YOMIKAZU_PROGRAM), options);
    QVERIFY(program.waitForFinished(30000));
    const QString stdOut = QString::fromUtf8(program.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(program.readAllStandardError());

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    QVERIFY2(out.isNull() ? stdOut.isEmpty() : stdOut.startsWith(out), qPrintable(stdOut));
    QCOMPARE(stdErr, err);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
