// The analysis window's figures over a history of 1,400 draws, the size the shipped file will
// grow to: the quick figures the window shows at once, the simulated chance of the largest pair,
// the walk-forward backtest of both methods and the figures on players' beliefs.
#include <benchmark/benchmark.h>

#include "stats/backtest.h"
#include "stats/belief_figures.h"
#include "stats/number_figures.h"
#include "stats/pair_figures.h"

namespace {

constexpr int DrawCount = 1400;

const stats::Draws& history()
{
    static const stats::Draws draws = stats::fairDraws(DrawCount, 1400);
    return draws;
}

// Everything but the simulation and the backtest. Target: under 5 ms.
void BM_QuickFigures(benchmark::State& state)
{
    for (auto _ : state) {
        auto numbers = stats::numberFigures(history());
        auto pairs = stats::pairFigures(history());
        benchmark::DoNotOptimize(numbers);
        benchmark::DoNotOptimize(pairs);
    }
}
BENCHMARK(BM_QuickFigures)->Unit(benchmark::kMicrosecond);

// Waits, repeats, sums, odd numbers and bonuses with their exact chances and tests. Target: under
// 50 ms.
void BM_BeliefFigures(benchmark::State& state)
{
    for (auto _ : state) {
        auto beliefs = stats::beliefFigures(history());
        benchmark::DoNotOptimize(beliefs);
    }
}
BENCHMARK(BM_BeliefFigures)->Unit(benchmark::kMicrosecond);

// 2,000 simulated histories on one thread. Target: under 1 s.
void BM_LargestPairSimulation(benchmark::State& state)
{
    const int largest = stats::pairFigures(history()).largest();
    for (auto _ : state) {
        auto chance = stats::largestPairChance(DrawCount, largest);
        benchmark::DoNotOptimize(chance);
    }
}
BENCHMARK(BM_LargestPairSimulation)->Unit(benchmark::kMillisecond);

// Both methods over draws 2..1,400, scoring included, then data narrowing's own sets met by
// 10,000 runs of fair draws. Target: under 1 s.
void BM_Backtest(benchmark::State& state)
{
    for (auto _ : state) {
        auto result = stats::backtest(history());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_Backtest)->Unit(benchmark::kMillisecond);

// Every figure the window shows, one after the other on one thread; the window runs the
// simulation, the backtest and the beliefs on worker threads. Target: under 2 s.
void BM_EveryFigureOnOneThread(benchmark::State& state)
{
    for (auto _ : state) {
        auto numbers = stats::numberFigures(history());
        auto pairs = stats::pairFigures(history());
        auto chance = stats::largestPairChance(DrawCount, pairs.largest());
        auto result = stats::backtest(history());
        auto beliefs = stats::beliefFigures(history());
        benchmark::DoNotOptimize(numbers);
        benchmark::DoNotOptimize(beliefs);
        benchmark::DoNotOptimize(chance);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_EveryFigureOnOneThread)->Unit(benchmark::kMillisecond);

} // namespace
