#pragma once
// An option button that answers a click anywhere in its designed area, not only on the indicator
// and the text, as the design's controls did.

#include <QRadioButton>

namespace ui {

class DesignRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace ui
