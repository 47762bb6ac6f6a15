#pragma once
// Check boxes and option buttons that answer a click anywhere in their designed area, not only on
// the indicator and the text, as the design's controls did.

#include <QCheckBox>
#include <QRadioButton>

#include <functional>

namespace ui {

class DesignRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A number box of the pool. Before the user takes the check off, it asks `mayUncheck`; a refusal
// keeps the box as it was.
class NumberBox : public QCheckBox
{
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
    void setUncheckGuard(std::function<bool()> mayUncheck) { mayUncheck_ = std::move(mayUncheck); }

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void nextCheckState() override
    {
        if (isChecked() && mayUncheck_ && !mayUncheck_())
            return;
        QCheckBox::nextCheckState();
    }

private:
    std::function<bool()> mayUncheck_;
};

} // namespace ui
