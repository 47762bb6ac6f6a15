/*
 * An InputBlocker filters every event in the application from construction until it is lifted,
 * swallowing key, mouse, wheel, touch, tablet and input-method events while letting paint and
 * timer events through. waitWhileInputDropped pairs one with a single-shot timer, so the caller's
 * loop runs until it is quit or the limit passes.
 */
#include "services/input_blocker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace services {

namespace {
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}
} // namespace

InputBlocker::InputBlocker()
{
    QCoreApplication::instance()->installEventFilter(this);
}

InputBlocker::~InputBlocker()
{
    dropPendingAndLift();
}

void InputBlocker::dropPendingAndLift()
{
    // The lifted_ flag makes a second call do nothing, such as the destructor running after an
    // explicit call.
    if (lifted_)
        return;
    // Queued events are delivered before the filter goes, so input already waiting is eaten here
    // instead of reaching the next window.
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(this);
    lifted_ = true;
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event)
{
    if (isUserInput(event->type()))
        return true;
    return QObject::eventFilter(watched, event);
}

void waitWhileInputDropped(QEventLoop& loop, std::chrono::milliseconds limit)
{
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(limit);
    InputBlocker blocker;
    loop.exec();
}

} // namespace services
