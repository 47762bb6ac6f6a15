// Wheels: first the size table over pools of 8, 10, 12, 15 and 18 numbers and every guarantee,
// each wheel built and proved once and timed; then the heaviest builds, proofs and odds under
// Google Benchmark.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <numeric>

#include "wheel/construction.h"
#include "wheel/odds.h"
#include "wheel/proof.h"

namespace {

wheel::Pool firstNumbers(int count)
{
    wheel::Pool pool(static_cast<std::size_t>(count));
    std::iota(pool.begin(), pool.end(), 1);
    return pool;
}

// Processor time rather than wall time: the machine may be busy with other work, and the
// targets are for one core.
double secondsSince(std::clock_t start)
{
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

struct Totals
{
    long long greedy = 0;
    long long built = 0;

    void print(const char* what) const
    {
        std::printf("%-34s greedy %5lld  wheel %5lld  %.1f %% fewer\n", what, greedy, built,
                    100.0 * static_cast<double>(greedy - built) / static_cast<double>(greedy));
    }
};

void printSizeTable()
{
    std::printf("pool  t/m  greedy  wheel  Schönheim  build s  proof s  (processor time)\n");
    Totals all;
    Totals notEverySet; // without 5/5, where every set of the pool is needed
    double slowest = 0.0;
    for (int poolSize : {8, 10, 12, 15, 18}) {
        const auto pool = firstNumbers(poolSize);
        for (const auto guarantee : wheel::guaranteesFor(poolSize)) {
            const auto start = std::clock();
            const auto built = wheel::build(pool, guarantee);
            const double buildSeconds = secondsSince(start);
            const auto proofStart = std::clock();
            const auto proof = wheel::prove(pool, guarantee, built.sets);
            const double proofSeconds = secondsSince(proofStart);
            char bound[16] = "-";
            if (guarantee.matches == guarantee.inPool)
                std::snprintf(bound, sizeof bound, "%lld",
                              static_cast<long long>(built.lowerBound));
            std::printf("%4d  %d/%d  ", poolSize, guarantee.matches, guarantee.inPool);
            if (built.outcome != wheel::Outcome::Built) {
                std::printf("%6s  %5s  %9s  refused: %s\n", "-", "-", bound, built.error.c_str());
                continue;
            }
            const auto sets = static_cast<long long>(built.sets.size());
            std::printf("%6d  %5lld  %9s  %7.3f  %7.4f%s\n", built.greedySets, sets, bound,
                        buildSeconds, proofSeconds, proof.holds() ? "" : "  PROOF FAILED");
            all.greedy += built.greedySets;
            all.built += sets;
            if (guarantee.matches < 5) {
                notEverySet.greedy += built.greedySets;
                notEverySet.built += sets;
            }
            if (sets <= 1000)
                slowest = std::max(slowest, buildSeconds + proofSeconds);
        }
    }
    all.print("total");
    notEverySet.print("total without 5/5");
    std::printf("slowest build and proof of at most 1,000 sets: %.3f s\n\n", slowest);
}

void BM_Build(benchmark::State& state)
{
    const auto pool = firstNumbers(static_cast<int>(state.range(0)));
    const wheel::Guarantee guarantee{static_cast<int>(state.range(1)),
                                     static_cast<int>(state.range(2))};
    std::size_t sets = 0;
    for (auto _ : state)
        sets = wheel::build(pool, guarantee).sets.size();
    state.counters["sets"] = static_cast<double>(sets);
}
BENCHMARK(BM_Build)
    ->ArgNames({"pool", "t", "m"})
    ->Args({18, 4, 4})
    ->Args({18, 4, 5})
    ->Args({18, 3, 3})
    ->Args({18, 2, 5})
    ->Args({15, 4, 4})
    ->Unit(benchmark::kMillisecond);

// The proof of the largest wheels: 18 numbers 4/4 holds some 700 sets; 26 numbers 4/5 some 1,500
// over 65,780 draws, and 31 numbers 3/5 some 200 over 169,911.
void BM_Prove(benchmark::State& state)
{
    const auto pool = firstNumbers(static_cast<int>(state.range(0)));
    const wheel::Guarantee guarantee{static_cast<int>(state.range(1)),
                                     static_cast<int>(state.range(2))};
    const auto built = wheel::build(pool, guarantee);
    for (auto _ : state)
        benchmark::DoNotOptimize(wheel::prove(pool, guarantee, built.sets));
    state.counters["sets"] = static_cast<double>(built.sets.size());
}
BENCHMARK(BM_Prove)
    ->ArgNames({"pool", "t", "m"})
    ->Args({18, 4, 4})
    ->Args({26, 4, 5})
    ->Args({31, 3, 5})
    ->Unit(benchmark::kMillisecond);

void BM_Odds(benchmark::State& state)
{
    const auto pool = firstNumbers(static_cast<int>(state.range(0)));
    const wheel::Guarantee guarantee{static_cast<int>(state.range(1)),
                                     static_cast<int>(state.range(2))};
    const auto built = wheel::build(pool, guarantee);
    for (auto _ : state)
        benchmark::DoNotOptimize(wheel::odds(built.sets));
    state.counters["sets"] = static_cast<double>(built.sets.size());
}
BENCHMARK(BM_Odds)
    ->ArgNames({"pool", "t", "m"})
    ->Args({18, 4, 4})
    ->Args({26, 4, 5})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    printSizeTable();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
