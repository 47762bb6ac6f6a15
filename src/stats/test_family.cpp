/*
 * Keeps a list of named tests in the order they were first expected or recorded, each with an
 * optional p-value, and Holm-adjusts them together on every query. expect reserves a place without
 * a p-value, record fills or appends, and drop removes. Pending tests enter the adjustment as 1.
 * The free functions map analysis figures to family keys. analysisFamily records the counts first,
 * expects the long tests, then records the beliefs, the largest pair and the backtest as each is
 * computed.
 */
#include "stats/test_family.h"

#include <algorithm>
#include <utility>

namespace stats {

void TestFamily::expect(const std::string& key)
{
    // Expecting a key already held keeps its member and any p-value it has, so each key stays a
    // single member.
    if (!holds(key))
        members_.push_back({key, std::nullopt});
}

void TestFamily::record(const std::string& key, double pValue)
{
    const auto member = std::find_if(members_.begin(), members_.end(),
                                     [&key](const Member& m) { return m.key == key; });
    // An unexpected key is appended at the end; recording again overwrites, so there is still one
    // member per key.
    if (member == members_.end())
        members_.push_back({key, pValue});
    else
        member->pValue = pValue;
}

void TestFamily::drop(const std::string& key)
{
    // Removes the key's member; a key not held leaves the family unchanged.
    std::erase_if(members_, [&key](const Member& m) { return m.key == key; });
}

void TestFamily::clear()
{
    members_.clear();
}

int TestFamily::size() const
{
    return static_cast<int>(members_.size());
}

int TestFamily::pending() const
{
    return static_cast<int>(
        std::count_if(members_.begin(), members_.end(), [](const Member& m) { return !m.pValue; }));
}

bool TestFamily::holds(const std::string& key) const
{
    return std::any_of(members_.begin(), members_.end(),
                       [&key](const Member& m) { return m.key == key; });
}

std::vector<double> TestFamily::adjustedAll() const
{
    std::vector<double> raw;
    raw.reserve(members_.size());
    for (const Member& member : members_)
        raw.push_back(member.pValue.value_or(1.0));
    return holmAdjusted(raw);
}

std::optional<double> TestFamily::adjusted(const std::string& key) const
{
    // The whole family is re-adjusted on each call, so anyBeyondChance repeats the adjustment once
    // per member.
    const std::vector<double> all = adjustedAll();
    for (std::size_t i = 0; i < members_.size(); ++i) {
        // A pending key gives nothing, though its 1 still counted in the others' adjustment.
        if (members_[i].key == key && members_[i].pValue)
            return all[i];
    }
    return std::nullopt;
}

bool TestFamily::beyondChance(const std::string& key, double level) const
{
    const std::optional<double> p = adjusted(key);
    return p && *p < level;
}

bool TestFamily::anyBeyondChance(double level) const
{
    for (const Member& member : members_) {
        if (beyondChance(member.key, level))
            return true;
    }
    return false;
}

void recordCountTest(TestFamily& tests, const NumberFigures& figures)
{
    // With no draws the count test is dropped instead of recorded.
    if (figures.drawCount > 0)
        tests.record(family::Counts, figures.uniformity.pValue);
    else
        tests.drop(family::Counts);
}

void recordPairTest(TestFamily& tests, const LargestPairChance& chance)
{
    tests.record(family::LargestPair, chance.pValue);
}

void recordBacktestTest(TestFamily& tests, const FairSpread& spread)
{
    tests.record(family::Backtest, spread.pValue);
}

void recordBeliefTests(TestFamily& tests, const BeliefFigures& figures)
{
    const std::pair<const char*, const FitTest*> beliefs[] = {
        {family::Gaps, &figures.gaps.fit.test},   {family::Repeats, &figures.repeats.test},
        {family::Sums, &figures.sums.test},       {family::OddCounts, &figures.oddCounts.test},
        {family::Bonuses, &figures.bonuses.test},
    };
    for (const auto& [key, test] : beliefs) {
        // An untested belief is removed even when it was expected before.
        if (test->tested)
            tests.record(key, test->pValue);
        else
            tests.drop(key);
    }
}

void expectLongTests(TestFamily& tests, int drawCount)
{
    if (drawCount < 1)
        return;
    tests.expect(family::LargestPair);
    // The backtest needs two draws, the same bound analysisFamily checks before running it.
    if (drawCount >= 2)
        tests.expect(family::Backtest);
    for (const char* key :
         {family::Gaps, family::Repeats, family::Sums, family::OddCounts, family::Bonuses})
        tests.expect(key);
}

TestFamily analysisFamily(const Draws& draws, const AnalysisOptions& options)
{
    TestFamily tests;
    const int drawCount = static_cast<int>(draws.size());
    recordCountTest(tests, numberFigures(draws));
    // Expecting before recording means that if largestPairChance or backtest yields nothing, that
    // key stays pending and still weighs in as 1.
    expectLongTests(tests, drawCount);
    if (drawCount < 1)
        return tests;
    recordBeliefTests(tests, beliefFigures(draws));
    const int largest = pairFigures(draws).largest();
    // Simulated maxima already at hand take precedence over simulating anew with options.pairs.
    if (options.simulatedLargestPairs)
        recordPairTest(tests, largestPairChance(*options.simulatedLargestPairs, largest));
    else if (const auto chance = largestPairChance(drawCount, largest, options.pairs))
        recordPairTest(tests, *chance);
    if (drawCount >= 2) {
        if (const auto result = backtest(draws, options.backtest))
            recordBacktestTest(tests, result->narrowingSpread);
    }
    return tests;
}

} // namespace stats
