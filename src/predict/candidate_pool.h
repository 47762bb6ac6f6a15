#pragma once
// The candidate pool: the numbers a run may use. PoolBoxes models the 31 check boxes that the
// main window binds to, so the pool rule and the two pool buttons run without a window.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "history/draw_history.h"

namespace predict {

using history::HighestNumber;
using history::LowestNumber;

inline constexpr const char* PoolLimitMessage = "最大値を超えています！";

// Told when the user tries to take a 17th number out of the pool. The window answers with a
// modal message box showing PoolLimitMessage; the box is checked again once this returns.
class PoolLimitReporter
{
public:
    virtual ~PoolLimitReporter() = default;
    virtual void reportPoolLimit() = 0;
};

// The 31 boxes Check1(1)..Check1(31), all checked at creation.
class PoolBoxes
{
public:
    // Called on every change of a box's value, before the pool rule runs for it. The window
    // mirrors the value into its QCheckBox here, with the box's signals blocked.
    using Observer = std::function<void(int number, bool checked)>;

    explicit PoolBoxes(PoolLimitReporter& reporter);

    void setObserver(Observer observer);

    bool isChecked(int number) const;
    int uncheckedCount() const;

    // A change of value, whether from a click or from code; no change, no notification.
    void setChecked(int number, bool checked);

    // Command2 "すべて選択".
    void checkAll();
    // Command4 "おまかせ設定": all checked, then the main numbers of the last three draws out.
    // With fewer draws it takes the draws there are; with none every box stays checked.
    void autoSet(const history::DrawHistory& history);

private:
    void applyPoolRule(int number);

    PoolLimitReporter& reporter_;
    Observer observer_;
    std::array<bool, HighestNumber> checked_;
};

// The main numbers of the last three draws (fewer when the history is shorter), oldest draw
// first and in field order within a draw; repeats are kept.
std::vector<std::int16_t> recentMainNumbers(const history::DrawHistory& history);

// The pool as read from the boxes at the start of a run. Flags are 1 or 0, indexed 1..31;
// a look-up outside 1..31 throws std::out_of_range.
class CandidatePool
{
public:
    CandidatePool() = default; // nothing allowed until the first reading
    static CandidatePool full();

    bool isAllowed(int number) const;
    void setAllowed(int number, bool allowed);
    int size() const;

private:
    std::array<std::int16_t, HighestNumber> flags_{};
};

CandidatePool readCandidatePool(const PoolBoxes& boxes);

} // namespace predict
