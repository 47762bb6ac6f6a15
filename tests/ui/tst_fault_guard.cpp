// An exception that escapes a window's event handling: the player is told, the program goes on
// or ends as the player chooses, and it never aborts.

#include <QEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

#include "app/guarded_application.h"
#include "ui/widgets/message_box.h"

namespace {

// Throws from its event handler, as a fault deep in a window's code would.
class Faulty : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::invalid_argument("the pool holds fewer than five numbers");
        return QObject::event(event);
    }
};

} // namespace

class TestFaultGuard : public QObject
{
    Q_OBJECT

private slots:
    void init() { ui::MessageBoxes::reset(); }

    void goOnOrEnd_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("go on") << QMessageBox::Yes << 0;
        QTest::newRow("end the program") << QMessageBox::No << 1;
    }
    void goOnOrEnd()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(int, exitCode);
        Faulty faulty;
        ui::MessageBoxes::queueAnswer(answer);
        QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
        if (answer == QMessageBox::Yes) {
            // Still running: a second fault meets the same guard, then the test ends the loop.
            ui::MessageBoxes::queueAnswer(QMessageBox::Yes);
            QTimer::singleShot(50, &faulty, [&faulty] {
                QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
                QTimer::singleShot(50, qApp, [] { QCoreApplication::exit(0); });
            });
        }
        QTimer watchdog; // never a hang, and gone with this row
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        watchdog.start(10000);
        QCOMPARE(QCoreApplication::exec(), exitCode);
        const QList<ui::MessageRequest> shown = ui::MessageBoxes::takeShown();
        QCOMPARE(shown.size(), answer == QMessageBox::Yes ? 2 : 1);
        QCOMPARE(shown[0].icon, ui::MessageIcon::Warning);
        QCOMPARE(shown[0].buttons, ui::MessageButtons::YesNo);
        QVERIFY2(shown[0].text.contains(QStringLiteral("ファイルは元のまま")),
                 qPrintable(shown[0].text));
        QVERIFY2(!shown[0].text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                 qPrintable(shown[0].text));
    }
};

int main(int argc, char* argv[])
{
    app::GuardedApplication application(argc, argv);
    application.setFaultHandler([](const QString&) { ui::reportUnexpectedFault(); });
    TestFaultGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fault_guard.moc"
