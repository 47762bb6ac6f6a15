#include "app/command_line.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>

#include <optional>
#include <span>

#include "wheel/construction.h"
#include "wheel/guarantee.h"
#include "wheel/proof.h"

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
    return QStringLiteral(
               "使い方: %1 [オプション]\n"
               "ポコタ君のヨミカズ！！！ — ミニロトの数字の組み合わせを予想します。\n"
               "\n"
               "オプション:\n"
               "  -h, --help     この説明を表示して終了します。\n"
               "  -v, --version  バージョンを表示して終了します。\n"
               "  --wheel 数字,数字,... --guarantee 一致数/個数\n"
               "                 組み合わせ保証の組を、1行に1組ずつ表示して終了します。\n"
               "                 例: --wheel 1,2,3,4,5,6,7,8,9,10 --guarantee 3/4\n"
               "                 （当せん数字が4個プールに入れば、どれかの組で3個一致）\n"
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

// "wheel" of "wheel=1,2,3".
QStringView optionName(QStringView word)
{
    const qsizetype equals = word.indexOf(u'=');
    return equals < 0 ? word : word.first(equals);
}

// The value of an option: after `=` in the same argument, or the next argument.
std::optional<QString> optionValue(const QStringList& arguments, qsizetype& i)
{
    const QString& argument = arguments.at(i);
    const qsizetype equals = argument.indexOf(u'=');
    if (equals > 0)
        return argument.mid(equals + 1);
    if (++i == arguments.size())
        return std::nullopt;
    return arguments.at(i);
}

// "1,2,3": whole numbers separated by commas, spaces allowed around them.
std::optional<wheel::Pool> parsePool(const QString& text)
{
    wheel::Pool pool;
    for (const QStringView part : QStringView(text).tokenize(u',')) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        pool.push_back(number);
    }
    return pool;
}

// "1 5 9 14 22"
QString numbersLine(std::span<const int> numbers)
{
    QStringList words;
    for (int number : numbers)
        words << QString::number(number);
    return words.join(u' ');
}

// The wheel's sets, built and proved, or why there are none.
PrintAndExit wheelSets(const QString& poolText, const QString& guaranteeText,
                       const QString& program)
{
    const std::optional<wheel::Pool> pool = parsePool(poolText);
    if (!pool) {
        return mistake(QStringLiteral("プールは「1,2,3,4,5,6」のように数字をカンマで区切って"
                                      "指定してください（%1）。")
                           .arg(poolText),
                       program);
    }
    if (const std::string error = wheel::poolError(*pool); !error.empty())
        return mistake(QString::fromStdString(error), program);
    const std::optional<wheel::Guarantee> guarantee =
        wheel::parseGuarantee(guaranteeText.toStdString());
    if (!guarantee) {
        // The value goes inside the sentence, before its full stop.
        QString sentence = QString::fromUtf8(wheel::GuaranteeFormatError);
        if (sentence.endsWith(u'。'))
            sentence.chop(1);
        return mistake(sentence + u'（' + guaranteeText + QStringLiteral("）。"), program);
    }
    const int poolSize = static_cast<int>(pool->size());
    if (const std::string error = wheel::guaranteeError(*guarantee, poolSize); !error.empty())
        return mistake(QString::fromStdString(error), program);

    const auto designs = wheel::Catalogue::read(wheel::shippedDesignText());
    const wheel::Wheel built = wheel::build(*pool, *guarantee, {&designs, wheel::DefaultSeed, 1});
    if (built.outcome != wheel::Outcome::Built)
        return PrintAndExit{QString::fromStdString(built.error) + u'\n', EXIT_FAILURE};
    const wheel::Proof proof = wheel::prove(*pool, *guarantee, built.sets);
    // Never expected: the construction and the proof are independent, and a wheel that fails
    // the proof must not be printed as one that keeps its promise.
    if (!proof.holds()) {
        return PrintAndExit{QStringLiteral("作った組が保証を満たしていません（当せん数字 %1）。\n")
                                .arg(numbersLine(proof.counterexample)),
                            EXIT_FAILURE};
    }
    QString text;
    for (const stats::NumberSet& set : built.sets)
        text += numbersLine(set) + u'\n';
    const QString note =
        built.note.empty() ? QString() : QString::fromStdString(built.note) + u'\n';
    return PrintAndExit{text, EXIT_SUCCESS, note};
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    const QString program = programName(arguments);
    bool help = false;
    bool version = false;
    StartOptions start;
    std::optional<QString> wheelPool;
    std::optional<QString> guarantee;
    bool endOfOptions = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // The program opens no file named on its command line, so a word that is no option's
        // value is a mistake, after `--` too; Qt takes none either.
        if (argument == "--"_L1 && !endOfOptions) {
            endOfOptions = true;
            continue;
        }
        if (endOfOptions || !argument.startsWith(u'-') || argument == "-"_L1)
            return mistake(QStringLiteral("余分な引数: %1").arg(argument), program);
        const QStringView word = QStringView(argument).mid(argument.startsWith("--"_L1) ? 2 : 1);
        if (word == "h"_L1 || word == "help"_L1) {
            help = true;
        } else if (word == "v"_L1 || word == "version"_L1) {
            version = true;
        } else if (word == "check-start"_L1) {
            start.checkStart = true;
        } else if (const QStringView name = optionName(word);
                   name == "wheel"_L1 || name == "guarantee"_L1) {
            const std::optional<QString> value = optionValue(arguments, i);
            if (!value)
                return mistake(QStringLiteral("オプション %1 には値が必要です。").arg(argument),
                               program);
            // Given twice, one of the two would be ignored without a word.
            std::optional<QString>& slot = name == "wheel"_L1 ? wheelPool : guarantee;
            if (slot)
                return mistake(QStringLiteral("オプション --%1 が2回指定されています。1回だけ"
                                              "指定してください。")
                                   .arg(name),
                               program);
            slot = value;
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
    if (wheelPool.has_value() != guarantee.has_value()) {
        return mistake(wheelPool ? QStringLiteral("--wheel には --guarantee も指定してください"
                                                  "（例: --guarantee 3/4）。")
                                 : QStringLiteral("--guarantee は --wheel と一緒に指定して"
                                                  "ください。"),
                       program);
    }
    if (wheelPool)
        return wheelSets(*wheelPool, *guarantee, program);
    return start;
}

void print(const QString& text, std::FILE* stream)
{
    std::fputs(text.toUtf8().constData(), stream);
}

namespace {

struct HeldMessage
{
    QtMsgType type;
    QString text;
};

QtMessageHandler heldHandler = nullptr;
QList<HeldMessage> heldMessages;

void whileOpeningDisplay(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.append({type, text});
        return;
    }
    print(noDisplayText(), stderr);
    std::fflush(stderr);
    // Nothing has been written yet, and unwinding a half-built QApplication would only crash.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

DisplayOpening::DisplayOpening()
{
    heldHandler = qInstallMessageHandler(whileOpeningDisplay);
}

DisplayOpening::~DisplayOpening()
{
    qInstallMessageHandler(heldHandler);
    for (const HeldMessage& message : std::exchange(heldMessages, {}))
        heldHandler ? heldHandler(message.type, QMessageLogContext(), message.text)
                    : print(message.text + u'\n', stderr);
}

QString noDisplayText()
{
    return QStringLiteral("画面を開けないため、起動できません（ディスプレイが見つかりません）。\n"
                          "デスクトップの中から起動してください。"
                          "画面のない所では「-platform offscreen」を付けると起動できます。\n");
}

} // namespace app
