#pragma once
// Drops, rather than defers, the user's input while it lives: events that arrive during a busy
// stretch are eaten, so none of them lands in whatever window comes next.

#include <QObject>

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

} // namespace services
