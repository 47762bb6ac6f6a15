#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace app {

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's own options are single-dash words (-platform, -style): read as one unknown option
    // each, not as a run of single-letter ones that could spell one of ours.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("ポコタ君のヨミカズ！！！ — ミニロトの数字の組み合わせを予想します。"));
    // Our own help and version options rather than Qt's: Qt's add --help-all, whose list of Qt
    // options needs a running QApplication.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("この説明を表示して終了します。"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("バージョンを表示して終了します。"));
    QCommandLineOption checkStart(QStringLiteral("check-start"));
    checkStart.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({help, version, checkStart});

    // The result is false for Qt's options, which QApplication reads later; what we know is set
    // all the same.
    parser.parse(arguments);
    if (parser.isSet(help)) {
        // Without a QCoreApplication, Qt cannot name the program in the usage line.
        const QString name = arguments.isEmpty() ? QCoreApplication::applicationName()
                                                 : QFileInfo(arguments.constFirst()).fileName();
        return PrintAndExit{parser.helpText().replace(QStringLiteral("<executable_name>"), name)};
    }
    if (parser.isSet(version))
        return PrintAndExit{QCoreApplication::applicationName() + u' ' +
                            QCoreApplication::applicationVersion() + u'\n'};
    return StartOptions{parser.isSet(checkStart)};
}

void print(const QString& text, std::FILE* stream)
{
    std::fputs(text.toUtf8().constData(), stream);
}

} // namespace app
