// The analysis window's figures over a history of 1,400 draws, the size the shipped file will
// grow to: the quick figures the window shows at once, the simulated chance of the largest pair,
// the walk-forward backtest of both methods, the figures on players' beliefs and the model of
// how many other players choose a set.
#include <benchmark/benchmark.h>

#include "stats/backtest.h"
#include "stats/belief_figures.h"
#include "stats/number_figures.h"
#include "stats/pair_figures.h"
#include "stats/popularity.h"
#include "stats/popularity_holdout.h"

#include <numeric>
#include <random>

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

// Fair draws whose 1等 winners favour low numbers, at today's sales; every tier known.
const stats::PaidDraws& paidHistory()
{
    static const stats::PaidDraws paid = [] {
        constexpr double Tickets = 2'600'000.0;
        std::mt19937_64 engine(34);
        stats::PaidDraws result;
        for (const stats::Draw& draw : history()) {
            stats::PaidDraw p;
            p.draw = draw;
            p.sales = static_cast<std::int64_t>(Tickets * 200);
            double factor = 1.0;
            for (int n : draw.mains)
                factor *= n <= 12 ? 1.15 : 0.92;
            for (int t = 0; t < stats::TierCount; ++t) {
                const double uniform = Tickets * stats::tierChance(stats::tierAt(t));
                const auto winners = std::poisson_distribution<std::int64_t>(
                    t == 0 ? uniform * factor : uniform)(engine);
                p.winners[static_cast<std::size_t>(t)] = winners;
                if (winners > 0)
                    p.prizes[static_cast<std::size_t>(t)] = 10'000'000 / (t + 1) / winners + 100;
            }
            result.push_back(p);
        }
        return result;
    }();
    return paid;
}

const stats::PopularityModel& popularity()
{
    static const stats::PopularityModel model = stats::fitPopularity(paidHistory());
    return model;
}

// The popularity model on 1,400 draws, once per history change. Target: well under 1 s.
void BM_PopularityFit(benchmark::State& state)
{
    for (auto _ : state) {
        auto model = stats::fitPopularity(paidHistory());
        benchmark::DoNotOptimize(model);
    }
}
BENCHMARK(BM_PopularityFit)->Unit(benchmark::kMillisecond);

// 人気度 of one set, as every window shows it. Target: under 1 µs.
void BM_PopularityOfASet(benchmark::State& state)
{
    stats::NumberSet set{3, 9, 14, 22, 30};
    int turn = 0;
    for (auto _ : state) {
        set[0] = 1 + (turn++ & 7);
        benchmark::DoNotOptimize(popularity().crowding(set));
    }
}
BENCHMARK(BM_PopularityOfASet)->Unit(benchmark::kNanosecond);

// 気まぐれモード's 15 sets from the least popular fifth, with every number in the pool, the
// largest pool. Target: under 50 ms.
void BM_LeastPopularSets(benchmark::State& state)
{
    std::vector<int> pool(game::NumberCount);
    std::iota(pool.begin(), pool.end(), game::LowestNumber);
    std::uint64_t seed = 0;
    for (auto _ : state) {
        auto sets = stats::leastPopularSets(popularity(), pool, game::SetsPerRun, ++seed);
        benchmark::DoNotOptimize(sets);
    }
}
BENCHMARK(BM_LeastPopularSets)->Unit(benchmark::kMillisecond);

// The out-of-sample test the 人気 tab shows: two fits, 1,400 draws judged, 2,000 resamples.
void BM_PopularityHoldout(benchmark::State& state)
{
    for (auto _ : state) {
        auto holdout = stats::popularityHoldout(paidHistory());
        benchmark::DoNotOptimize(holdout);
    }
}
BENCHMARK(BM_PopularityHoldout)->Unit(benchmark::kMillisecond);

} // namespace
