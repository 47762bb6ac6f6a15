// One prediction run's engine work in each mode over the 300-draw sample, without the window's
// progress animation.
#include <benchmark/benchmark.h>

#include "history/companion_table.h"
#include "history/draw_history.h"
#include "predict/candidate_pool.h"
#include "predict/narrowing_generator.h"
#include "predict/whim_generator.h"

namespace {

history::DrawHistory LoadSample(benchmark::State& state)
{
    history::DrawHistory draws;
    if (history::LoadDrawHistory(YOMIKAZU_SAMPLE, draws) || draws.IsEmpty())
        state.SkipWithError("the sample history did not load");
    draws.SetAnalysisWindowStart(draws.DrawCount());
    return draws;
}

// The pool "おまかせ設定" gives for the sample, or the smallest pool the rule allows.
predict::CandidatePool SamplePool(const history::DrawHistory& draws, bool smallest)
{
    auto pool = predict::CandidatePool::Full();
    if (smallest) {
        for (int n = 16; n <= 31; ++n)
            pool.SetAllowed(n, false);
        return pool;
    }
    for (std::int16_t n : predict::RecentMainNumbers(draws)) {
        if (n >= 1 && n <= 31)
            pool.SetAllowed(n, false);
    }
    return pool;
}

void BM_WhimRun(benchmark::State& state)
{
    const auto draws = LoadSample(state);
    const auto pool = SamplePool(draws, state.range(0) != 0);
    predict::SteadyTickSource ticks;
    predict::ClockSeededRandom random(ticks, 0);
    predict::PredictionTable table;
    for (auto _ : state) {
        predict::WhimGenerator(pool, random, table);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_WhimRun)->ArgName("smallestPool")->Arg(0)->Arg(1);

void BM_DataNarrowingRun(benchmark::State& state)
{
    const auto draws = LoadSample(state);
    const auto companions = history::BuildCompanionTable(draws);
    const auto pool = SamplePool(draws, state.range(0) != 0);
    predict::PredictionTable table;
    for (auto _ : state) {
        predict::NarrowingGenerator generator;
        generator.RankingPhase(draws);
        generator.SelectionPhase(pool, companions, table);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_DataNarrowingRun)->ArgName("smallestPool")->Arg(0)->Arg(1);

void BM_ReseedAndNext(benchmark::State& state)
{
    predict::SteadyTickSource ticks;
    predict::ClockSeededRandom random(ticks, 0);
    for (auto _ : state) {
        random.Reseed();
        benchmark::DoNotOptimize(random.Next());
    }
}
BENCHMARK(BM_ReseedAndNext);

} // namespace
