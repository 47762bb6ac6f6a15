#pragma once
// Every "not chance" claim the analysis makes, read as one family. A player reads the whole
// window, not one test: corrected together (Holm), the tests give a fair history any such claim
// anywhere at most at the significance level, however many of them there are. A page added later
// brings its tests into the same family.

#include <optional>
#include <string>
#include <vector>

#include "stats/backtest.h"
#include "stats/belief_figures.h"
#include "stats/number_figures.h"
#include "stats/pair_figures.h"
#include "stats/verdicts.h"

namespace stats {

class TestFamily
{
public:
    // A test that will be made. Until its p-value arrives it counts as 1, which can only raise
    // the others' adjusted p-values: no claim is shown that the whole family would not make.
    void expect(const std::string& key);
    // Adds the test when it was not expected.
    void record(const std::string& key, double pValue);
    // A test not made after all, as when the history is too short for it.
    void drop(const std::string& key);
    void clear();

    int size() const;    // every test expected or recorded
    int pending() const; // expected, p-value not yet known
    bool holds(const std::string& key) const;
    // Holm-adjusted over the whole family; empty for a test not recorded.
    std::optional<double> adjusted(const std::string& key) const;
    bool beyondChance(const std::string& key, double level = SignificanceLevel) const;
    bool anyBeyondChance(double level = SignificanceLevel) const;

private:
    struct Member
    {
        std::string key;
        std::optional<double> pValue;
    };
    std::vector<double> adjustedAll() const;

    std::vector<Member> members_;
};

// The keys of the tests the analysis window makes itself.
namespace family {
inline constexpr const char* Counts = "counts";
inline constexpr const char* LargestPair = "largestPair";
inline constexpr const char* Backtest = "backtest";
inline constexpr const char* Gaps = "gaps";
inline constexpr const char* Repeats = "repeats";
inline constexpr const char* Sums = "sums";
inline constexpr const char* OddCounts = "oddCounts";
inline constexpr const char* Bonuses = "bonuses";
// The 人気 page's out-of-sample test: does the fitted popularity predict the 1等 winners?
inline constexpr const char* Popularity = "popularity";
} // namespace family

// Which figures are tested, and with which p-value: the window records them as its jobs end, the
// tests all at once. The latest draws' counts are a description only: they are looked at anew
// every week, and a verdict on them would be a fresh chance of a false alarm each time.
void recordCountTest(TestFamily& tests, const NumberFigures& figures);
void recordPairTest(TestFamily& tests, const LargestPairChance& chance);
void recordBacktestTest(TestFamily& tests, const FairSpread& spread);
// A belief too short to test leaves the family.
void recordBeliefTests(TestFamily& tests, const BeliefFigures& figures);
// The tests whose figures take long, expected before they run, for a history of `drawCount`.
void expectLongTests(TestFamily& tests, int drawCount);

struct AnalysisOptions
{
    SimulationOptions pairs;
    WalkOptions backtest;
    // simulateLargestPairs for the history's length and `pairs`, when already at hand.
    const std::vector<int>* simulatedLargestPairs = nullptr;
};

// Every test the analysis window makes of `draws`, run one after the other.
TestFamily analysisFamily(const Draws& draws, const AnalysisOptions& options = {});

} // namespace stats
