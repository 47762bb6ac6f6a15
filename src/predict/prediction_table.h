#pragma once
// The 15 predictions of the latest run, each row largest number first.

#include <array>
#include <cstdint>

#include "game/game.h"

namespace predict {

using Prediction = std::array<std::int16_t, game::SetSize>;

// Zeros until the first run; rows are never cleared, only overwritten.
struct PredictionTable
{
    std::array<Prediction, game::SetsPerRun> rows{};
    // row 1..15, position 1..5 (1 = largest); throws std::out_of_range outside.
    std::int16_t at(int row, int position) const;
};

// Writes five different numbers, in any order, into row 1..15 largest first. Each number goes
// to the slot given by how many of the five are at least as large as it.
void storePrediction(PredictionTable& table, int row, const Prediction& numbers);

} // namespace predict
