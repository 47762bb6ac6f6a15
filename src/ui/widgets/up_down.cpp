/*
 * Builds the UpDown spinner from two auto-repeating tool buttons that split its width. It keeps
 * the value clamped to its range and installs, once, an accessibility factory that presents it as
 * a single spin button. Clicks, arrow keys and accessible actions all go through setValue, which
 * emits valueChanged and an accessibility value event only on a real change. A QFocusFrame, made
 * at the first focus, marks the focus the buttons would hide.
 */
#include "ui/widgets/up_down.h"

#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>

#include "ui/look/accessibility.h"

namespace ui {

namespace {

// The spinner as a screen reader meets it: one spin button with a value, a range and the increase
// and decrease actions. The arrows stay out of the tree, as they only repeat those actions.
class UpDownInterface : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit UpDownInterface(UpDown* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        // The value reads as valueText(), for example "2/3"; every other kind of text is left to
        // QAccessibleWidget.
        return kind == QAccessible::Value ? upDown()->valueText() : QAccessibleWidget::text(kind);
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Handing back this object as the value interface lets screen readers reach currentValue
        // and the range below.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return upDown()->value(); }
    // The value goes through setValue, so a request outside the range lands on the nearer end.
    void setCurrentValue(const QVariant& value) override { upDown()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return upDown()->maximum(); }
    QVariant minimumValue() const override { return upDown()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString& name) override
    {
        // Both actions step by one through setValue, so increasing at the maximum changes nothing.
        if (name == increaseAction())
            upDown()->setValue(upDown()->value() + 1);
        else if (name == decreaseAction())
            upDown()->setValue(upDown()->value() - 1);
        else
            QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        // Only Right and Left are offered as bindings, though keyPressEvent also takes Up and
        // Down.
        if (name == increaseAction())
            return {QKeySequence(Qt::Key_Right).toString(QKeySequence::NativeText)};
        if (name == decreaseAction())
            return {QKeySequence(Qt::Key_Left).toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    // widget() is the UpDown given to the constructor.
    UpDown* upDown() const { return static_cast<UpDown*>(widget()); }
};

QAccessibleInterface* makeUpDownInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String("ui::UpDown"))
        return nullptr;
    auto* upDown = qobject_cast<UpDown*>(object);
    return upDown ? new UpDownInterface(upDown) : nullptr;
}

} // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), lower_(new QToolButton(this)), raise_(new QToolButton(this))
{
    lower_->setObjectName(QStringLiteral("lower"));
    raise_->setObjectName(QStringLiteral("raise"));
    lower_->setArrowType(Qt::LeftArrow);
    raise_->setArrowType(Qt::RightArrow);
    for (QToolButton* button : {lower_, raise_}) {
        button->setAutoRepeat(true);
        // The buttons never take the focus, so it stays on the UpDown, which handles the arrow
        // keys.
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(lower_, &QToolButton::clicked, this, [this] { setValue(value_ - 1); });
    connect(raise_, &QToolButton::clicked, this, [this] { setValue(value_ + 1); });
    // Tab focus only: clicking an arrow does not move the focus here.
    setFocusPolicy(Qt::TabFocus);
    // Installed at the first construction only, as the static is initialized once.
    static const bool Registered = (QAccessible::installFactory(&makeUpDownInterface), true);
    Q_UNUSED(Registered);
}

void UpDown::setValue(int value)
{
    // With the range 1 to 3, setValue(5) gives 3; a value equal to the current one returns without
    // a signal.
    value = std::clamp(value, minimum_, maximum_);
    if (value == value_)
        return;
    value_ = value;
    emit valueChanged(value_);
    QAccessibleValueChangeEvent changed(this, value_);
    QAccessible::updateAccessibility(&changed);
}

QString UpDown::valueText() const
{
    return QStringLiteral("%1/%2").arg(value_).arg(maximum_);
}

void UpDown::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    // A maximum below the minimum is raised to it, so setRange(5, 2) gives 5 to 5 and std::clamp
    // always has lo ≤ hi.
    maximum_ = std::max(minimum, maximum);
    // Re-clamps the current value to the new range, emitting valueChanged if that moves it.
    setValue(value_);
}

void UpDown::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        setValue(value_ - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        setValue(value_ + 1);
        break;
    default:
        // Any other key goes to QWidget, which ignores it and leaves it to the parent.
        QWidget::keyPressEvent(event);
    }
}

void UpDown::resizeEvent(QResizeEvent* event)
{
    // An odd width gives the extra pixel to the right arrow: at 11, the arrows are 5 and 6 wide.
    const int half = width() / 2;
    lower_->setGeometry(0, 0, half, height());
    raise_->setGeometry(half, 0, width() - half, height());
    QWidget::resizeEvent(event);
}

void UpDown::focusInEvent(QFocusEvent* event)
{
    // The frame belongs to the parent so it can be drawn around this widget; with no parent, no
    // frame is made. As a QPointer, it becomes null if the parent deletes it, and a new one is
    // made at the next focus.
    if (!focusMark_ && parentWidget()) {
        focusMark_ = new QFocusFrame(parentWidget());
        hideFromAccessibility(focusMark_);
    }
    if (focusMark_)
        focusMark_->setWidget(this);
    QWidget::focusInEvent(event);
}

void UpDown::focusOutEvent(QFocusEvent* event)
{
    // Detaching the frame hides it until the focus comes back.
    if (focusMark_)
        focusMark_->setWidget(nullptr);
    QWidget::focusOutEvent(event);
}

} // namespace ui
