/*
 * Installs, once per program, an accessibility factory that presents each ControlGroup to screen
 * readers as a Grouping of its shown children.
 */
#include "ui/widgets/control_group.h"

#include "ui/look/accessibility.h"

namespace ui {

namespace {

QAccessibleInterface* makeGroupInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String("ui::ControlGroup"))
        return nullptr;
    auto* group = qobject_cast<ControlGroup*>(object);
    return group ? shownChildrenInterface(group, QAccessible::Grouping) : nullptr;
}

} // namespace

ControlGroup::ControlGroup(QWidget* parent) : QWidget(parent)
{
    // The initializer of this static runs only at the first construction, so the factory is
    // installed once however many groups are made.
    static const bool Registered = (QAccessible::installFactory(&makeGroupInterface), true);
    Q_UNUSED(Registered);
}

} // namespace ui
