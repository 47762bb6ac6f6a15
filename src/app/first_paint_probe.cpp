#include "app/first_paint_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace app {

namespace {

class FirstPaintProbe : public QObject
{
public:
    explicit FirstPaintProbe(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const long long ns = now.tv_sec * 1'000'000'000LL + now.tv_nsec;
            std::printf("first-paint-ns %lld widgets %lld\n", ns,
                        static_cast<long long>(window_->findChildren<QWidget*>().size()));
            std::fflush(stdout);
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    bool reported_ = false;
};

} // namespace

bool firstPaintProbeWanted()
{
    return qEnvironmentVariableIntValue("YOMIKAZU_REPORT_FIRST_PAINT") == 1;
}

void reportFirstPaint(QWidget* window)
{
    window->installEventFilter(new FirstPaintProbe(window));
}

} // namespace app
