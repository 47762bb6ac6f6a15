// Adding a draw as the windows do it: write the whole history file (atomic replace with a backup)
// and read it back with the companion table the model rebuilds. Target: under 20 ms.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "formats/history_file.h"
#include "history/companion_table.h"
#include "history/draw_history.h"

namespace {

void BM_AddDrawWriteAndReload(benchmark::State& state)
{
    history::DrawHistory shipped;
    if (formats::loadDrawHistory(YOMIKAZU_HISTORY_FILE, shipped) || shipped.isEmpty()) {
        state.SkipWithError("the shipped history did not load");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MVMLDB.MVD"));
    if (!QFile::copy(QStringLiteral(YOMIKAZU_HISTORY_FILE), path)) {
        state.SkipWithError("cannot copy the history");
        return;
    }
    history::DrawHistory next = shipped;
    next.append(history::DrawRecord{
        static_cast<std::int16_t>(shipped.drawCount() + 1), "380825", {3, 8, 15, 22, 29}, -11});
    const std::string file = QFile::encodeName(path).toStdString();
    for (auto _ : state) {
        if (!formats::saveDrawHistory(path, next))
            state.SkipWithError("the history was not written");
        history::DrawHistory reloaded;
        if (formats::loadDrawHistory(file, reloaded))
            state.SkipWithError("the history did not load back");
        auto companions = history::buildCompanionTable(reloaded);
        benchmark::DoNotOptimize(companions);
    }
}
BENCHMARK(BM_AddDrawWriteAndReload)->Unit(benchmark::kMillisecond);

} // namespace
