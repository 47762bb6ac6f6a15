#pragma once
// Whim mode: each number drawn at random among the pool numbers not yet in its prediction.

#include "predict/candidate_pool.h"
#include "predict/prediction_table.h"
#include "predict/random_source.h"

namespace predict {

// The 15 predictions. Every trial reseeds, takes one value and maps it; a number outside the pool
// or already in the prediction is rejected and the trial repeats. Throws std::invalid_argument
// when the pool holds fewer than five numbers, where the trials could never end.
PredictionTable whimPredictions(const CandidatePool& pool, RandomSource& random);

} // namespace predict
