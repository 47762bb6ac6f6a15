// The command line: what prints and leaves, what starts, what is left for Qt and what is refused.

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

#include "app/command_line.h"
#include "wheel/proof.h"

namespace {

// Appended after every refusal message, on its own line.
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
    void wheel_data();
    void wheel();
    void helpIsInJapanese();
    void programAnswersWithoutADisplay_data();
    void programAnswersWithoutADisplay();
};

void TestCommandLine::outcome_data()
{
    QTest::addColumn<QStringList>("options");
    // Rows whose outcome ends in "start" expect StartOptions; any other outcome text that is not
    // version or help is the exact refusal message.
    QTest::addColumn<QString>("outcome"); // start, check start, version, help, or what is refused

    QTest::newRow("no options") << QStringList{} << "start";
    QTest::newRow("--version") << QStringList{"--version"} << "version";
    QTest::newRow("-v") << QStringList{"-v"} << "version";
    QTest::newRow("--help") << QStringList{"--help"} << "help";
    QTest::newRow("-h") << QStringList{"-h"} << "help";
    QTest::newRow("--help wins over the others")
        << QStringList{"--check-start", "--version", "--help"} << "help";
    QTest::newRow("--check-start") << QStringList{"--check-start"} << "check start";
    // Qt's options take the next argument as their value, so "offscreen" and "Fusion" are not read
    // as stray arguments.
    QTest::newRow("Qt's options with their values")
        << QStringList{"-platform", "offscreen", "-style", "Fusion", "--check-start"}
        << "check start";
    QTest::newRow("Qt's options with two dashes, as Qt reads them too")
        << QStringList{"--platform", "offscreen", "--reverse"} << "start";
    QTest::newRow("-style=Fusion, which Qt reads too") << QStringList{"-style=Fusion"} << "start";
    // Read letter by letter, Qt's -reverse would hold our -v and print the version instead.
    QTest::newRow("-reverse is one of Qt's, not -r -e -v ...")
        << QStringList{"-reverse"} << "start";
    // The argument after -qwindowtitle is taken as its value even though it looks like an unknown
    // option.
    QTest::newRow("a Qt option's value is not read as an option")
        << QStringList{"-qwindowtitle", "--bogus--"} << "start";
    QTest::newRow("-- alone") << QStringList{"--check-start", "--"} << "check start";

    QTest::newRow("a stray argument") << QStringList{"foo"} << "余分な引数: foo";
    QTest::newRow("a stray argument after options")
        << QStringList{"-style", "Fusion", "notes.txt"} << "余分な引数: notes.txt";
    QTest::newRow("a lone dash") << QStringList{"-"} << "余分な引数: -";
    QTest::newRow("an option after --") << QStringList{"--", "--help"} << "余分な引数: --help";

    QTest::newRow("unknown long option") << QStringList{"--bogus"} << "不明なオプション: --bogus";
    QTest::newRow("unknown single-dash option") << QStringList{"-x"} << "不明なオプション: -x";
    QTest::newRow("a mistake wins over --help")
        << QStringList{"--help", "--bogus"} << "不明なオプション: --bogus";
    QTest::newRow("a value Qt would never read")
        << QStringList{"-platform=offscreen"} << "不明なオプション: -platform=offscreen";
    QTest::newRow("a value for an option that takes none")
        << QStringList{"--version=2"} << "不明なオプション: --version=2";
    // A Qt option that takes a value, given last with none after it, is refused by name.
    QTest::newRow("a Qt option without its value") << QStringList{"-style", "Fusion", "-platform"}
                                                   << "オプション -platform には値が必要です。";
}

void TestCommandLine::outcome()
{
    QFETCH(QStringList, options);
    QFETCH(QString, outcome);

    // The program path comes first, as in argv, and is not read as an argument.
    const app::CommandLine command =
        app::parseCommandLine(QStringList{QStringLiteral("/usr/bin/yomikazu")} + options);

    // Both "start" and "check start" end in "start"; checkStart is set only for the second.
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
        // A refusal is the message, a newline, then Hint, and exits with failure.
        QCOMPARE(print->text, outcome + u'\n' + Hint);
        QCOMPARE(print->exitCode, EXIT_FAILURE);
    }
}

void TestCommandLine::wheel_data()
{
    QTest::addColumn<QStringList>("options");
    // A null refusal means the sets must print and exit with success.
    QTest::addColumn<QString>("refusal"); // null: the sets print

    const QString ten = QStringLiteral("1,2,3,4,5,6,7,8,9,10");
    QTest::newRow("3/4 over ten numbers")
        << QStringList{"--wheel", ten, "--guarantee", "3/4"} << QString();
    // Values may follow =, the pool may be in any order, and a space may follow a comma.
    QTest::newRow("values after =, pool in any order, spaces")
        << QStringList{"--guarantee=2/3", "--wheel=31, 7,12,19,3,25,8"} << QString();
    // Single-dash spellings of both options are accepted.
    QTest::newRow("4/5 over twelve numbers")
        << QStringList{"-wheel", "1,3,5,7,9,11,13,15,17,19,21,23", "-guarantee", "4/5"}
        << QString();

    // Rows from here on pin each refusal: a pool of at least six numbers, each from 1 to 31, none
    // twice and none empty.
    QTest::newRow("pool too small") << QStringList{"--wheel", "1,2,3,4,5", "--guarantee", "3/4"}
                                    << "プールには6個以上の数字を選んでください（いまは5個）。";
    QTest::newRow("pool number out of range")
        << QStringList{"--wheel", "1,2,3,4,5,32", "--guarantee", "3/4"}
        << "プールの数字は1から31までです（32）。";
    QTest::newRow("pool number twice")
        << QStringList{"--wheel", "1,2,3,4,5,5,6", "--guarantee", "3/4"}
        << "プールに同じ数字が二度あります（5）。";
    QTest::newRow("pool not numbers")
        << QStringList{"--wheel", "1,2,,3", "--guarantee", "3/4"}
        << "プールは「1,2,3,4,5,6」のように数字をカンマで区切って指定してください（1,2,,3）。";
    QTest::newRow("guarantee not t/m")
        << QStringList{"--wheel", ten, "--guarantee", "3-4"}
        << "保証は「3/4」のように「一致数/プールに入る当せん数字の数」で指定してください（3-4）。";
    // The match count runs from 2 up to the number of winning numbers in the pool, which itself
    // runs from 2 to 5.
    QTest::newRow("more matches than winning numbers in the pool")
        << QStringList{"--wheel", ten, "--guarantee", "4/3"}
        << "一致数は2から、プールに入る当せん数字の数（3）までです（4）。";
    QTest::newRow("more than five winning numbers")
        << QStringList{"--wheel", ten, "--guarantee", "3/6"}
        << "プールに入る当せん数字の数は2から5までです（6）。";
    QTest::newRow("missing --guarantee")
        << QStringList{"--wheel", ten}
        << "--wheel には --guarantee も指定してください（例: --guarantee 3/4）。";
    QTest::newRow("--guarantee alone")
        << QStringList{"--guarantee", "3/4"} << "--guarantee は --wheel と一緒に指定してください。";
    QTest::newRow("--wheel without its value")
        << QStringList{"--guarantee", "3/4", "--wheel"} << "オプション --wheel には値が必要です。";
    // "-wheel=" counts as the same option as "--wheel", so giving both is a duplicate.
    QTest::newRow("--wheel twice, one with =")
        << QStringList{"--wheel", ten, "--guarantee", "3/4", "-wheel=1,2,3,4,5,6"}
        << "オプション --wheel が2回指定されています。1回だけ指定してください。";
    QTest::newRow("--guarantee twice")
        << QStringList{"--guarantee", "3/4", "--wheel", ten, "--guarantee", "2/3"}
        << "オプション --guarantee が2回指定されています。1回だけ指定してください。";
}

// Whatever sets the construction settles on, they are printed as asked and keep the promise.
void TestCommandLine::wheel()
{
    QFETCH(QStringList, options);
    QFETCH(QString, refusal);

    const app::CommandLine command =
        app::parseCommandLine(QStringList{QStringLiteral("yomikazu")} + options);
    const auto* print = std::get_if<app::PrintAndExit>(&command);
    QVERIFY(print);
    if (!refusal.isNull()) {
        QCOMPARE(print->text, refusal + u'\n' + Hint);
        QCOMPARE(print->exitCode, EXIT_FAILURE);
        return;
    }
    QCOMPARE(print->exitCode, EXIT_SUCCESS);
    QVERIFY(print->text.endsWith(u'\n'));
    // The option values, read back from the table's own spelling.
    const QString joined =
        options.join(u' ').replace(u'=', u' ').replace(QStringLiteral(", "), QStringLiteral(","));
    const QStringList words = joined.split(u' ');
    // Finds the first word ending in the option name, which matches both the one- and the two-dash
    // spelling, and returns the word after it, or an empty string if none is found.
    const auto valueOf = [&](const char* name) {
        for (qsizetype i = 0; i + 1 < words.size(); ++i)
            if (words.at(i).endsWith(QLatin1String(name)))
                return words.at(i + 1);
        return QString();
    };
    wheel::Pool pool;
    for (const QString& number : valueOf("wheel").split(u','))
        pool.push_back(number.toInt());
    const auto guarantee = wheel::parseGuarantee(valueOf("guarantee").toStdString());
    QVERIFY(guarantee);

    // Each printed line is five numbers from 1 to 99, single spaces between them and no leading
    // zeros.
    const QRegularExpression line(QStringLiteral("^[1-9][0-9]?( [1-9][0-9]?){4}$"));
    std::vector<stats::NumberSet> sets;
    // chopped(1) drops the final newline, so split yields no empty last line.
    for (const QString& text : print->text.chopped(1).split(u'\n')) {
        QVERIFY2(line.match(text).hasMatch(), qPrintable(text));
        stats::NumberSet set{};
        const QStringList numbers = text.split(u' ');
        for (std::size_t i = 0; i < set.size(); ++i)
            set[i] = numbers.at(static_cast<qsizetype>(i)).toInt();
        // Sorted with no two neighbours equal means the numbers strictly increase, so none
        // repeats.
        QVERIFY2(std::ranges::is_sorted(set) && std::ranges::adjacent_find(set) == set.end(),
                 qPrintable(text));
        for (int number : set)
            QVERIFY2(std::ranges::find(pool, number) != pool.end(), qPrintable(text));
        sets.push_back(set);
    }
    // Any choice of sets passes as long as every number is from the pool and the proof over pool
    // and guarantee holds.
    QVERIFY(wheel::prove(pool, *guarantee, sets).holds());
}

void TestCommandLine::helpIsInJapanese()
{
    const app::CommandLine command =
        app::parseCommandLine({QStringLiteral("yomikazu"), QStringLiteral("-h")});
    const auto* help = std::get_if<app::PrintAndExit>(&command);
    QVERIFY(help);
    // Each word a user types is checked to appear, then removed, so that any Latin letter left
    // over fails the test.
    QString rest = help->text;
    // What a user types stays as typed; everything else is Japanese.
    for (const char* typed : {"--help", "--version", "--wheel", "--guarantee", "-platform",
                              "-style", "-h", "-v", "yomikazu", "Qt"}) {
        QVERIFY2(rest.contains(QLatin1String(typed)), typed);
        rest.remove(QLatin1String(typed));
    }
    QVERIFY2(!rest.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(rest));
    QVERIFY2(rest.contains(QStringLiteral("ミニロト")), qPrintable(rest));
    // --check-start works (see outcome_data) but must not appear in the help.
    QVERIFY2(!help->text.contains(QLatin1String("check-start")), "a hidden option shows");
}

void TestCommandLine::programAnswersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    // Standard output is only checked for how it starts; a null value means it must be empty.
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
    // 5/5 over six numbers needs every 5-subset of them, C(6, 5) = 6 sets, printed in increasing
    // order.
    QTest::newRow("--wheel") << QStringList{"--wheel", "1,2,3,4,5,6", "--guarantee", "5/5"} << 0
                             << QStringLiteral("1 2 3 4 5\n1 2 3 4 6\n1 2 3 5 6\n1 2 4 5 6\n"
                                               "1 3 4 5 6\n2 3 4 5 6\n")
                             << QString();
    QTest::newRow("a stray argument")
        << QStringList{"foo"} << 1 << QString() << QStringLiteral("余分な引数: foo\n") + Hint;
    // With no options the program would start its windows; with no display it exits with 1 and
    // prints noDisplayText.
    QTest::newRow("no display to start on")
        << QStringList{} << 1 << QString() << app::noDisplayText();
    QTest::newRow("--wheel with a bad pool")
        << QStringList{"--wheel", "1,2,3", "--guarantee", "3/4"} << 1 << QString()
        << QStringLiteral("プールには6個以上の数字を選んでください（いまは3個）。\n") + Hint;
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
    // Removing these variables leaves the program no display to find and no platform chosen from
    // the environment.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    // YOMIKAZU_PROGRAM is the path of the built program, given as a macro when the test is
    // compiled.
    program.start(QStringLiteral(YOMIKAZU_PROGRAM), options);
    // Waits up to 30 seconds for the program to exit.
    QVERIFY(program.waitForFinished(30000));
    const QString stdOut = QString::fromUtf8(program.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(program.readAllStandardError());

    // A normal exit rules out a crash, such as Qt aborting because it found no display.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    QVERIFY2(out.isNull() ? stdOut.isEmpty() : stdOut.startsWith(out), qPrintable(stdOut));
    QCOMPARE(stdErr, err);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
