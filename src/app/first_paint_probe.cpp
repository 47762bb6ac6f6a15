/*
 * Runs an action once when a window gets its first paint event, using a helper object that filters
 * that window's events. The start-up benchmark's probe and the exit hook are built on it, and both
 * print monotonic nanoseconds to standard output.
 */
#include "app/first_paint_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <utility>

namespace app {

namespace {

class FirstPaintWatch : public QObject
{
public:
    // The helper is parented to the window, so it goes with the window even if no paint ever
    // comes.
    FirstPaintWatch(QWidget& window, std::function<void()> action)
        : QObject(&window), window_(&window), action_(std::move(action))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint && action_) {
            // The action is swapped for null before it runs, so a repaint that arrives before
            // deleteLater takes effect calls nothing a second time.
            std::exchange(action_, nullptr)();
            deleteLater();
        }
        // The event is never consumed, so the paint still reaches the window after the action has
        // run.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    std::function<void()> action_;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, 2 s and 5 ns give 2000000005.
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

} // namespace

void onFirstPaint(QWidget& window, std::function<void()> action)
{
    new FirstPaintWatch(window, std::move(action));
}

bool firstPaintProbeWanted()
{
    return qEnvironmentVariableIntValue("YOMIKAZU_REPORT_FIRST_PAINT") == 1;
}

void reportNow(const char* moment)
{
    std::printf("%s %lld\n", moment, monotonicNs());
    std::fflush(stdout);
}

void reportFirstPaint(QWidget& window, const char* moment)
{
    onFirstPaint(window, [&window, moment] {
        std::printf("%s %lld widgets %lld\n", moment, monotonicNs(),
                    static_cast<long long>(window.findChildren<QWidget*>().size()));
        std::fflush(stdout);
    });
}

void exitOnFirstPaint(QWidget& window)
{
    // Exit is put off to a zero-length timer so that the paint already under way finishes before
    // the loop stops.
    onFirstPaint(window, [] { QTimer::singleShot(0, [] { QCoreApplication::exit(0); }); });
}

} // namespace app
