// Reading the prize file at start-up: 1,400 draws, every figure known. Target: under 5 ms.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "formats/prize_file.h"
#include "history/prize_table.h"

namespace {

void BM_LoadPrizeFile(benchmark::State& state)
{
    history::PrizeTable table;
    for (int draw = 1; draw <= 1400; ++draw) {
        history::DrawPrizes row;
        row.draw = draw;
        // Four tiers, each a pair of figures varied by draw; for draw 1 the first tier is {13,
        // 8,001,000}.
        row.tiers = {{{12 + draw % 30, 8'000'000 + draw * 1'000},
                      {60 + draw % 50, 150'000 + draw * 10},
                      {2'000 + draw, 10'000 + draw},
                      {60'000 + draw * 3, 1'000 + draw % 300}}};
        // Only every third draw carries sales, so the file holds rows both with and without the
        // figure.
        row.sales = draw % 3 == 0 ? std::optional<std::int64_t>(200'000'000 + draw) : std::nullopt;
        table.set(row);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prizes.csv"));
    QFile file(path);
    const std::string text = history::formatPrizeTable(table);
    // A short write counts as failure, so the timed read never sees a truncated file.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size())) {
        state.SkipWithError("cannot write the prize file");
        return;
    }
    // Closed before the loop so every byte is on disk before the first load.
    file.close();
    for (auto _ : state) {
        formats::PrizeReading reading = formats::loadPrizeTable(path);
        // Fewer or more than 1,400 rows read back marks the run as failed.
        if (reading.table.rows().size() != 1400)
            state.SkipWithError("the prize file did not read back");
        benchmark::DoNotOptimize(reading);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadPrizeFile)->Unit(benchmark::kMillisecond);

} // namespace
