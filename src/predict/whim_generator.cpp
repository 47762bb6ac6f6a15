#include "whim_generator.h"

#include <algorithm>
#include <stdexcept>

namespace predict {

namespace {

int DrawNumber(const CandidatePool& pool, RandomSource& random, const Prediction& taken, int j)
{
    for (;;) {
        random.Reseed();
        const int n = MapToNumber(random.Next());
        if (!pool.IsAllowed(n))
            continue;
        if (std::find(taken.begin(), taken.begin() + j, n) == taken.begin() + j)
            return n;
    }
}

} // namespace

void WhimGenerator(const CandidatePool& pool, RandomSource& random, PredictionTable& table)
{
    if (pool.Size() < PredictionWidth)
        throw std::invalid_argument("the pool holds fewer than five numbers");
    for (int p = 1; p <= PredictionCount; ++p) {
        Prediction numbers{};
        for (int j = 0; j < PredictionWidth; ++j)
            numbers[static_cast<std::size_t>(j)] =
                static_cast<std::int16_t>(DrawNumber(pool, random, numbers, j));
        StorePrediction(table, p, numbers);
    }
}

} // namespace predict
