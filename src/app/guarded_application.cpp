#include "app/guarded_application.h"

#include <cstdio>
#include <exception>

#include "app/command_line.h"

namespace app {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        report(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        report(QStringLiteral("unknown exception"));
    }
    return false;
}

void GuardedApplication::report(const QString& detail)
{
    print(QStringLiteral("yomikazu: %1\n").arg(detail), stderr);
    // A fault while the player is still being told of the last one is only printed: asking
    // again from inside the question would stack questions without end.
    if (reporting_ || !handler_)
        return;
    reporting_ = true;
    handler_(detail);
    reporting_ = false;
}

} // namespace app
