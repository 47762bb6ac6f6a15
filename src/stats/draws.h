#pragma once
// The figures and the backtest work on their own copy of the draws: plain ints, the bonus
// positive, and no limit on the number of draws, so a history of any length can be analysed
// and simulated without the store's 16-bit fields and capacity.

#include <array>
#include <functional>
#include <vector>

#include "game/game.h"

namespace stats {

struct Draw
{
    std::array<int, game::SetSize> mains{};
    int bonus = 0; // 0 when the draw holds none
};

// Oldest first; draw t of the history is draws[t - 1].
using Draws = std::vector<Draw>;

using NumberSet = std::array<int, game::SetSize>;

// The main numbers a draw holds, each once, in field order: a damaged draw may repeat a number or
// hold a value outside 1..31, and the figures count what came out, not the fields.
struct HeldMains
{
    std::array<int, game::SetSize> numbers{};
    int size = 0;

    const int* begin() const { return numbers.data(); }
    const int* end() const { return numbers.data() + size; }
};

inline HeldMains heldMains(const Draw& draw)
{
    HeldMains held;
    for (int n : draw.mains) {
        bool seen = !game::isLotteryNumber(n);
        for (int i = 0; i < held.size && !seen; ++i)
            seen = held.numbers[static_cast<std::size_t>(i)] == n;
        if (!seen)
            held.numbers[static_cast<std::size_t>(held.size++)] = n;
    }
    return held;
}

// Told how far long work has come; returning false cancels it.
using Progress = std::function<bool(int done, int total)>;

} // namespace stats
