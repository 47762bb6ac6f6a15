#pragma once
// The application object, with a last line of defence: an exception that escapes a window's
// event handling must never end the program. It is caught where the event loop delivers events,
// told to the player through a handler, and the loop goes on. Every file the program writes is
// replaced atomically, so a change cut short leaves the file as it was.

#include <QApplication>

#include <functional>

namespace app {

class GuardedApplication : public QApplication
{
    Q_OBJECT
public:
    // What to do with an exception that reached the event loop; `detail` is its message, for
    // standard error. Without a handler the detail is printed and the program goes on.
    using FaultHandler = std::function<void(const QString& detail)>;

    GuardedApplication(int& argc, char** argv);
    void setFaultHandler(FaultHandler handler) { handler_ = std::move(handler); }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void report(const QString& detail);

    FaultHandler handler_;
    bool reporting_ = false;
};

} // namespace app
