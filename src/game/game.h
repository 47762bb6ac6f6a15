#pragma once
// The rules of Mini Loto that every layer speaks: the numbers, how many make a set and a run, the
// ways of proposing sets, and what makes a group of numbers a sound draw or set.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

inline constexpr int LowestNumber = 1;
inline constexpr int HighestNumber = 31;
inline constexpr int NumberCount = HighestNumber - LowestNumber + 1;
// Main numbers in a draw, and numbers in a proposed set.
inline constexpr int SetSize = 5;
// Sets in a run of the two predicting methods; a wheel has as many as its guarantee needs.
inline constexpr int SetsPerRun = 15;
// What one set costs at the counter.
inline constexpr int SetPrice = 200; // 円

enum class Method {
    Whim,
    DataNarrowing,
    Wheel, // sets covering a pool, with a guarantee
};

constexpr bool isLotteryNumber(int value)
{
    return value >= LowestNumber && value <= HighestNumber;
}

// What was read at one place of a draw or a set: a whole number, or none when the text there
// holds no whole number.
using ReadNumber = std::optional<int>;

enum class NumberFault {
    Unreadable,      // no whole number at the place
    OutOfRange,      // not 1 to 31
    Repeated,        // the same as an earlier main number
    BonusAmongMains, // the bonus is one of the main numbers
};

inline constexpr int BonusPlace = -1;

struct NumberProblem
{
    NumberFault fault = NumberFault::Unreadable;
    int place = 0;     // 0-based among the main numbers, or BonusPlace
    int value = 0;     // the number read there; 0 when Unreadable
    int samePlace = 0; // Repeated and BonusAmongMains: the main number it repeats
};

// The first fault, place by place: each main number readable, from 1 to 31 and none of the
// earlier ones; then the bonus readable, from 1 to 31 and none of the main numbers. How many
// numbers there should be is the caller's to say.
std::optional<NumberProblem> checkNumbers(std::span<const ReadNumber> mains);
std::optional<NumberProblem> checkNumbers(std::span<const ReadNumber> mains, ReadNumber bonus);

// 本数字1「40」は1から31までの整数ではありません。 `place` names where the text was read.
std::string notLotteryNumberText(std::string_view place, std::string_view text);

} // namespace game
