#pragma once
// What a screen reader and a keyboard user get beyond what Qt gives each widget on its own: parts
// of a window left out of the accessibility tree, and Enter on the focused push button of a window
// that has no default button.

#include <QAccessible>
#include <QWidget>

class QAbstractSpinBox;
class QMenu;
class QScrollArea;
class QTabWidget;
class QTableView;

namespace ui {

// Leaves `widget` out of its parent's accessible children, so a screen reader walking the window
// never meets it: drawn lines, and boxes whose content a neighbour already reads out. Call while
// `widget` has its final parent, a plain widget or a dialog: a parent of a class that Qt gives an
// interface of its own (a main window, a group box) keeps listing every child.
void hideFromAccessibility(QWidget* widget);
bool isHiddenFromAccessibility(const QWidget* widget);

// The interface Qt would make for `widget` in `role`, less the children hidden from accessibility:
// for widget classes that answer for themselves in an interface factory of their own.
QAccessibleInterface* shownChildrenInterface(QWidget* widget, QAccessible::Role role);

// Enter and Return press whichever of `window`'s push buttons has the focus. The designed windows
// have no default button, and without one Qt hands Enter on to the window, which ignores it. Call
// once the window's buttons exist; buttons that are already default or auto-default are left to
// Qt.
void pressFocusedButtonOnEnter(QWidget* window);

// Has a screen reader speak `text` as news from `source` (a status line that changed), wherever
// the focus is: a notification of `source`'s window, named by the text, appears.
void announce(QWidget* source, const QString& text);

// A screen reader reads `window`'s texts as it opens, as the window's description: its labels in
// reading order, less the captions of fields and the boxes left out of the tree, as they stand when
// read. An accessible description set on the window says it instead.
void describeByItsTexts(QWidget* window);

// The focus is never out of view in `area`: whichever way it arrives at a control inside, from
// outside the area too, the area scrolls to it. Qt scrolls only for Tab within the area.
void scrollToFocus(QScrollArea* area);

// Esc closes `window`, as it does a dialog: for windows that are plain widgets, which are read as
// windows too, where Qt would make them fillers.
void closeOnEscape(QWidget* window);
// Ctrl+PgDn and Ctrl+PgUp turn the pages of `tabs` from anywhere in its window, a table included,
// which would otherwise take them as a page move of its own.
void turnTabsWithControlPage(QTabWidget* tabs);

// A date field reads as the date it shows, where Qt would offer a number, 0 in a range of 0 to 0.
void readDateAsText(QAbstractSpinBox* field);

// Sorting without a mouse: the context-menu key (or Shift+F10) in `table` opens a menu with one
// command per column, 「<column>」で並べ替え, ascending, or descending where the table is already
// sorted up by that column, as a click on its header would. Call once the table's columns exist.
void sortFromContextMenu(QTableView* table);
// That menu as it would open now, for `table`; the caller owns it.
QMenu* sortMenu(QTableView* table);

} // namespace ui
