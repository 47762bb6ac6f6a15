#pragma once
// Drops, rather than defers, the user's input while it lives: events that arrive during a busy
// stretch are eaten, so none of them lands in whatever window comes next.

#include <QObject>

#include <chrono>

class QEventLoop;

namespace services {

class InputBlocker : public QObject
{
    Q_OBJECT
public:
    InputBlocker();
    ~InputBlocker() override;

    // Delivers what is queued (to be dropped), then lets input through again.
    void dropPendingAndLift();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool lifted_ = false;
};

// Runs `loop` until something quits it or `limit` has passed, keeping the windows painted while
// the user's clicks and keys are eaten: held back instead, they would all replay once the wait
// ends.
void waitWhileInputDropped(QEventLoop& loop, std::chrono::milliseconds limit);

} // namespace services
