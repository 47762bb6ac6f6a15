#pragma once
// What the figures say, as the analysis states it: whether a difference from chance is clear, and
// which way it goes. Every judgement is made at the one significance level, so they agree; each
// reads one test alone, and the window reads them together (TestFamily).

#include <vector>

#include "stats/backtest.h"
#include "stats/belief_figures.h"
#include "stats/number_figures.h"
#include "stats/pair_figures.h"

namespace stats {

// A p-value below this is a clear difference from chance.
inline constexpr double SignificanceLevel = 0.05;

// The counts spread wider than chance gives.
bool beyondChance(const Uniformity& uniformity, double level = SignificanceLevel);
// The most frequent pair came out more often than chance gives.
bool beyondChance(const LargestPairChance& chance, double level = SignificanceLevel);

// A belief's histogram differs from its exact expectation by more than chance gives. Never when
// the history was too short to test.
bool beyondChance(const FitTest& test, double level = SignificanceLevel);

enum class Verdict { AsChance, Better, Worse };
// The backtest's one claim: data narrowing's wins of 4等 or better against fair draws met by its
// own sets, read at `pValue` (the spread's own, or adjusted with the tests read beside it). Better
// or Worse only when the difference is clear at `level` and goes that way. Whim gets no verdict:
// its sets are random by construction, so its wins are chance's whatever they come to.
Verdict verdict(const FairSpread& spread, double pValue, double level = SignificanceLevel);

// Holm's step-down adjustment, in the order given: a family of p-values read against one level
// then wrongly finds a difference in at most that share of fair histories.
std::vector<double> holmAdjusted(const std::vector<double>& pValues);

// Where a number's count lies against the band chance gives; the band's edges belong inside.
enum class BandSide { Below, Inside, Above };
BandSide sideOf(int count, const ChanceBand& band);

} // namespace stats
