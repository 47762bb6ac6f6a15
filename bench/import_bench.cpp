// Files of the largest size the importer reads, shaped to be slow, must reach their message in
// under 2 s: one cell of 16 MiB, 16 MiB of line breaks, and the most rows a file holds, also read
// with a caller following its progress as the import window does.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include <atomic>

#include "formats/result_import.h"

namespace {

constexpr qsizetype Size = static_cast<qsizetype>(formats::ResultFileLimit);

void run(benchmark::State& state, const QByteArray& bytes,
         const formats::ReadProgress& progress = {})
{
    for (auto _ : state) {
        const auto outcome = formats::parseResultFile(bytes, QStringLiteral("big.csv"), progress);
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

// 8 Mi rows of one letter: the most rows a file holds.
QByteArray shortRows()
{
    QByteArray bytes;
    bytes.reserve(Size);
    while (bytes.size() + 2 <= Size)
        bytes += "x\n";
    return bytes;
}

void BM_ShortRows(benchmark::State& state)
{
    run(state, shortRows());
}

// As the import window follows a read: a stop flag read at every row, progress passed on when
// it moves.
void BM_ShortRowsFollowed(benchmark::State& state)
{
    std::atomic<bool> stop{false};
    std::atomic<int> shown{-1};
    run(state, shortRows(), [&](int done, int) {
        if (done != shown.load(std::memory_order_relaxed))
            shown.store(done);
        return !stop.load();
    });
}

// A table whose every row reads as a draw but the last: each row is read in full before the
// message, the most work a table can ask.
void BM_DrawRowsThenFault(benchmark::State& state)
{
    QByteArray bytes = "draw,date,n1,n2,n3,n4,n5,bonus\n";
    bytes.reserve(Size);
    const QByteArray row = "1401,2026-08-25,1,2,16,30,31,7\n";
    while (bytes.size() + row.size() + 2 <= Size)
        bytes += row;
    run(state, bytes + "x\n");
}

} // namespace

BENCHMARK(BM_OneCell)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OneCellAfterHeader)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LineBreaks)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LineBreaksAfterHeader)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ShortRows)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ShortRowsFollowed)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DrawRowsThenFault)->Unit(benchmark::kMillisecond)->Iterations(2);
