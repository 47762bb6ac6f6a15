#pragma once
// The fields a draw is typed into, shared by the entry and correction windows.

#include <array>

class QDateEdit;
class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace ui {

// 本数字1–5 added to `mainRow`, each as wide as three full-width digits, and the bonus field
// last, for the caller to place. Named for screen readers and tests.
std::array<QLineEdit*, 6> addNumberFields(QWidget* parent, QHBoxLayout* mainRow);

// The draw date: Japanese weekday names, a calendar from Sunday, the dates a Heisei code can
// hold, read by screen readers as the date it shows.
QDateEdit* makeDrawDateEdit(QWidget* parent);

} // namespace ui
