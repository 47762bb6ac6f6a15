#pragma once
// What a screen reader and a keyboard user get beyond what Qt gives each widget on its own: parts
// of a window left out of the accessibility tree, named groups of controls, and Enter on the
// focused push button of a window that has no default button.

#include <QWidget>

namespace ui {

// Leaves `widget` out of its parent's accessible children, so a screen reader walking the window
// never meets it: drawn lines, and boxes whose content a neighbour already reads out. Call while
// `widget` has its final parent, a plain widget or a dialog: a parent of a class that Qt gives an
// interface of its own (a main window, a group box) keeps listing every child.
void hideFromAccessibility(QWidget* widget);
bool isHiddenFromAccessibility(const QWidget* widget);

// A transparent container that screen readers present as one group of the controls in it, named
// by its accessible name and described by its accessible description.
class ControlGroup : public QWidget
{
    Q_OBJECT
public:
    explicit ControlGroup(QWidget* parent = nullptr);
};

// Enter and Return press whichever of `window`'s push buttons has the focus. The designed windows
// have no default button, and without one Qt hands Enter on to the window, which ignores it. Call
// once the window's buttons exist; buttons that are already default or auto-default are left to
// Qt.
void pressFocusedButtonOnEnter(QWidget* window);

} // namespace ui
