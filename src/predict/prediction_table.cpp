/*
 * Stores and reads the prediction rows, turning 1-based row and position numbers into array slots
 * and refusing anything outside with std::out_of_range.
 */
#include "predict/prediction_table.h"

#include <stdexcept>

namespace predict {

namespace {

std::size_t rowSlot(int row)
{
    if (row < 1 || row > game::SetsPerRun)
        throw std::out_of_range("prediction row outside 1..15");
    return static_cast<std::size_t>(row - 1);
}

} // namespace

std::int16_t PredictionTable::at(int row, int position) const
{
    if (position < 1 || position > game::SetSize)
        throw std::out_of_range("prediction position outside 1..5");
    return rows[rowSlot(row)][static_cast<std::size_t>(position - 1)];
}

void storePrediction(PredictionTable& table, int row, const Prediction& numbers)
{
    Prediction work{};
    for (std::int16_t x : numbers) {
        int c = 0;
        for (std::int16_t other : numbers) {
            if (x <= other)
                ++c;
        }
        // For 3, 17, 9, 30, 12: 30 has c = 1 and goes first, and 3 has c = 5 and goes last. Equal
        // numbers would get the same c and share a slot.
        work[static_cast<std::size_t>(c - 1)] = x;
    }
    table.rows[rowSlot(row)] = work;
}

} // namespace predict
