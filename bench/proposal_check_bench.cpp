// 当せん照合 must open 10,000 kept runs in under 1 s: the log read, every run judged against the
// shipped history, and the window shown with its first paint. Also timed: the largest log the
// window reads (16 MiB) of ordinary runs and of wheels. Offscreen; prints one line per case.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/app_model.h"
#include "formats/history_file.h"
#include "formats/proposal_log.h"
#include "ui/proposals/proposal_check_window.h"

namespace {

constexpr int Repeats = 5;
constexpr int ShippedDraws = 1400;

// Sets that vary from run to run, so the marks fall differently.
formats::ProposalRecord record(int run, int sets, game::Method mode)
{
    formats::ProposalRecord record;
    record.savedAt = QDateTime(QDate(2020, 1, 1), QTime(12, 0)).addSecs(run * 60);
    // Most runs are for draws in the history; a few wait for draws still to come.
    record.drawNumber = 1 + run % (ShippedDraws + 20);
    record.mode = mode;
    record.pool = predict::CandidatePool::full();
    if (mode == game::Method::Wheel)
        record.guarantee = QStringLiteral("3/4");
    for (int i = 0; i < sets; ++i) {
        formats::ProposalSet set{};
        for (int place = 0; place < game::SetSize; ++place)
            set[static_cast<std::size_t>(place)] = 1 + (run + i * 7 + place * 6) % 31;
        std::sort(set.begin(), set.end());
        // Distinct by construction: places are 6 apart modulo 31.
        record.sets.push_back(set);
    }
    return record;
}

// Runs of `sets` sets until there are `runs` of them or the file reaches `bytes`.
QByteArray logText(int runs, qint64 bytes, int sets, game::Method mode)
{
    QByteArray text;
    for (int run = 0; run < runs; ++run) {
        const QByteArray line = formats::formatProposal(record(run, sets, mode));
        if (text.size() + line.size() > bytes)
            break;
        text += line;
    }
    return text;
}

struct Timing
{
    double readMs = 0;     // the log read and parsed
    double shownMs = 0;    // from nothing to the runs' first paint, everything included
    double shownCpuMs = 0; // the same in processor time: the machine may be shared
    int runs = 0;
};

double cpuMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class PaintWatch : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

Timing openOnce(const app::AppModel& model, const QString& log)
{
    Timing timing;
    QElapsedTimer clock;
    clock.start();
    timing.runs = static_cast<int>(formats::readProposalLog(log).contents.records.size());
    timing.readMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;

    clock.restart();
    const double cpuStart = cpuMs();
    ui::ProposalCheckWindow window(model, log);
    window.reloadLog();
    auto* tree = window.findChild<QTreeView*>(QStringLiteral("runsTree"));
    PaintWatch watch;
    tree->viewport()->installEventFilter(&watch);
    window.show();
    while (!watch.painted && clock.elapsed() < 60'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    timing.shownMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    timing.shownCpuMs = cpuMs() - cpuStart;
    window.close();
    return timing;
}

void report(const char* name, const app::AppModel& model, const QString& log)
{
    std::vector<Timing> timings;
    for (int i = 0; i < Repeats; ++i)
        timings.push_back(openOnce(model, log));
    std::sort(timings.begin(), timings.end(),
              [](const Timing& a, const Timing& b) { return a.shownMs < b.shownMs; });
    const Timing& median = timings[timings.size() / 2];
    std::printf("%-26s %6d runs %5.1f MiB  read %6.1f ms  shown %7.1f ms, %7.1f ms CPU "
                "(median of %d; best %.1f, worst %.1f)\n",
                name, median.runs, static_cast<double>(QFileInfo(log).size()) / (1 << 20),
                median.readMs, median.shownMs, median.shownCpuMs, Repeats, timings.front().shownMs,
                timings.back().shownMs);
}

bool write(const QString& file, const QByteArray& text)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    history::DrawHistory draws;
    if (formats::loadDrawHistory(YOMIKAZU_HISTORY_FILE, draws)) {
        std::fprintf(stderr, "cannot read %s\n", YOMIKAZU_HISTORY_FILE);
        return 1;
    }
    app::AppModel model;
    model.setHistory(draws);

    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("proposals.jsonl"));
    const qint64 limit = formats::ProposalLogReadLimit;
    const struct
    {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"10,000 runs of 15 sets",
         logText(10'000, limit, game::SetsPerRun, game::Method::DataNarrowing)},
        {"16 MiB of runs of 15 sets",
         logText(1'000'000, limit, game::SetsPerRun, game::Method::DataNarrowing)},
        {"16 MiB of wheels of 2,000", logText(1'000, limit, 2'000, game::Method::Wheel)},
    };
    // A run count alone times just that many ordinary runs.
    if (argc > 1) {
        const int runs = QString::fromLocal8Bit(argv[1]).toInt();
        if (!write(log, logText(runs, limit, game::SetsPerRun, game::Method::DataNarrowing)))
            return 1;
        report("runs of 15 sets", model, log);
        return 0;
    }
    for (const auto& each : cases) {
        if (!write(log, each.text)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(log));
            return 1;
        }
        report(each.name, model, log);
    }
    return 0;
}
