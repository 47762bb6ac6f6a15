// Any bytes as a result file the user imports: the reader, then the merge into a small history.
// Nothing may crash, every message names the file and stays short however long the offending
// cell, and every draw read is a draw the lottery could have held.

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <variant>
#include <vector>

#include "formats/result_import.h"
#include "history/draw_history.h"
#include "history/draw_merge.h"

namespace {

using namespace std::chrono;

const QString FileName = QStringLiteral("/fuzz/results.csv");

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

void checkDraw(const history::DrawResult& draw)
{
    std::set<int> numbers;
    for (std::size_t i = 0; i < draw.mainNumbers.size(); ++i) {
        require(game::isLotteryNumber(draw.mainNumbers[i]), "main numbers are lottery numbers");
        require(i == 0 || draw.mainNumbers[i - 1] < draw.mainNumbers[i], "main numbers ascend");
        numbers.insert(draw.mainNumbers[i]);
    }
    require(game::isLotteryNumber(draw.bonus), "the bonus is a lottery number");
    require(!numbers.contains(draw.bonus), "the bonus is none of the main numbers");
    require(draw.number > 0, "a draw number is positive");
    require(draw.date.ok(), "a draw date is a real day");
}

// Three draws in the shape the shipped history starts with; imports are merged after them.
history::DrawHistory smallHistory()
{
    history::DrawHistory history;
    history.append(history::DrawRecord{1, "110413", {1, 3, 17, 20, 25}, -26});
    history.append(history::DrawRecord{2, "110427", {2, 11, 12, 21, 30}, -28});
    history.append(history::DrawRecord{3, "110511", {1, 8, 10, 24, 30}, -28});
    return history;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) // NOLINT
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const formats::ImportOutcome outcome = formats::parseResultFile(bytes, FileName);
    if (const auto* message = std::get_if<QString>(&outcome)) {
        require(message->contains(QStringLiteral("results.csv")), "a message names the file");
        require(message->size() < 800, "a message stays short");
        return 0;
    }
    const auto& draws = std::get<std::vector<history::ImportedDraw>>(outcome);
    for (const history::ImportedDraw& draw : draws)
        checkDraw(draw.result);

    const auto merged = history::mergeDraws(smallHistory(), draws, 2026y / December / 13d);
    if (const auto* error = std::get_if<history::MergeError>(&merged)) {
        require(error->message.size() < 2000, "a merge message stays short");
        return 0;
    }
    const auto& plan = std::get<history::MergePlan>(merged);
    require(plan.merged.drawCount() == 3 + static_cast<int>(plan.added.size()),
            "the merge appends exactly the draws it adds");
    for (const history::DrawResult& draw : plan.added)
        require(draw.date <= 2026y / December / 13d, "no draw after today lands");
    return 0;
}
