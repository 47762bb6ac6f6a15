#pragma once
// The fields a draw is typed into, shared by the entry and correction windows.

#include <array>

class QDateEdit;
class QFormLayout;
class QLineEdit;
class QWidget;

namespace ui {

struct DrawFields
{
    // Japanese weekday names, a calendar from Sunday, the dates a Heisei code can hold, read by
    // screen readers as the date it shows.
    QDateEdit* date = nullptr;
    // 本数字1–5, each as wide as three full-width digits, then the bonus. Named for screen
    // readers and tests.
    std::array<QLineEdit*, 6> numbers{};
};

// The rows 抽せん日(&D), 本数字(&M) and ボーナス数字(&B), added to `form` with fields of
// `parent`.
DrawFields addDrawRows(QWidget* parent, QFormLayout* form);

} // namespace ui
