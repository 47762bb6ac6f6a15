/*
 * Helpers that keep window tests from hanging on a modal exec() and check that each test tidies up
 * after itself. onNextModal polls for a modal widget and gives up by closing every window.
 * verifyNothingLeftOver clears the message-box record before it verifies anything.
 */
#include "modal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "ui/widgets/message_box.h"

namespace testsupport {

void onNextModal(std::function<void(QWidget*)> action, int timeoutMs)
{
    // Parenting to qApp keeps the timer alive after the caller returns. The clock lives on the
    // heap so the lambda can share it, and it is deleted on both exit paths.
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action, timeoutMs]() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // The timer is stopped before the action runs, so a tick during a nested event loop
            // cannot act twice.
            timer->stop();
            timer->deleteLater();
            delete clock;
            action(modal);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            // Closing every window ends any running exec(), so the test fails rather than hangs.
            for (QWidget* window : QApplication::topLevelWidgets())
                window->close();
        }
    });
    timer->start();
}

QStringList visibleTopLevelWindows()
{
    QStringList names;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            names << window->objectName();
    return names;
}

void verifyNothingLeftOver()
{
    const bool unchecked = !ui::MessageBoxes::takeShown().isEmpty();
    // The reset comes before QVERIFY2, which returns on failure, so the next test starts clean
    // even when this one fails.
    ui::MessageBoxes::reset();
    QVERIFY2(!unchecked, "a message box went unchecked");
    const QStringList open = visibleTopLevelWindows();
    QVERIFY2(open.isEmpty(), qPrintable(open.join(u' ') + QStringLiteral(" left open")));
}

} // namespace testsupport
