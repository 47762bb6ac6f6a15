// An exception that escapes a window's event handling: the player is told, the program goes on
// or ends as the player chooses, and it never aborts.

#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

#include "app/guarded_application.h"
#include "ui/widgets/message_box.h"

namespace {

// A button whose click throws, as a fault deep in a slot would.
QPushButton* faultyButton()
{
    auto* button = new QPushButton(QStringLiteral("押す"));
    QObject::connect(button, &QPushButton::clicked, button,
                     [] { throw std::invalid_argument("the pool holds fewer than five numbers"); });
    return button;
}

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
        std::unique_ptr<QPushButton> button(faultyButton());
        button->show();
        QVERIFY(QTest::qWaitForWindowExposed(button.get()));
        ui::MessageBoxes::queueAnswer(answer);
        bool clickedAgain = false;
        QTimer::singleShot(0, button.get(), [&] {
            QTest::mouseClick(button.get(), Qt::LeftButton);
            // Still standing: a second click reaches the button and meets the same guard.
            if (answer == QMessageBox::Yes) {
                ui::MessageBoxes::queueAnswer(QMessageBox::Yes);
                QTest::mouseClick(button.get(), Qt::LeftButton);
                clickedAgain = true;
                QCoreApplication::exit(0);
            }
        });
        QCOMPARE(QCoreApplication::exec(), exitCode);
        const QList<ui::MessageRequest> shown = ui::MessageBoxes::takeShown();
        QCOMPARE(shown.size(), clickedAgain ? 2 : 1);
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
