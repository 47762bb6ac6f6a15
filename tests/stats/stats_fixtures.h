#pragma once
// Histories for the figures' tests. The fair ones come from the standard library's shuffle, not
// from the library under test, so a fault in its own simulation cannot hide a fault in a figure.

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

#include "stats/draws.h"

class FairHistories
{
public:
    explicit FairHistories(unsigned seed) : engine_(seed)
    {
        std::iota(deck_.begin(), deck_.end(), 1);
    }

    stats::Draw draw()
    {
        std::shuffle(deck_.begin(), deck_.end(), engine_);
        stats::Draw d;
        std::copy(deck_.begin(), deck_.begin() + 5, d.mains.begin());
        d.bonus = deck_[5];
        return d;
    }

    stats::Draws history(int draws)
    {
        stats::Draws h;
        for (int i = 0; i < draws; ++i)
            h.push_back(draw());
        return h;
    }

    // A draw that holds `number` among its main numbers, the rest fair.
    stats::Draw drawWith(int number)
    {
        stats::Draw d = draw();
        if (std::find(d.mains.begin(), d.mains.end(), number) == d.mains.end()) {
            if (d.bonus == number)
                d.bonus = d.mains[0];
            d.mains[0] = number;
        }
        return d;
    }

    // A draw whose main numbers avoid `number`, the rest fair.
    stats::Draw drawWithout(int number)
    {
        stats::Draw d;
        do {
            d = draw();
        } while (std::find(d.mains.begin(), d.mains.end(), number) != d.mains.end());
        return d;
    }

    bool chance(double p) { return std::bernoulli_distribution(p)(engine_); }

private:
    std::mt19937 engine_;
    std::array<int, 31> deck_{};
};
