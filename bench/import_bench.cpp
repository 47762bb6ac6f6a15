// Files of the largest size the importer reads, shaped to be slow, must reach their message in
// under 2 s: one cell of 16 MiB, and 16 MiB of line breaks.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "formats/result_import.h"

namespace {

constexpr qsizetype Size = static_cast<qsizetype>(formats::ResultFileLimit);

void run(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state) {
        const auto outcome = formats::parseResultFile(bytes, QStringLiteral("big.csv"));
        if (!std::holds_alternative<QString>(outcome))
            state.SkipWithError("the file was read as draws");
        benchmark::DoNotOptimize(outcome);
    }
}

void BM_OneCell(benchmark::State& state)
{
    run(state, QByteArray(Size, '7'));
}

// The cell a message quotes, after a header that makes the file a table.
void BM_OneCellAfterHeader(benchmark::State& state)
{
    QByteArray bytes = "draw,date,n1,n2,n3,n4,n5,bonus\n";
    bytes += QByteArray(Size - bytes.size() - 1, '7') + '\n';
    run(state, bytes);
}

void BM_LineBreaks(benchmark::State& state)
{
    run(state, QByteArray(Size, '\n'));
}

void BM_LineBreaksAfterHeader(benchmark::State& state)
{
    QByteArray bytes = "draw,date,n1,n2,n3,n4,n5,bonus\n";
    bytes += QByteArray(Size - bytes.size() - 2, '\n') + "x\n";
    run(state, bytes);
}

} // namespace

BENCHMARK(BM_OneCell)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OneCellAfterHeader)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LineBreaks)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LineBreaksAfterHeader)->Unit(benchmark::kMillisecond)->Iterations(2);
