#pragma once
// Data-narrowing mode: leads from a frequency ranking of the analysis window, the rest of each
// prediction from the lead's most frequent companions over the whole history.

#include <array>
#include <cstdint>

#include "history/companion_table.h"
#include "history/draw_history.h"
#include "predict/candidate_pool.h"
#include "predict/prediction_table.h"

namespace predict {

// Indexed 1..31; [0] is unused and stays 0. Wider than 16 bits: over a full history of 9,999
// draws a number repeated in all five main fields would count 49,995.
using FrequencyCounts = std::array<int, game::HighestNumber + 1>;
// Slots 1..31; [0] is unused; 0 marks an empty slot.
using NumberList = std::array<std::int16_t, game::HighestNumber + 1>;

// How often each number came out as a main number in draws AnalysisWindowStart..DrawCount
// (a start below 1 counts from draw 1). A main number outside 1..31 is not counted.
FrequencyCounts countFrequencies(const history::DrawHistory& history);
// All 31 numbers, most frequent first, equal counts in ascending order.
NumberList rankNumbers(const FrequencyCounts& counts);

// The ranked numbers with those outside the pool replaced by 0.
NumberList filterLeads(const NumberList& ranked, const CandidatePool& pool);
// Moves the pool numbers to the front with the established double loop, which turns the run of
// numbers before the first empty slot by one place.
void packLeads(NumberList& leads);

// The lead and the first four of its companions that are in the pool and not yet taken. When the
// companion list runs out, the pool numbers not yet taken follow in ascending order. Throws
// std::invalid_argument when the lead is not a pool number or the pool cannot give five.
Prediction buildPrediction(int lead, const history::CompanionTable& companions,
                           const CandidatePool& pool);

// The 15 predictions: leads 1..15 from the ranking of the analysis window, each completed by its
// companions. Throws std::invalid_argument when the pool holds fewer than five numbers.
PredictionTable narrowingPredictions(const history::DrawHistory& history, const CandidatePool& pool,
                                     const history::CompanionTable& companions);

} // namespace predict
