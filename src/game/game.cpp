/*
 * Checks numbers read for a draw or a set and reports the first fault, place by place. Both
 * checkNumbers overloads call check, which receives a null bonus pointer when there is no bonus.
 * The mains are checked in order, each for readability, then range, then repetition of an earlier
 * main. The bonus is checked last, against all the mains.
 */
#include "game/game.h"

namespace game {

namespace {

// Readability comes before range, so an unreadable place never reports a value.
std::optional<NumberProblem> numberFault(ReadNumber number, int place)
{
    if (!number)
        return NumberProblem{NumberFault::Unreadable, place, 0, 0};
    if (!isLotteryNumber(*number))
        return NumberProblem{NumberFault::OutOfRange, place, *number, 0};
    return std::nullopt;
}

// The first of `mains[0..before)` that is `value`.
std::optional<int> placeOf(std::span<const ReadNumber> mains, int value, std::size_t before)
{
    // Only places before `before` are searched, so a repeat is reported at its later place.
    for (std::size_t i = 0; i < before; ++i) {
        if (mains[i] == value)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<NumberProblem> check(std::span<const ReadNumber> mains, const ReadNumber* bonus)
{
    for (std::size_t i = 0; i < mains.size(); ++i) {
        const int place = static_cast<int>(i);
        if (auto problem = numberFault(mains[i], place))
            return problem;
        // The dereference is sound because numberFault has passed. For [3,8,3] this gives Repeated
        // at place 2 with samePlace 0.
        if (const auto same = placeOf(mains, *mains[i], i))
            return NumberProblem{NumberFault::Repeated, place, *mains[i], *same};
    }
    if (!bonus)
        return std::nullopt;
    if (auto problem = numberFault(*bonus, BonusPlace))
        return problem;
    // Passing mains.size() searches every main.
    if (const auto same = placeOf(mains, **bonus, mains.size()))
        return NumberProblem{NumberFault::BonusAmongMains, BonusPlace, **bonus, *same};
    return std::nullopt;
}

} // namespace

std::optional<NumberProblem> checkNumbers(std::span<const ReadNumber> mains)
{
    return check(mains, nullptr);
}

std::optional<NumberProblem> checkNumbers(std::span<const ReadNumber> mains, ReadNumber bonus)
{
    return check(mains, &bonus);
}

std::string notLotteryNumberText(std::string_view place, std::string_view text)
{
    return std::string(place) + "「" + std::string(text) + "」は" + std::to_string(LowestNumber) +
           "から" + std::to_string(HighestNumber) + "までの整数ではありません。";
}

} // namespace game
