#pragma once
// Which of the numbers 0 .. n-1 are in a set that changes at every step of a search: adding,
// taking away and reading the i-th member each take constant time; the members come in no
// particular order.

#include <cstddef>
#include <vector>

namespace wheel {

class IndexSet
{
public:
    // Every number of 0 .. n-1 in it.
    explicit IndexSet(int n) : place_(static_cast<std::size_t>(n))
    {
        for (int i = 0; i < n; ++i) {
            place_[static_cast<std::size_t>(i)] = i;
            members_.push_back(i);
        }
    }

    int size() const { return static_cast<int>(members_.size()); }
    bool empty() const { return members_.empty(); }
    int operator[](int i) const { return members_[static_cast<std::size_t>(i)]; }
    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }

    void insert(int number)
    {
        place_[static_cast<std::size_t>(number)] = size();
        members_.push_back(number);
    }
    // The last member takes the place of the one that goes.
    void erase(int number)
    {
        int& place = place_[static_cast<std::size_t>(number)];
        const int last = members_.back();
        members_[static_cast<std::size_t>(place)] = last;
        place_[static_cast<std::size_t>(last)] = place;
        members_.pop_back();
        place = -1;
    }

private:
    std::vector<int> members_;
    std::vector<int> place_; // by number: its index in members_, or -1
};

} // namespace wheel
