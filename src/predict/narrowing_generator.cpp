#include "predict/narrowing_generator.h"

#include <algorithm>
#include <stdexcept>

namespace predict {

namespace {

std::size_t index(int number)
{
    return static_cast<std::size_t>(number);
}

// A companion is usable when it is a pool number not yet in the prediction; a malformed history
// can list the lead among its own companions, or a value that names no number.
bool usable(int number, const CandidatePool& pool, const Prediction& taken, int count)
{
    return game::isLotteryNumber(number) && pool.isAllowed(number) &&
           std::find(taken.begin(), taken.begin() + count, number) == taken.begin() + count;
}

} // namespace

FrequencyCounts countFrequencies(const history::DrawHistory& history)
{
    FrequencyCounts counts{};
    const int first = std::max<int>(1, history.analysisWindowStart());
    for (int field = 0; field < game::SetSize; ++field) {
        for (int d = first; d <= history.drawCount(); ++d) {
            const int n = history.draw(d).mainNumbers[static_cast<std::size_t>(field)];
            if (game::isLotteryNumber(n))
                ++counts[index(n)];
        }
    }
    return counts;
}

NumberList rankNumbers(const FrequencyCounts& counts)
{
    const auto [min, max] = std::minmax_element(counts.begin() + 1, counts.end());
    NumberList ranked{};
    std::size_t slot = 1;
    for (int v = *max; v >= *min; --v) {
        for (int n = game::LowestNumber; n <= game::HighestNumber; ++n) {
            if (counts[index(n)] == v)
                ranked[slot++] = static_cast<std::int16_t>(n);
        }
    }
    return ranked;
}

NumberList filterLeads(const NumberList& ranked, const CandidatePool& pool)
{
    NumberList leads{};
    for (std::size_t i = 1; i < leads.size(); ++i)
        leads[i] = pool.isAllowed(ranked[i]) ? ranked[i] : std::int16_t{0};
    return leads;
}

void packLeads(NumberList& leads)
{
    // Kept as established: the inner pass neither stops at the first empty slot nor skips
    // slot i, which is what turns the leading run.
    for (std::size_t i = 1; i < leads.size(); ++i) {
        if (leads[i] == 0)
            continue;
        for (std::size_t k = 1; k < leads.size(); ++k) {
            if (leads[k] == 0) {
                leads[k] = leads[i];
                leads[i] = 0;
            }
        }
    }
}

Prediction buildPrediction(int lead, const history::CompanionTable& companions,
                           const CandidatePool& pool)
{
    if (!game::isLotteryNumber(lead) || !pool.isAllowed(lead))
        throw std::invalid_argument("the lead is not a pool number");
    Prediction numbers{};
    numbers[0] = static_cast<std::int16_t>(lead);
    int count = 1;
    for (int r = 1; r <= game::HighestNumber && count < game::SetSize; ++r) {
        const int companion = companions.at(lead, r);
        if (companion == 0)
            break; // the list has run out
        if (usable(companion, pool, numbers, count))
            numbers[static_cast<std::size_t>(count++)] = static_cast<std::int16_t>(companion);
    }
    // In sound data the numbers left are those never drawn with the lead: count 0, and equal
    // counts go smaller first.
    for (int n = game::LowestNumber; n <= game::HighestNumber && count < game::SetSize; ++n) {
        if (usable(n, pool, numbers, count))
            numbers[static_cast<std::size_t>(count++)] = static_cast<std::int16_t>(n);
    }
    if (count < game::SetSize)
        throw std::invalid_argument("the pool holds fewer than five numbers");
    return numbers;
}

PredictionTable narrowingPredictions(const history::DrawHistory& history, const CandidatePool& pool,
                                     const history::CompanionTable& companions)
{
    NumberList leads = filterLeads(rankNumbers(countFrequencies(history)), pool);
    packLeads(leads);
    PredictionTable table;
    for (int i = 1; i <= game::SetsPerRun; ++i)
        storePrediction(table, i, buildPrediction(leads[index(i)], companions, pool));
    return table;
}

} // namespace predict
