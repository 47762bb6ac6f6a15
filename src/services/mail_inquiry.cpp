#include "services/mail_inquiry.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <array>
#include <memory>

#include "services/input_blocker.h"
#include "services/maker.h"

namespace services {
namespace {

// Our own number for "xdg-email could not be started at all", after the shell's "not found".
constexpr int KCannotStart = 127;

MailFailure cannotStart()
{
    return {
        KCannotStart,
        QStringLiteral("メールソフトを呼び出すプログラム（xdg-email）を起動できませんでした。")};
}

} // namespace

QString inquirySubject()
{
    return QStringLiteral("御問合せ");
}

QString mailFailureText(const MailFailure& failure)
{
    // "\n", not CR: a lone CR does not break a line in Qt's message boxes.
    return QString::number(failure.number) + QLatin1Char('\n') + failure.description;
}

MailStep runMailInquiry(MailComposer& composer,
                        const std::function<void(const MailFailure&)>& showWarning)
{
    MailStep failure = composer.compose(supportAddress(), inquirySubject());
    if (failure)
        showWarning(*failure);
    return failure;
}

XdgEmailComposer::XdgEmailComposer(QString program, std::chrono::milliseconds patience)
    : program_(std::move(program)), patience_(patience)
{
}

MailStep XdgEmailComposer::compose(const QString& to, const QString& subject)
{
    if (QStandardPaths::findExecutable(program_).isEmpty() && !QFile::exists(program_))
        return cannotStart();
    auto process = std::make_unique<QProcess>();
    QEventLoop loop;
    bool failedToStart = false;
    QObject::connect(process.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(process.get(), &QProcess::errorOccurred, &loop,
                     [&](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         failedToStart = true;
                         loop.quit();
                     });
    // Without --utf8, xdg-email converts each argument from the locale's encoding, and under a C
    // locale the subject fails that conversion and arrives empty. Qt hands over UTF-8 anyway.
    process->start(program_, {QStringLiteral("--utf8"), QStringLiteral("--subject"), subject, to});
    // The mail program's window acts as a modal one would: the program waits, painted.
    if (!failedToStart)
        waitWhileInputDropped(loop, patience_);

    if (failedToStart)
        return cannotStart();
    if (process->state() != QProcess::NotRunning) {
        // Past the time limit: the mail is in the user's hands. Destroying the QProcess would end
        // the mail program, so it is left to go when the program does.
        QObject::connect(process.get(), &QProcess::finished, process.get(), &QObject::deleteLater);
        (void)process.release(); // deleted by its own finished signal
        return std::nullopt;
    }
    if (process->exitStatus() == QProcess::CrashExit)
        return MailFailure{4, exitCodeDescription(4)};
    if (process->exitCode() != 0)
        return MailFailure{process->exitCode(), exitCodeDescription(process->exitCode())};
    return std::nullopt;
}

QString XdgEmailComposer::exitCodeDescription(int exitCode)
{
    static const std::array<const char*, 5> Texts = {
        "メールソフトの呼び出し方に誤りがあります。",
        "添付するファイルが見つかりません。",
        "メールソフトが見つかりません。メールソフトを設定して下さい。",
        "メールソフトを開けませんでした。",
        "添付するファイルを読み込めません。",
    };
    if (exitCode >= 1 && exitCode <= 5)
        return QString::fromUtf8(Texts[static_cast<size_t>(exitCode - 1)]);
    return QStringLiteral("メールソフトの呼び出し中に原因不明のエラーが発生しました。");
}

} // namespace services
