#include "candidate_pool.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace predict {

namespace {

std::size_t slot(int number)
{
    if (!history::isLotteryNumber(number))
        throw std::out_of_range("number outside 1..31");
    return static_cast<std::size_t>(number - LowestNumber);
}

} // namespace

PoolBoxes::PoolBoxes(PoolLimitReporter& reporter) : reporter_(reporter)
{
    checked_.fill(true);
}

void PoolBoxes::setObserver(Observer observer)
{
    observer_ = std::move(observer);
}

bool PoolBoxes::isChecked(int number) const
{
    return checked_[slot(number)];
}

int PoolBoxes::uncheckedCount() const
{
    return static_cast<int>(std::count(checked_.begin(), checked_.end(), false));
}

void PoolBoxes::setChecked(int number, bool checked)
{
    bool& box = checked_[slot(number)];
    if (box == checked)
        return;
    box = checked;
    if (observer_)
        observer_(number, checked);
    applyPoolRule(number);
}

void PoolBoxes::applyPoolRule(int number)
{
    // Every change moves the count by one, so the rule only ever meets 17 on the way up.
    if (uncheckedCount() == 17) {
        reporter_.reportPoolLimit();
        setChecked(number, true);
    }
}

void PoolBoxes::checkAll()
{
    for (int n = LowestNumber; n <= HighestNumber; ++n)
        setChecked(n, true);
}

void PoolBoxes::autoSet(const history::DrawHistory& history)
{
    checkAll();
    for (std::int16_t recent : recentMainNumbers(history)) {
        for (int n = LowestNumber; n <= HighestNumber; ++n) {
            if (recent == n)
                setChecked(n, false);
        }
    }
}

std::vector<std::int16_t> recentMainNumbers(const history::DrawHistory& history)
{
    std::vector<std::int16_t> numbers;
    const int last = history.drawCount();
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

CandidatePool readCandidatePool(const PoolBoxes& boxes)
{
    CandidatePool pool;
    for (int n = LowestNumber; n <= HighestNumber; ++n)
        pool.setAllowed(n, boxes.isChecked(n));
    return pool;
}

} // namespace predict
