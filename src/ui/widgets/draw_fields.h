#pragma once
// The fields a draw is typed into, shared by the entry and correction windows.

#include <array>

#include "history/prize_table.h"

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

// A draw's prizes, every field optional: per tier the winners (口数; 0 or 該当なし for none) and
// the prize per winner, then the sales.
struct PrizeFields
{
    std::array<QLineEdit*, stats::TierCount> winners{};
    std::array<QLineEdit*, stats::TierCount> prizes{};
    QLineEdit* sales = nullptr;

    // Field `index` as history::PrizeEntryError counts them.
    QLineEdit* field(int index) const;
    // What the fields hold, full-width digits made ASCII.
    history::TypedPrizes typed() const;
    // Shows `row`, or empties every field when there is none.
    void show(const history::DrawPrizes* row) const;
};

// The row 賞金(&P): a small table of the four tiers' winners and prizes, and 販売実績額.
PrizeFields addPrizeRows(QWidget* parent, QFormLayout* form);

} // namespace ui
