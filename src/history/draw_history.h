#pragma once
// The draw history: every past Mini Loto draw, oldest first, as read from the history file.
// Plain C++ with no Qt and no globals: the start-up sequence owns one DrawHistory and lends it
// out by reference.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"

namespace history {

inline constexpr const char* HistoryFileName = "MVMLDB.MVD";
// Far above any real history (a draw takes about 40 bytes), and small enough to read at once.
inline constexpr std::size_t HistoryFileLimit = 16 * 1024 * 1024;

struct DrawRecord
{
    std::int16_t firstItem = 0; // kept as read; a draw's number is its position in the file
    std::string dateCode;       // Heisei YYMMDD, as read (quotes removed)
    // MainNumbers 1..5 are [0]..[4]. The file's 16-bit items can hold anything, so whatever reads
    // a draw as numbers checks the value first (game::isLotteryNumber).
    std::array<std::int16_t, game::SetSize> mainNumbers{};
    std::int16_t bonus = 0; // the bonus number negated; stored as read

    bool operator==(const DrawRecord&) const = default;
};

class DrawHistory
{
public:
    // Room for the whole history with decades to spare; draw numbers stay within int16.
    static constexpr int Capacity = 9999;

    std::int16_t drawCount() const { return static_cast<std::int16_t>(records_.size()); }
    bool isEmpty() const { return records_.empty(); }
    // Draw i, 1 <= i <= DrawCount().
    const DrawRecord& draw(int i) const { return records_.at(static_cast<std::size_t>(i - 1)); }
    const DrawRecord& latest() const { return records_.back(); }

    std::int16_t analysisWindowStart() const { return analysisWindowStart_; }
    void setAnalysisWindowStart(std::int16_t first) { analysisWindowStart_ = first; }

    // False when the history already holds Capacity draws.
    bool append(DrawRecord record);
    // False when there is no draw to remove.
    bool removeLatest();
    // Puts `record` in draw i's place; false when there is no draw i.
    bool replace(int i, DrawRecord record);
    // Room for `draws` draws (at most Capacity) without regrowth.
    void reserve(int draws);
    void clear();

private:
    std::vector<DrawRecord> records_;
    std::int16_t analysisWindowStart_ = 0;
};

// Why a history file could not be read; message is Japanese, ready to show, and names the file,
// the record, the item and the offending text.
struct LoadError
{
    std::string message;
    int record = 0;   // 1-based, 0 when not tied to a record
    int item = 0;     // 1..8, 0 when not tied to an item
    std::string text; // the offending text, its first 64 characters at most
};

// Reads history text already in memory into `into` (cleared first; left empty on error).
// `fileName` only names the source in messages. Text with no record at all is an empty history.
std::optional<LoadError> parseDrawHistory(std::string_view text, const std::string& fileName,
                                          DrawHistory& into);

} // namespace history
