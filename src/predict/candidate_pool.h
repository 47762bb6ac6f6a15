#pragma once
// The candidate pool: the numbers a run may use, the rule that keeps it from shrinking below
// SmallestPool, and the two ways of setting it in one step.

#include <array>
#include <cstdint>
#include <vector>

#include "history/draw_history.h"

namespace predict {

inline constexpr const char* PoolLimitMessage = "最大値を超えています！";

// The pool never holds fewer numbers than this: taking one more out is refused.
inline constexpr int SmallestPool = 15;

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
    std::array<std::int16_t, game::HighestNumber> flags_{};
};

// Whether `number` may leave `pool`: false once only SmallestPool numbers are left.
bool mayTakeOut(const CandidatePool& pool, int number);

// Whether a run may start from `pool`: it holds at least SmallestPool numbers.
bool holdsEnough(const CandidatePool& pool);

// "おまかせ設定": every number except the main numbers of the last three draws. With fewer
// draws it takes the draws there are; with none the pool is full.
CandidatePool autoPickedPool(const history::DrawHistory& history);

} // namespace predict
