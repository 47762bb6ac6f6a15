/*
 * Keeps the numbers a run may draw from as 0/1 flags, one slot per lottery number, with checks
 * against shrinking the pool below SmallestPool; autoPickedPool starts full and clears what
 * recentMainNumbers collects.
 */
#include "predict/candidate_pool.h"

#include <algorithm>
#include <stdexcept>

namespace predict {

namespace {

std::size_t slot(int number)
{
    if (!game::isLotteryNumber(number))
        throw std::out_of_range("number outside 1..31");
    return static_cast<std::size_t>(number - game::LowestNumber);
}

} // namespace

std::vector<std::int16_t> recentMainNumbers(const history::DrawHistory& history)
{
    std::vector<std::int16_t> numbers;
    const int last = history.drawCount();
    // Starts at most two draws back: 10 draws give 8, 9 and 10, and with no draws the loop does
    // not run.
    for (int d = std::max(1, last - 2); d <= last; ++d) {
        const auto& mains = history.draw(d).mainNumbers;
        numbers.insert(numbers.end(), mains.begin(), mains.end());
    }
    return numbers;
}

CandidatePool CandidatePool::full()
{
    CandidatePool pool;
    pool.flags_.fill(1);
    return pool;
}

bool CandidatePool::isAllowed(int number) const
{
    return flags_[slot(number)] != 0;
}

void CandidatePool::setAllowed(int number, bool allowed)
{
    flags_[slot(number)] = allowed ? 1 : 0;
}

int CandidatePool::size() const
{
    return static_cast<int>(std::count(flags_.begin(), flags_.end(), 1));
}

bool mayTakeOut(const CandidatePool& pool, int number)
{
    // A number already out may always be taken out again; an allowed one only while more than
    // SmallestPool remain, so at 15 it is refused.
    return !pool.isAllowed(number) || pool.size() > SmallestPool;
}

bool holdsEnough(const CandidatePool& pool)
{
    return pool.size() >= SmallestPool;
}

CandidatePool autoPickedPool(const history::DrawHistory& history)
{
    CandidatePool pool = CandidatePool::full();
    for (std::int16_t recent : recentMainNumbers(history)) {
        if (game::isLotteryNumber(recent))
            pool.setAllowed(recent, false);
    }
    return pool;
}

} // namespace predict
