// Start-up cost of the history core: reading the 300-draw sample and building the companion table.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "history/companion_table.h"
#include "history/draw_history.h"

namespace {

void BM_LoadSampleFile(benchmark::State& state)
{
    for (auto _ : state) {
        history::DrawHistory draws;
        auto error = history::LoadDrawHistory(YOMIKAZU_SAMPLE, draws);
        if (error || draws.DrawCount() != history::DrawHistory::Capacity)
            state.SkipWithError("the sample history did not load");
        benchmark::DoNotOptimize(draws);
    }
}
BENCHMARK(BM_LoadSampleFile);

// The same without the file system: the item reader and the store alone.
void BM_ParseSampleText(benchmark::State& state)
{
    std::ifstream in(YOMIKAZU_SAMPLE, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (auto _ : state) {
        history::DrawHistory draws;
        auto error = history::ParseDrawHistory(text, "MVMLDB.MVD", draws);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(draws);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseSampleText);

void BM_BuildCompanionTable(benchmark::State& state)
{
    history::DrawHistory draws;
    if (history::LoadDrawHistory(YOMIKAZU_SAMPLE, draws)) {
        state.SkipWithError("the sample history did not load");
        return;
    }
    for (auto _ : state) {
        auto table = history::BuildCompanionTable(draws);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_BuildCompanionTable);

} // namespace
