// Any bytes as the log of kept runs: every record read is sensible, and writing it again reads
// back as the same line, so a record that survives one reading survives all later ones.

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "formats/proposal_log.h"

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

void checkRecord(const formats::ProposalRecord& record)
{
    require(record.drawNumber > 0, "a run is for a draw");
    for (const formats::ProposalSet& set : record.sets) {
        for (std::size_t i = 0; i < set.size(); ++i) {
            require(game::isLotteryNumber(set[i]), "kept numbers are lottery numbers");
            require(i == 0 || set[i - 1] < set[i], "a kept set ascends");
        }
    }
    const QByteArray line = formats::formatProposal(record);
    require(line.endsWith('\n') && line.count('\n') == 1, "a record is one line");
    const auto again = formats::parseProposal(QByteArrayView(line).chopped(1));
    require(again.has_value(), "a written record reads back");
    require(formats::formatProposal(*again) == line, "a record reads back as it was written");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) // NOLINT
{
    const QByteArrayView text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const formats::ProposalLogContents contents = formats::parseProposalLog(text);
    const qsizetype lines = text.count('\n') + 1;
    require(contents.records.size() + contents.damagedLines.size() <= lines,
            "no line counts twice");
    for (const int line : contents.damagedLines)
        require(line >= 1 && line <= lines, "a damaged line is a line of the file");
    for (const formats::ProposalRecord& record : contents.records)
        checkRecord(record);
    return 0;
}
