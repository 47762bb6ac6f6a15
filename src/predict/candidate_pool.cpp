#include "candidate_pool.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace predict {

namespace {

std::size_t Slot(int number)
{
    if (!history::IsLotteryNumber(number))
        throw std::out_of_range("number outside 1..31");
    return static_cast<std::size_t>(number - LowestNumber);
}

} // namespace

PoolBoxes::PoolBoxes(PoolLimitReporter& reporter) : reporter_(reporter)
{
    checked_.fill(true);
}

void PoolBoxes::SetObserver(Observer observer)
{
    observer_ = std::move(observer);
}

bool PoolBoxes::IsChecked(int number) const
{
    return checked_[Slot(number)];
}

int PoolBoxes::UncheckedCount() const
{
    return static_cast<int>(std::count(checked_.begin(), checked_.end(), false));
}

void PoolBoxes::SetChecked(int number, bool checked)
{
    bool& box = checked_[Slot(number)];
    if (box == checked)
        return;
    box = checked;
    if (observer_)
        observer_(number, checked);
    ApplyPoolRule(number);
}

void PoolBoxes::ApplyPoolRule(int number)
{
    // Every change moves the count by one, so the rule only ever meets 17 on the way up.
    if (UncheckedCount() == 17) {
        reporter_.ReportPoolLimit();
        SetChecked(number, true);
    }
}

void PoolBoxes::CheckAll()
{
    for (int n = LowestNumber; n <= HighestNumber; ++n)
        SetChecked(n, true);
}

void PoolBoxes::AutoSet(const history::DrawHistory& history)
{
    CheckAll();
    for (std::int16_t recent : RecentMainNumbers(history)) {
        for (int n = LowestNumber; n <= HighestNumber; ++n) {
            if (recent == n)
                SetChecked(n, false);
        }
    }
}

std::vector<std::int16_t> RecentMainNumbers(const history::DrawHistory& history)
{
    std::vector<std::int16_t> numbers;
    const int last = history.DrawCount();
    for (int d = std::max(1, last - 2); d <= last; ++d) {
        const auto& mains = history.Draw(d).MainNumbers;
        numbers.insert(numbers.end(), mains.begin(), mains.end());
    }
    return numbers;
}

CandidatePool CandidatePool::Full()
{
    CandidatePool pool;
    pool.flags_.fill(1);
    return pool;
}

bool CandidatePool::IsAllowed(int number) const
{
    return flags_[Slot(number)] != 0;
}

void CandidatePool::SetAllowed(int number, bool allowed)
{
    flags_[Slot(number)] = allowed ? 1 : 0;
}

int CandidatePool::Size() const
{
    return static_cast<int>(std::count(flags_.begin(), flags_.end(), 1));
}

CandidatePool ReadCandidatePool(const PoolBoxes& boxes)
{
    CandidatePool pool;
    for (int n = LowestNumber; n <= HighestNumber; ++n)
        pool.SetAllowed(n, boxes.IsChecked(n));
    return pool;
}

} // namespace predict
