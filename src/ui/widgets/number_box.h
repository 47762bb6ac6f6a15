#pragma once
// A number box of the pool: a check box that answers a click anywhere in its designed area, as the
// design's controls did. Before the user takes the check off, it asks `mayUncheck`; a refusal
// keeps the box as it was.

#include <QCheckBox>

#include <functional>

namespace ui {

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
