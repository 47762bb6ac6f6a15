// The inquiry composes one mail to the support address and warns once when that fails; the real
// composer drives xdg-email.

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "services/mail_inquiry.h"
#include "services/maker.h"

using services::MailFailure;
using services::MailStep;

namespace {

// Records what it was asked to compose, and fails with `failure` when set.
class FakeComposer final : public services::MailComposer
{
public:
    MailStep failure;
    QStringList calls;

    MailStep compose(const QString& to, const QString& subject) override
    {
        calls << to + QLatin1Char('|') + subject;
        return failure;
    }
};

// A stand-in for xdg-email that records its arguments, one a line, and exits with `exitCode`
// after `delay` seconds.
QString writeFakeXdgEmail(const QTemporaryDir& dir, int exitCode, const QString& delay = "0")
{
    const QString path = dir.filePath("xdg-email");
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write(QString("#!/bin/sh\nsleep %1\nprintf '%s\\n' \"$@\" > '%2'\nexit %3\n")
                     .arg(delay, dir.filePath("args"), QString::number(exitCode))
                     .toUtf8());
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList recordedArguments(const QTemporaryDir& dir)
{
    QFile file(dir.filePath("args"));
    if (!file.open(QIODevice::ReadOnly))
        return {"<xdg-email not run>"};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Runs the real session with the fake xdg-email found first in PATH.
struct RealRun
{
    MailStep failure;
    int warnings = 0;
};

RealRun runWithPath(const QString& path,
                    std::chrono::milliseconds patience = std::chrono::minutes(2))
{
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(path) + ':' + savedPath);
    services::XdgEmailComposer session("xdg-email", patience);
    RealRun run;
    run.failure = services::runMailInquiry(session, [&](const MailFailure&) { ++run.warnings; });
    qputenv("PATH", savedPath);
    return run;
}

// A window that counts what reaches it: input it must not get during a wait, paints it must.
class CountingWindow : public QWidget
{
public:
    int inputEvents = 0;
    int paints = 0;
    int shortcutsTriggered = 0;

    CountingWindow()
    {
        resize(120, 80);
        auto* end = new QAction(this);
        end->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
        end->setShortcutContext(Qt::ApplicationShortcut);
        connect(end, &QAction::triggered, this, [this] { ++shortcutsTriggered; });
        addAction(end);
    }

protected:
    void keyPressEvent(QKeyEvent*) override { ++inputEvents; }
    void mousePressEvent(QMouseEvent*) override { ++inputEvents; }
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

class TestMailInquiry : public QObject
{
    Q_OBJECT

private slots:
    void inquiry_data();
    void inquiry();
    void warningTextPutsNumberAboveDescription();
    void xdgEmailExitCode_data();
    void xdgEmailExitCode();
    void xdgEmailMissing();
    void mailProgramLeftOpenPastTheTimeLimit();
    void inputDuringTheWaitIsDropped();
};

void TestMailInquiry::inquiry_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("handed over") << false;
    QTest::newRow("refused") << true;
}

void TestMailInquiry::inquiry()
{
    QFETCH(bool, fails);
    FakeComposer composer;
    if (fails)
        composer.failure = MailFailure{3, QStringLiteral("失敗")};
    QList<MailFailure> warnings;
    const MailStep result = services::runMailInquiry(
        composer, [&](const MailFailure& failure) { warnings << failure; });

    // One mail, to the support address, titled 御問合せ (spelt as bytes).
    QCOMPARE(composer.calls,
             QStringList{services::supportAddress() + QLatin1Char('|') +
                         QString::fromUtf8("\xE5\xBE\xA1\xE5\x95\x8F\xE5\x90\x88\xE3\x81\x9B")});
    QCOMPARE(result.has_value(), fails);
    QCOMPARE(warnings.size(), fails ? 1 : 0);
    if (fails)
        QCOMPARE(warnings.front().number, 3);
}

void TestMailInquiry::warningTextPutsNumberAboveDescription()
{
    QCOMPARE(services::mailFailureText({32003, "ログオンできません。"}),
             QString("32003\nログオンできません。"));
}

void TestMailInquiry::xdgEmailExitCode_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::newRow("mail program opened") << 0;
    QTest::newRow("no mail program") << 3;
    QTest::newRow("action failed") << 4;
    QTest::newRow("undocumented code") << 9;
}

void TestMailInquiry::xdgEmailExitCode()
{
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    QVERIFY(!writeFakeXdgEmail(dir, exitCode).isEmpty());
    const RealRun run = runWithPath(dir.path());

    // Separate arguments, one a line; without --utf8 a C locale would empty the subject.
    QCOMPARE(recordedArguments(dir),
             (QStringList{"--utf8", "--subject",
                          QString::fromUtf8("\xE5\xBE\xA1\xE5\x95\x8F\xE5\x90\x88\xE3\x81\x9B"),
                          services::supportAddress()}));
    QCOMPARE(run.warnings, exitCode == 0 ? 0 : 1);
    QCOMPARE(run.failure.has_value(), exitCode != 0);
    if (run.failure) {
        QCOMPARE(run.failure->number, exitCode);
        QCOMPARE(run.failure->description,
                 services::XdgEmailComposer::exitCodeDescription(exitCode));
        QVERIFY(!run.failure->description.isEmpty());
    }
}

void TestMailInquiry::xdgEmailMissing()
{
    QTemporaryDir dir;
    services::XdgEmailComposer session(dir.filePath("no-such-xdg-email"));
    QStringList seen;
    const MailStep failure = services::runMailInquiry(
        session, [&](const MailFailure& f) { seen << mailFailureText(f); });
    QVERIFY(failure.has_value());
    QCOMPARE(seen.size(), 1);
    QVERIFY(!failure->description.isEmpty());
    QVERIFY(failure->number != 0);
}

void TestMailInquiry::mailProgramLeftOpenPastTheTimeLimit()
{
    QTemporaryDir dir;
    QVERIFY(!writeFakeXdgEmail(dir, 3, "2").isEmpty());
    QElapsedTimer timer;
    timer.start();
    const RealRun run = runWithPath(dir.path(), std::chrono::milliseconds(200));

    QVERIFY2(timer.elapsed() < 1500, "waited for the mail program past the limit");
    QCOMPARE(run.warnings, 0); // handed over to the user: counted as sent
    // Not ended with the wait: it still gets to finish on its own.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath("args")), 10000);
    QTest::qWait(300); // lets the finished process clean up after itself
}

void TestMailInquiry::inputDuringTheWaitIsDropped()
{
    CountingWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The shortcut works outside a wait, so its silence below means something.
    QTest::keyClick(window.windowHandle(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(window.shortcutsTriggered, 1);
    window.shortcutsTriggered = 0;
    window.inputEvents = 0; // the Ctrl key itself
    QTest::qWait(50);

    QTemporaryDir dir;
    QVERIFY(!writeFakeXdgEmail(dir, 0, "0.8").isEmpty());
    int ticks = 0;
    int paintsBefore = -1;
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, &window, [&] {
        if (paintsBefore < 0)
            paintsBefore = window.paints;
        ++ticks;
        window.update();
    });
    repaint.start(50);
    // Typed and clicked while the mail program is open: queued, sent straight, and through the
    // window system with the shortcut map on the way.
    QTimer::singleShot(200, &window, [&] {
        QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, {}, "a"));
        QTest::mouseClick(&window, Qt::LeftButton);
        QTest::keyClick(window.windowHandle(), Qt::Key_E, Qt::ControlModifier);
    });
    const RealRun run = runWithPath(dir.path());
    const int ticksInWait = ticks;
    const int paintsInWait = window.paints - paintsBefore;
    repaint.stop();
    QTest::qWait(200); // anything held back would arrive now

    QCOMPARE(run.failure.has_value(), false);
    QCOMPARE(window.inputEvents, 0);
    QCOMPARE(window.shortcutsTriggered, 0);
    QVERIFY2(ticksInWait >= 5, "timers stopped during the wait");
    QVERIFY2(paintsBefore >= 0 && paintsInWait >= 3, "the window stopped painting during the wait");

    // Input works again once the wait is over.
    QTest::mouseClick(&window, Qt::LeftButton);
    QCOMPARE(window.inputEvents, 1);
}

QTEST_MAIN(TestMailInquiry)
#include "tst_mail_inquiry.moc"
