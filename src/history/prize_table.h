#pragma once
// What each draw really paid: per tier the number of winning tickets (口数) and the prize per
// ticket, and the draw's sales when a source states them. Any figure may be unknown; a tier with
// no winner (該当なし) has no prize. The text of the prize file (parsed and written, not read from
// or saved to disk — that is formats/) lives here too.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/prize_tier.h"

namespace history {

struct TierPrize
{
    std::optional<std::int64_t> winners; // 0: 該当なし
    std::optional<std::int64_t> prize;   // 円 a winning ticket; none when unknown or no winner

    bool operator==(const TierPrize&) const = default;
};

struct DrawPrizes
{
    int draw = 0;
    std::array<TierPrize, stats::TierCount> tiers{}; // 1等..4等 at [0]..[3]
    std::optional<std::int64_t> sales;               // 販売実績額, 円

    bool operator==(const DrawPrizes&) const = default;
    bool knowsAnything() const;
    const TierPrize& tier(stats::Tier t) const
    {
        return tiers[static_cast<std::size_t>(static_cast<int>(t) - 1)];
    }
};

// The draws' prizes, ascending by draw, one row a draw; draws with nothing known have no row.
class PrizeTable
{
public:
    const DrawPrizes* find(int draw) const;
    // Puts `prizes` in the place of the draw's row; a row with nothing known takes it out.
    void set(const DrawPrizes& prizes);
    const std::vector<DrawPrizes>& rows() const { return rows_; }
    bool isEmpty() const { return rows_.empty(); }
    void clear() { rows_.clear(); }

    bool operator==(const PrizeTable&) const = default;

private:
    std::vector<DrawPrizes> rows_;
};

// Per tier, the mean prize of a winning ticket over the draws whose prize is known, each draw
// counted once (a draw chosen at random, as a ticket's draw is), and how many draws that took.
struct PrizeAverage
{
    double yen = 0.0;
    int draws = 0; // 0: no draw known, the mean means nothing
};
std::array<PrizeAverage, stats::TierCount> averagePrizes(const PrizeTable& table);

// Sane bounds for a figure: no draw has had a billion winning tickets or paid a ticket more than
// ten billion 円; beyond them a figure is a typing slip.
inline constexpr std::int64_t MostWinners = 999'999'999;
inline constexpr std::int64_t MostYen = 9'999'999'999'999;

// A prize file of 1,400 draws is about 100 KiB; this leaves room for centuries of draws.
inline constexpr std::size_t PrizeFileLimit = 4 * 1024 * 1024;
inline constexpr char PrizeFileName[] = "prizes.csv";
inline constexpr std::string_view PrizeHeader =
    "draw,winners1,prize1,winners2,prize2,winners3,prize3,winners4,prize4,sales";

struct PrizeError
{
    std::string message; // Japanese, naming the file, the line and the item
    int line = 0;        // 1-based, 0 when not tied to a line
};

// Reads prize file text into `into` (cleared first; left empty on error). One pass over the text.
std::optional<PrizeError> parsePrizeTable(std::string_view text, const std::string& fileName,
                                          PrizeTable& into);
// The file's text: the header, then one LF-ended row a draw.
std::string formatPrizeTable(const PrizeTable& table);

// `held` with every figure `read` knows put in its place: what an import brings for a draw.
DrawPrizes withKnown(DrawPrizes held, const DrawPrizes& read);

// Why a typed or imported row cannot stand, in Japanese ("2等の賞金があるのに口数が0です。"), or
// none when it can.
std::optional<std::string> prizeProblem(const DrawPrizes& prizes);

// A draw's prizes as typed or read from a result sheet, each field's text as given (full-width
// digits already made ASCII): digits with or without thousands separators, 口 or 円 after;
// 該当なし (or 0 winners) for a tier nobody won; blank for unknown.
struct TypedPrizes
{
    std::array<std::string, stats::TierCount> winners;
    std::array<std::string, stats::TierCount> prizes;
    std::string sales;
};

struct PrizeEntryError
{
    std::string message; // Japanese, naming the field
    int field = 0;       // 0..3 a tier's winners, 4..7 its prize, 8 the sales
};

std::variant<DrawPrizes, PrizeEntryError> readTypedPrizes(int draw, const TypedPrizes& typed);

// One figure as people write it: "2口", "10,000,000円", "１２３"; none when it is not one.
std::optional<std::int64_t> readWrittenFigure(std::string_view text);
// "該当なし" (or "なし") says the tier had no winner.
bool saysNoWinner(std::string_view text);

} // namespace history
