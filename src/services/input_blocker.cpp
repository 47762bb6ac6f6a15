#include "services/input_blocker.h"

#include <QCoreApplication>
#include <QEvent>

namespace services {

namespace {
bool IsUserInput(QEvent::Type type)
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
    DropPendingAndLift();
}

void InputBlocker::DropPendingAndLift()
{
    if (lifted_)
        return;
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(this);
    lifted_ = true;
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event)
{
    if (IsUserInput(event->type()))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace services
