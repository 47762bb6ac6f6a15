#pragma once
// A transparent container that screen readers present as one group of the controls in it, named
// by its accessible name and described by its accessible description.

#include <QWidget>

namespace ui {

class ControlGroup : public QWidget
{
    Q_OBJECT
public:
    explicit ControlGroup(QWidget* parent = nullptr);
};

} // namespace ui
