/*
 * Turns a draw typed as text into a checked DrawResult and converts between DrawResult and the
 * stored DrawRecord. checkTypedDraw, for a new draw, checks in order the capacity, that the date
 * has a code, that it follows the latest draw and is not in the future, and then the numbers.
 * checkCorrectedDraw, for an existing draw, checks the date against both neighbours instead. Each
 * check returns the first EntryError, whose field and Japanese message point at what to fix.
 */
#include "history/draw_entry.h"

#include <algorithm>
#include <cstdio>

#include "history/draw_calendar.h"

namespace history {

namespace {

using namespace std::chrono;

// The whole number a field's text holds; blanks around it are allowed.
game::ReadNumber wholeNumber(std::string_view text)
{
    // Only spaces and tabs are stripped.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // Up to four characters, so "0031" reads as 31 while "00031" is refused.
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        // Signs, decimal points and any non-ASCII digit make the text unreadable.
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

DrawField mainField(int index)
{
    // Assumes MainNumber1 to MainNumber5 are consecutive enum values.
    return static_cast<DrawField>(static_cast<int>(DrawField::MainNumber1) + index);
}

EntryError numberError(DrawField field, const std::string& text)
{
    // Blank text is reported as not entered; any other text is quoted in the range message.
    const bool blank = text.find_first_not_of(" \t") == std::string::npos;
    if (blank)
        return {field, fieldName(field) + "が入力されていません。"};
    return {field, game::notLotteryNumberText(fieldName(field), text)};
}

EntryError numbersError(const game::NumberProblem& problem, const TypedDraw& typed)
{
    const bool bonus = problem.place == game::BonusPlace;
    const DrawField field = bonus ? DrawField::Bonus : mainField(problem.place);
    const std::string& text =
        bonus ? typed.bonus : typed.mainNumbers[static_cast<std::size_t>(problem.place)];
    // Built for every fault, but used only for Repeated and BonusAmongMains.
    const std::string same = " は" + fieldName(mainField(problem.samePlace)) + "と同じです。";
    switch (problem.fault) {
    case game::NumberFault::Unreadable:
    case game::NumberFault::OutOfRange:
        return numberError(field, text);
    case game::NumberFault::Repeated:
        return {field, fieldName(field) + "の " + std::to_string(problem.value) + same +
                           "本数字は5つとも違う数字です。"};
    case game::NumberFault::BonusAmongMains:
        break;
    }
    // Only BonusAmongMains reaches here.
    return {field, "ボーナス数字の " + std::to_string(problem.value) + same +
                       "ボーナス数字は本数字とは違う数字です。"};
}

// The latest draw's date, or why it cannot be read.
std::variant<year_month_day, EntryError> latestDate(const DrawHistory& history)
{
    auto date = dateFromCode(history.latest().dateCode, history.drawCount());
    if (auto* message = std::get_if<std::string>(&date))
        return EntryError{DrawField::Date,
                          *message +
                              "最新の抽せん日がわからないため、抽せん日を確かめられません。"};
    return std::get<year_month_day>(date);
}

// Whether `date`, typed for draw `number`, falls on its side of draw `neighbour`'s date: two
// draws never share a day, and their numbers follow their dates.
std::optional<EntryError> besideNeighbour(year_month_day date, const DrawHistory& history,
                                          int number, int neighbour)
{
    auto read = dateFromCode(history.draw(neighbour).dateCode, neighbour);
    if (auto* message = std::get_if<std::string>(&read))
        return EntryError{DrawField::Date,
                          *message +
                              "前後の回の抽せん日がわからないため、抽せん日を確かめられません。"};
    const year_month_day other = std::get<year_month_day>(read);
    // A lower-numbered neighbour must fall strictly earlier and a higher one strictly later, so a
    // shared day is refused.
    const bool before = neighbour < number;
    if (before ? sys_days(date) > sys_days(other) : sys_days(date) < sys_days(other))
        return std::nullopt;
    return EntryError{DrawField::Date, "抽せん日（" + dateText(date) + "）は、第" +
                                           std::to_string(neighbour) + "回の抽せん日（" +
                                           dateText(other) + "）より" + (before ? "後" : "前") +
                                           "の日付にしてください。"};
}

std::optional<EntryError> unreadableDate(year_month_day date)
{
    // Dates outside 1989 to 2087 have no code, so every accepted date can be stored.
    if (!date.ok() || !heiseiCode(date))
        return EntryError{DrawField::Date, "抽せん日が正しい日付ではありません。"};
    return std::nullopt;
}

std::optional<EntryError> futureDate(year_month_day date, year_month_day today)
{
    // Today itself is allowed.
    if (sys_days(date) > sys_days(today))
        return EntryError{DrawField::Date,
                          "抽せん日（" + dateText(date) + "）が今日（" + dateText(today) +
                              "）より後です。まだ行われていない抽せんの結果は入力できません。"};
    return std::nullopt;
}

// The typed numbers into `result`, or the first fault.
std::optional<EntryError> readNumbers(const TypedDraw& typed, DrawResult& result)
{
    std::array<game::ReadNumber, game::SetSize> mains;
    // All six fields are read before checking, so the first fault is reported by place.
    std::transform(typed.mainNumbers.begin(), typed.mainNumbers.end(), mains.begin(),
                   [](const std::string& text) { return wholeNumber(text); });
    const game::ReadNumber bonus = wholeNumber(typed.bonus);
    if (const auto problem = game::checkNumbers(mains, bonus))
        return numbersError(*problem, typed);
    // Every ReadNumber is engaged, because checkNumbers has passed.
    std::transform(mains.begin(), mains.end(), result.mainNumbers.begin(),
                   [](game::ReadNumber n) { return *n; });
    result.bonus = *bonus;
    std::sort(result.mainNumbers.begin(), result.mainNumbers.end());
    return std::nullopt;
}

} // namespace

DrawRecord toRecord(const DrawResult& result)
{
    DrawRecord record;
    record.firstItem = static_cast<std::int16_t>(result.number);
    // The date must lie in the code range; both checks reject any other, and for any other the
    // code would be empty.
    record.dateCode = heiseiCode(result.date).value_or("");
    for (std::size_t i = 0; i < result.mainNumbers.size(); ++i)
        record.mainNumbers[i] = static_cast<std::int16_t>(result.mainNumbers[i]);
    std::sort(record.mainNumbers.begin(), record.mainNumbers.end());
    // The bonus is stored negated, as heldNumbers and toResult expect.
    record.bonus = static_cast<std::int16_t>(-result.bonus);
    return record;
}

std::optional<DrawResult> toResult(const DrawRecord& record, int number)
{
    // None when the code is unreadable, the bonus is outside 1 to 31 once negated, or any main is
    // outside 1 to 31.
    const auto date = heiseiDate(record.dateCode);
    if (!date || !game::isLotteryNumber(-record.bonus))
        return std::nullopt;
    DrawResult result{number, *date, {}, -record.bonus};
    for (std::size_t i = 0; i < record.mainNumbers.size(); ++i) {
        if (!game::isLotteryNumber(record.mainNumbers[i]))
            return std::nullopt;
        result.mainNumbers[i] = record.mainNumbers[i];
    }
    std::sort(result.mainNumbers.begin(), result.mainNumbers.end());
    return result;
}

std::string dateText(year_month_day date)
{
    // Sixteen bytes hold "YYYY/MM/DD" and its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

NextDraw proposeNextDraw(const DrawHistory& history)
{
    // The date stays empty for an empty history or an unreadable latest code.
    NextDraw next{nextDrawNumber(history), std::nullopt};
    if (history.isEmpty())
        return next;
    const auto latest = dateFromCode(history.latest().dateCode, history.drawCount());
    if (const auto* date = std::get_if<year_month_day>(&latest)) {
        const sys_days after = sys_days(*date) + days{1};
        // The first Tuesday after the latest draw, with no New Year skip.
        next.date = year_month_day{after + (Tuesday - weekday{after})};
    }
    return next;
}

std::string fieldName(DrawField field)
{
    switch (field) {
    case DrawField::MainNumber1:
    case DrawField::MainNumber2:
    case DrawField::MainNumber3:
    case DrawField::MainNumber4:
    case DrawField::MainNumber5:
        // The digit in the name is the enum value plus one.
        return "本数字" + std::to_string(static_cast<int>(field) + 1);
    case DrawField::Bonus:
        return "ボーナス数字";
    case DrawField::Date:
        return "抽せん日";
    case DrawField::None:
        break;
    }
    // None has no name and gives an empty string.
    return {};
}

std::variant<DrawResult, EntryError>
checkTypedDraw(const TypedDraw& typed, const DrawHistory& history, year_month_day today)
{
    // A full history is refused before anything typed is read.
    if (history.drawCount() >= DrawHistory::Capacity)
        return EntryError{DrawField::None, "過去分析用データは " +
                                               std::to_string(DrawHistory::Capacity) +
                                               " 回分までで、これ以上追加できません。"};
    DrawResult result;
    result.number = nextDrawNumber(history);

    // The date is set early, but any error discards the result.
    result.date = typed.date;
    if (auto error = unreadableDate(typed.date))
        return *error;
    if (!history.isEmpty()) {
        const auto latest = latestDate(history);
        if (const auto* error = std::get_if<EntryError>(&latest))
            return *error;
        const year_month_day last = std::get<year_month_day>(latest);
        // Strictly after the latest draw, so a repeated date is refused.
        if (sys_days(typed.date) <= sys_days(last))
            return EntryError{DrawField::Date,
                              "抽せん日（" + dateText(typed.date) + "）は、最新の第" +
                                  std::to_string(history.drawCount()) + "回の抽せん日（" +
                                  dateText(last) + "）より後の日付にしてください。"};
    }
    if (auto error = futureDate(typed.date, today))
        return *error;
    if (auto error = readNumbers(typed, result))
        return *error;
    return result;
}

std::variant<DrawResult, EntryError> checkCorrectedDraw(const TypedDraw& typed,
                                                        const DrawHistory& history, int number,
                                                        year_month_day today)
{
    // Only draws already in the history can be corrected.
    if (number < 1 || number > history.drawCount())
        return EntryError{DrawField::None,
                          "第" + std::to_string(number) + "回の抽せん結果はありません。"};
    DrawResult result;
    result.number = number;
    result.date = typed.date;
    if (auto error = unreadableDate(typed.date))
        return *error;
    // The first draw has no earlier neighbour and the last has no later one, so the latest draw is
    // bounded only by the draw before it and by today.
    if (number > 1) {
        if (auto error = besideNeighbour(typed.date, history, number, number - 1))
            return *error;
    }
    if (number < history.drawCount()) {
        if (auto error = besideNeighbour(typed.date, history, number, number + 1))
            return *error;
    }
    if (auto error = futureDate(typed.date, today))
        return *error;
    if (auto error = readNumbers(typed, result))
        return *error;
    return result;
}

} // namespace history
