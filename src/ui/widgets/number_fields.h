#pragma once
// The six fields a draw's numbers are typed into, shared by the entry and correction windows.

#include <array>

class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace ui {

// 本数字1–5 added to `mainRow`, each as wide as three full-width digits, and the bonus field
// last, for the caller to place. Named for screen readers and tests.
std::array<QLineEdit*, 6> addNumberFields(QWidget* parent, QHBoxLayout* mainRow);

} // namespace ui
