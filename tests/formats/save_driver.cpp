// Saves the history file again and again, as a user adding and taking back draws would, for the
// kill run (kill_saves.sh), which stops it at chosen and random moments. Draw d always holds the
// same numbers and date, so any draw a file holds can be checked against what it should be.
//   save_driver FILE SAVES   saves SAVES times; prints "saved <draws>" after each
//   save_driver FILE check   checks FILE and its backup; prints "<draws> <backup draws>"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "formats/history_file.h"
#include "history_fixtures.h"

namespace {

using namespace std::chrono;

constexpr int MostDraws = 2000;

const history::DrawHistory& every()
{
    static const history::DrawHistory Every =
        testsupport::weeklyHistory(MostDraws, 2030y / January / 1d);
    return Every;
}

history::DrawHistory firstDraws(int count)
{
    history::DrawHistory draws;
    for (int d = 1; d <= count; ++d)
        draws.append(every().draw(d));
    return draws;
}

// The draws the file holds, when every one is what it should be; none for a missing file.
std::optional<int> checked(const QString& path)
{
    if (!QFileInfo::exists(path))
        return 0;
    history::DrawHistory held;
    if (const auto error = formats::loadDrawHistory(QFile::encodeName(path).toStdString(), held)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), error->message.c_str());
        return std::nullopt;
    }
    for (int d = 1; d <= held.drawCount(); ++d) {
        if (d > MostDraws || !(held.draw(d) == every().draw(d))) {
            std::fprintf(stderr, "%s: draw %d is not as saved\n", qPrintable(path), d);
            return std::nullopt;
        }
    }
    return held.drawCount();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_driver FILE SAVES|check\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const std::optional<int> held = checked(path);
    if (QByteArrayView(argv[2]) == "check") {
        const std::optional<int> backup = checked(formats::historyBackupPath(path));
        if (!held || !backup)
            return 1;
        std::printf("%d %d\n", *held, *backup);
        return 0;
    }
    if (!held)
        return 1;
    int count = *held;
    formats::HistoryStamp stamp = formats::stampHistoryFile(path);
    const int saves = std::atoi(argv[2]);
    for (int i = 0; i < saves; ++i) {
        // Every fifth save takes the latest draw back, as the entry window's 削除 does.
        const bool takeBack = count > 0 && (i % 5 == 4 || count == MostDraws);
        const int next = takeBack ? count - 1 : count + 1;
        const formats::SaveOutcome saved =
            formats::saveDrawHistory(path, firstDraws(next), {stamp, takeBack});
        if (!saved) {
            std::fprintf(stderr, "%s\n", qPrintable(saved.reason));
            return 1;
        }
        stamp = saved.stamp;
        count = next;
        std::printf("saved %d\n", count);
        std::fflush(stdout);
    }
    return 0;
}
