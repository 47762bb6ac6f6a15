/*
 * Fills the 15 rows by drawing five numbers for each through repeated trials, then hands each row
 * to storePrediction, which orders it largest first.
 */
#include "predict/whim_generator.h"

#include <algorithm>
#include <stdexcept>

namespace predict {

namespace {

int drawNumber(const CandidatePool& pool, RandomSource& random, const Prediction& taken, int j)
{
    for (;;) {
        random.reseed();
        const int n = mapToNumber(random.next());
        if (!pool.isAllowed(n))
            continue;
        // Only the first j slots are searched, because slots j and later still hold 0 and must not
        // count as taken.
        if (std::find(taken.begin(), taken.begin() + j, n) == taken.begin() + j)
            return n;
    }
}

} // namespace

PredictionTable whimPredictions(const CandidatePool& pool, RandomSource& random)
{
    PredictionTable table;
    // The check comes before any drawing, so a small pool throws without taking any random values.
    if (pool.size() < game::SetSize)
        throw std::invalid_argument("the pool holds fewer than five numbers");
    for (int p = 1; p <= game::SetsPerRun; ++p) {
        Prediction numbers{};
        for (int j = 0; j < game::SetSize; ++j)
            numbers[static_cast<std::size_t>(j)] =
                static_cast<std::int16_t>(drawNumber(pool, random, numbers, j));
        storePrediction(table, p, numbers);
    }
    return table;
}

} // namespace predict
