// Wheels: first the size table over every pool of 6 to 31 numbers and every guarantee, each wheel
// built with the shipped designs, proved once and timed, beside the best known size where one is
// known; then the heaviest builds, proofs and odds under Google Benchmark.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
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

struct BestKnown
{
    int sets;
    const char* source;
};

// The smallest wheels known, and where each comes from. t = m: covering numbers C(v,5,t), from
// the La Jolla Covering Repository (D. M. Gordon, ccrwest.org/cover.html) and the classical
// designs behind its entries. t < m: the two-part construction (m = 5 winning numbers in the
// pool put t = 3 in one of two parts; m = 3 put t = 2 in one of two) over those designs. Pools of
// up to 12 numbers are left out: the program's wheels there were measured equal to the best
// known or a proved optimum.
const std::map<std::tuple<int, int, int>, BestKnown>& bestKnown()
{
    static const std::map<std::tuple<int, int, int>, BestKnown> table{
        {{11, 4, 4}, {66, "Steiner system S(4,5,11)"}},
        {{17, 3, 3}, {68, "Steiner system S(3,5,17)"}},
        {{18, 3, 3}, {94, "C(17,5,3) + C(17,4,2), La Jolla"}},
        {{21, 2, 2}, {21, "projective plane PG(2,4)"}},
        {{25, 2, 2}, {30, "affine plane AG(2,5)"}},
        {{21, 4, 4}, {1247, "La Jolla"}},
        {{23, 4, 4}, {1771, "Steiner system S(4,5,23), from S(5,6,24)"}},
        {{26, 3, 3}, {260, "Steiner system S(3,5,26)"}},
        {{31, 3, 3}, {504, "La Jolla"}},
        {{18, 3, 5}, {24, "two parts, 3/3 designs"}},
        {{20, 3, 5}, {32, "two parts, 3/3 designs"}},
        {{25, 3, 5}, {63, "two parts, 3/3 designs"}},
        {{31, 3, 5}, {111, "two parts, 3/3 designs"}},
        {{31, 2, 3}, {27, "two parts: PG(2,4) and C(10,5,2) = 6"}},
    };
    return table;
}

const char* methodName(const wheel::Wheel& built)
{
    switch (built.method) {
    case wheel::Method::KnownDesign:
        return "design";
    case wheel::Method::Parts:
        return "parts";
    case wheel::Method::Search:
        break;
    }
    return "search";
}

void printSizeTable()
{
    const auto designs = wheel::Catalogue::read(wheel::shippedDesignText());
    for (const auto& problem : designs.problems())
        std::printf("design refused: %s\n", problem.c_str());
    std::printf("pool  t/m  wheel  how     alone  best known  lower bound  build s  proof s  "
                "(processor time; alone: the search without designs)\n");
    int larger = 0;
    int compared = 0;
    int atBest = 0;
    double slowest = 0.0;
    for (int poolSize = wheel::MinPoolSize; poolSize <= wheel::MaxPoolSize; ++poolSize) {
        const auto pool = firstNumbers(poolSize);
        for (const auto guarantee : wheel::guaranteesFor(poolSize)) {
            if (wheel::lowerBound(poolSize, guarantee) > wheel::MaxSets)
                continue;
            const auto start = std::clock();
            const auto built = wheel::build(pool, guarantee, {&designs, wheel::DefaultSeed, 1});
            const double buildSeconds = secondsSince(start);
            std::printf("%4d  %d/%d  ", poolSize, guarantee.matches, guarantee.inPool);
            if (built.outcome != wheel::Outcome::Built) {
                std::printf("refused: %s\n", built.error.c_str());
                continue;
            }
            const auto proofStart = std::clock();
            const auto proof = wheel::prove(pool, guarantee, built.sets);
            const double proofSeconds = secondsSince(proofStart);
            const auto sets = static_cast<int>(built.sets.size());
            const auto alone = wheel::build(pool, guarantee);
            const auto aloneSets = static_cast<int>(alone.sets.size());
            const bool aloneBuilt = alone.outcome == wheel::Outcome::Built;
            larger += aloneBuilt && sets > aloneSets ? 1 : 0;
            char best[64] = "-";
            const auto known = bestKnown().find({poolSize, guarantee.matches, guarantee.inPool});
            if (known != bestKnown().end()) {
                ++compared;
                atBest += sets <= known->second.sets ? 1 : 0;
                std::snprintf(best, sizeof best, "%d%s", known->second.sets,
                              sets > known->second.sets ? " (over)" : "");
            }
            std::printf(
                "%5d  %-6s  %5d%s  %10s  %11lld  %7.3f  %7.4f%s%s%s\n", sets, methodName(built),
                aloneBuilt ? aloneSets : 0, aloneBuilt && sets > aloneSets ? "!" : " ", best,
                static_cast<long long>(built.lowerBound), buildSeconds, proofSeconds,
                proof.holds() ? "" : "  PROOF FAILED", known != bestKnown().end() ? "  " : "",
                known != bestKnown().end() ? known->second.source : "");
            if (sets <= 1000)
                slowest = std::max(slowest, buildSeconds + proofSeconds);
        }
    }
    std::printf("at or under the best known size: %d of %d rows with one\n", atBest, compared);
    std::printf("larger than the search alone (marked !): %d rows\n", larger);
    std::printf("slowest build and proof of at most 1,000 sets: %.3f s\n\n", slowest);
}

void BM_Build(benchmark::State& state)
{
    const auto pool = firstNumbers(static_cast<int>(state.range(0)));
    const wheel::Guarantee guarantee{static_cast<int>(state.range(1)),
                                     static_cast<int>(state.range(2))};
    const auto designs = wheel::Catalogue::read(wheel::shippedDesignText());
    std::size_t sets = 0;
    for (auto _ : state)
        sets = wheel::build(pool, guarantee, {&designs, wheel::DefaultSeed, 1}).sets.size();
    state.counters["sets"] = static_cast<double>(sets);
}
BENCHMARK(BM_Build)
    ->ArgNames({"pool", "t", "m"})
    ->Args({18, 4, 4})
    ->Args({18, 4, 5})
    ->Args({18, 3, 3})
    ->Args({18, 2, 5})
    ->Args({15, 4, 4})
    ->Args({31, 3, 4})
    ->Args({31, 3, 5})
    ->Unit(benchmark::kMillisecond);

// Reading and proving the shipped designs: the first build in a session pays it.
void BM_ReadDesigns(benchmark::State& state)
{
    const auto text = wheel::shippedDesignText();
    for (auto _ : state)
        benchmark::DoNotOptimize(wheel::Catalogue::read(text));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadDesigns)->Unit(benchmark::kMillisecond);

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
