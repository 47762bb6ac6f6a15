// Start-up cost of the history core over the shipped history of every draw: reading the file and
// building the companion table. Together they must stay well under a millisecond.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "formats/history_file.h"
#include "history/companion_table.h"
#include "history/draw_history.h"

namespace {

void BM_LoadHistoryFile(benchmark::State& state)
{
    for (auto _ : state) {
        history::DrawHistory draws;
        auto error = formats::loadDrawHistory(YOMIKAZU_HISTORY_FILE, draws);
        if (error || draws.isEmpty())
            state.SkipWithError("the shipped history did not load");
        benchmark::DoNotOptimize(draws);
    }
}
BENCHMARK(BM_LoadHistoryFile)->Unit(benchmark::kMicrosecond);

// The same without the file system: the item reader and the store alone.
void BM_ParseHistoryText(benchmark::State& state)
{
    std::ifstream in(YOMIKAZU_HISTORY_FILE, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (auto _ : state) {
        history::DrawHistory draws;
        auto error = history::parseDrawHistory(text, "MVMLDB.MVD", draws);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(draws);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseHistoryText)->Unit(benchmark::kMicrosecond);

void BM_BuildCompanionTable(benchmark::State& state)
{
    history::DrawHistory draws;
    if (formats::loadDrawHistory(YOMIKAZU_HISTORY_FILE, draws)) {
        state.SkipWithError("the shipped history did not load");
        return;
    }
    for (auto _ : state) {
        auto table = history::buildCompanionTable(draws);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_BuildCompanionTable)->Unit(benchmark::kMicrosecond);

// What start-up and every reload after a change pay: target under 1 ms.
void BM_LoadAndBuildCompanionTable(benchmark::State& state)
{
    for (auto _ : state) {
        history::DrawHistory draws;
        if (formats::loadDrawHistory(YOMIKAZU_HISTORY_FILE, draws))
            state.SkipWithError("the shipped history did not load");
        auto table = history::buildCompanionTable(draws);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_LoadAndBuildCompanionTable)->Unit(benchmark::kMicrosecond);

} // namespace
