// One prediction run's engine work in each mode over the shipped history, without the window's
// progress animation.
#include <benchmark/benchmark.h>

#include "formats/history_file.h"
#include "history/companion_table.h"
#include "history/draw_history.h"
#include "predict/candidate_pool.h"
#include "predict/narrowing_generator.h"
#include "predict/whim_generator.h"

namespace {

// Marks the run skipped when the history fails to load or is empty, yet still returns the draws; a
// benchmark skipped before its loop never enters the timed loop, so an empty history is never
// timed.
history::DrawHistory loadShipped(benchmark::State& state)
{
    history::DrawHistory draws;
    if (formats::loadDrawHistory(YOMIKAZU_HISTORY_FILE, draws) || draws.isEmpty())
        state.SkipWithError("the shipped history did not load");
    draws.setAnalysisWindowStart(draws.drawCount());
    return draws;
}

// The pool "おまかせ設定" gives for the history, or the smallest pool the rule allows.
predict::CandidatePool benchPool(const history::DrawHistory& draws, bool smallest)
{
    auto pool = predict::CandidatePool::full();
    // The smallest pool switches off 16 to 31, leaving 1 to 15 allowed.
    if (smallest) {
        for (int n = 16; n <= 31; ++n)
            pool.setAllowed(n, false);
        return pool;
    }
    // Otherwise every recent main number is switched off; values outside 1 to 31 are passed over
    // rather than handed to setAllowed.
    for (std::int16_t n : predict::recentMainNumbers(draws)) {
        if (n >= 1 && n <= 31)
            pool.setAllowed(n, false);
    }
    return pool;
}

void BM_WhimRun(benchmark::State& state)
{
    const auto draws = loadShipped(state);
    // Arg(0) times the history-derived pool and Arg(1) the smallest one.
    const auto pool = benchPool(draws, state.range(0) != 0);
    predict::SteadyTickSource ticks;
    // Constructed once, outside the loop, so iterations keep drawing from one sequence rather than
    // timing construction.
    predict::ClockSeededRandom random(ticks, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(predict::whimPredictions(pool, random));
}
BENCHMARK(BM_WhimRun)->ArgName("smallestPool")->Arg(0)->Arg(1);

void BM_DataNarrowingRun(benchmark::State& state)
{
    const auto draws = loadShipped(state);
    // The companion table is built before the loop, so only the narrowing itself is timed.
    const auto companions = history::buildCompanionTable(draws);
    const auto pool = benchPool(draws, state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(predict::narrowingPredictions(draws, pool, companions));
}
BENCHMARK(BM_DataNarrowingRun)->ArgName("smallestPool")->Arg(0)->Arg(1);

void BM_ReseedAndNext(benchmark::State& state)
{
    predict::SteadyTickSource ticks;
    predict::ClockSeededRandom random(ticks, 0);
    for (auto _ : state) {
        // Each iteration pays a reseed and one draw together.
        random.reseed();
        benchmark::DoNotOptimize(random.next());
    }
}
BENCHMARK(BM_ReseedAndNext);

} // namespace
