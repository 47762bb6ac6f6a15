#include "app/command_line.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace app {

namespace {

using namespace Qt::StringLiterals;

// What QCoreApplication, QGuiApplication, QApplication and the X11 platform plugin take off the
// command line in Qt 6: options alone, options followed by a value, and the three that also take
// their value after `=` (-style=Fusion). Qt would pass -platform=offscreen over without a word, so
// that is refused here as unknown.
constexpr auto QtFlags = "reverse testability widgetcount nograb dograb"_L1;
constexpr auto QtOptionsWithValue =
    "platform platformpluginpath platformtheme plugin qwindowgeometry geometry qwindowtitle title "
    "qwindowicon icon session display name visual style stylesheet qmljsdebugger"_L1;
constexpr auto QtOptionsWithJoinedValue = "style stylesheet qmljsdebugger"_L1;

// `names` are separated by spaces.
bool isOneOf(QStringView word, QLatin1StringView names)
{
    for (const QLatin1StringView name : names.tokenize(u' '))
        if (word == name)
            return true;
    return false;
}

bool isJoinedQtOption(QStringView word)
{
    const qsizetype equals = word.indexOf(u'=');
    return equals > 0 && isOneOf(word.left(equals), QtOptionsWithJoinedValue);
}

QString programName(const QStringList& arguments)
{
    // Without a QCoreApplication, Qt cannot name the program.
    return arguments.isEmpty() ? QCoreApplication::applicationName()
                               : QFileInfo(arguments.constFirst()).fileName();
}

QString helpText(const QString& program)
{
    return QStringLiteral("使い方: %1 [オプション]\n"
                          "ポコタ君のヨミカズ！！！ — ミニロトの数字の組み合わせを予想します。\n"
                          "\n"
                          "オプション:\n"
                          "  -h, --help     この説明を表示して終了します。\n"
                          "  -v, --version  バージョンを表示して終了します。\n"
                          "\n"
                          "Qt のオプション（-platform、-style など）も使えます。\n")
        .arg(program);
}

PrintAndExit mistake(const QString& what, const QString& program)
{
    return PrintAndExit{what +
                            QStringLiteral("\n「%1 --help」で使い方を表示します。\n").arg(program),
                        EXIT_FAILURE};
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    const QString program = programName(arguments);
    bool help = false;
    bool version = false;
    StartOptions start;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == "--"_L1)
            break;
        // Anything else that does not start with a dash is Qt's business or nobody's, as before.
        if (!argument.startsWith(u'-') || argument == "-"_L1)
            continue;
        const QStringView word = QStringView(argument).mid(argument.startsWith("--"_L1) ? 2 : 1);
        if (word == "h"_L1 || word == "help"_L1) {
            help = true;
        } else if (word == "v"_L1 || word == "version"_L1) {
            version = true;
        } else if (word == "check-start"_L1) {
            start.checkStart = true;
        } else if (isOneOf(word, QtOptionsWithValue)) {
            if (++i == arguments.size())
                return mistake(QStringLiteral("オプション %1 には値が必要です。").arg(argument),
                               program);
        } else if (!isOneOf(word, QtFlags) && !isJoinedQtOption(word)) {
            return mistake(QStringLiteral("不明なオプション: %1").arg(argument), program);
        }
    }
    if (help)
        return PrintAndExit{helpText(program)};
    if (version)
        return PrintAndExit{QCoreApplication::applicationName() + u' ' +
                            QCoreApplication::applicationVersion() + u'\n'};
    return start;
}

void print(const QString& text, std::FILE* stream)
{
    std::fputs(text.toUtf8().constData(), stream);
}

} // namespace app
