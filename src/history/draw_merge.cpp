/*
 * Merges draws read from result files into a copy of the history, which is returned only when
 * every check passes. Imported draws are sorted by number and duplicates folded together, each
 * kept reading compared with later ones and their known prizes combined. Draws the history already
 * holds are then checked against its records. Draws numbered above the latest are appended one at
 * a time after the gap, date, today, capacity and Heisei-code checks. Each failure returns a
 * MergeError whose Japanese message is built from the small helpers above it.
 */
#include "history/draw_merge.h"

#include <algorithm>
#include <optional>

namespace history {

namespace {

using namespace std::chrono;

// More conflicts than this are summed up rather than listed.
constexpr std::size_t ListedConflicts = 5;

// drawName(12) gives 第12回.
std::string drawName(int number)
{
    return "第" + std::to_string(number) + "回";
}

// Number by number: GCC 12 warns falsely (-Wrestrict) about " " + std::to_string(n).
void appendNumbers(std::string& text, const std::array<int, game::SetSize>& numbers)
{
    for (int n : numbers) {
        text += ' ';
        text += std::to_string(n);
    }
}

std::string numbersText(const DrawResult& result)
{
    std::string text = "本数字";
    appendNumbers(text, result.mainNumbers);
    return text + "・ボーナス " + std::to_string(result.bonus) + "・" + dateText(result.date);
}

// Record numbers are kept as read, so they are sorted here to read like a DrawResult. The stored
// bonus is negated back to the drawn value. An unreadable date code is shown raw.
std::string recordText(const DrawRecord& record)
{
    std::array<int, game::SetSize> mains{};
    std::copy(record.mainNumbers.begin(), record.mainNumbers.end(), mains.begin());
    std::sort(mains.begin(), mains.end());
    std::string text = "本数字";
    appendNumbers(text, mains);
    const auto date = heiseiDate(record.dateCode);
    return text + "・ボーナス " + std::to_string(-record.bonus) + "・" +
           (date ? dateText(*date) : "抽せん日コード " + record.dateCode);
}

// Whether a history record holds the same draw: a record whose date code cannot be read is
// compared by its numbers alone.
bool agrees(const DrawRecord& record, const DrawResult& read)
{
    // The copy is sorted because DrawResult's main numbers are ascending while a record's are in
    // file order. The bonus is compared after negating the record's stored value.
    std::array<int, game::SetSize> mains{};
    std::copy(record.mainNumbers.begin(), record.mainNumbers.end(), mains.begin());
    std::sort(mains.begin(), mains.end());
    if (mains != read.mainNumbers || -record.bonus != read.bonus)
        return false;
    const auto date = heiseiDate(record.dateCode);
    return !date || *date == read.date;
}

// With 7 conflicts, the first 5 are listed one per line, followed by ほか2件.
std::string listed(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < ListedConflicts; ++i)
        text += "\n" + lines[i];
    if (lines.size() > ListedConflicts)
        text += "\nほか" + std::to_string(lines.size() - ListedConflicts) + "件";
    return text;
}

} // namespace

std::variant<MergePlan, MergeError>
mergeDraws(const DrawHistory& history, std::vector<ImportedDraw> imported, year_month_day today)
{
    // A stable sort keeps file order among equal numbers, so the first reading of a draw is the
    // one kept and later readings are compared with it.
    std::stable_sort(imported.begin(), imported.end(),
                     [](const ImportedDraw& a, const ImportedDraw& b) {
                         return a.result.number < b.result.number;
                     });

    // The same draw read twice, from two files or two lines, must agree with itself.
    std::vector<ImportedDraw> draws;
    std::vector<std::string> conflicts;
    for (ImportedDraw& draw : imported) {
        // After sorting, readings of one draw are adjacent, so comparing with the last kept draw
        // finds every duplicate.
        if (!draws.empty() && draws.back().result.number == draw.result.number) {
            if (!(draws.back().result == draw.result))
                conflicts.push_back(drawName(draw.result.number) + "：" + draws.back().source +
                                    "では " + numbersText(draws.back().result) + "、" +
                                    draw.source + "では " + numbersText(draw.result));
            // A result sheet and a table may each know part of the draw's prizes.
            if (draw.prizes)
                draws.back().prizes =
                    withKnown(draws.back().prizes.value_or(DrawPrizes{}), *draw.prizes);
            // Dropping the duplicate here is what lets alreadyThere count each draw once.
            continue;
        }
        draws.push_back(std::move(draw));
    }
    if (!conflicts.empty())
        return MergeError{"取り込むファイルの中で、同じ回の抽せん結果が食い違っています。" +
                          listed(conflicts)};

    // The smallest number is at the front after sorting, so checking only the front covers every
    // draw.
    if (!draws.empty() && draws.front().result.number < 1)
        return MergeError{drawName(draws.front().result.number) + "（" + draws.front().source +
                          "）という回はありません。"};

    MergePlan plan;
    // Appends go to this copy, so an error return leaves the caller's history as it was.
    plan.merged = history;
    const int count = history.drawCount();
    for (const ImportedDraw& draw : draws) {
        const int number = draw.result.number;
        // Draws above count are new and are handled by the next loop.
        if (number < 1 || number > count)
            continue;
        if (agrees(history.draw(number), draw.result))
            ++plan.alreadyThere;
        else
            conflicts.push_back(drawName(number) + "：" + draw.source + "では " +
                                numbersText(draw.result) + "、過去分析用データでは " +
                                recordText(history.draw(number)));
    }
    if (!conflicts.empty())
        return MergeError{"取り込む抽せん結果が、過去分析用データにある同じ回の結果と食い違って"
                          "います。何も追加していません。" +
                          listed(conflicts)};

    // Each new draw must have the number expected. For example, with 1200 draws held, the first
    // new draw must be 第1201回.
    int expected = count + 1;
    std::optional<year_month_day> previousDate;
    // If the latest record's date code cannot be read, previousDate is empty and the first new
    // draw's date goes unchecked.
    if (!history.isEmpty())
        previousDate = heiseiDate(history.latest().dateCode);
    for (const ImportedDraw& draw : draws) {
        const DrawResult& result = draw.result;
        if (result.number <= count)
            continue;
        if (result.number != expected) {
            // With expected 1201, a draw 1202 reports only 第1201回 missing. A draw 1204 reports
            // 第1201回～第1203回.
            const std::string missing =
                result.number == expected + 1
                    ? drawName(expected)
                    : drawName(expected) + "～" + drawName(result.number - 1);
            return MergeError{missing + "の抽せん結果がありません。過去分析用データは" +
                              (count == 0 ? std::string("空で") : drawName(count) + "までで") +
                              "、取り込むファイルには" + drawName(result.number) + "（" +
                              draw.source + "）があります。抜けている回を含むファイルも" +
                              "選んでください。何も追加していません。"};
        }
        // An equal date is refused as well, so dates must strictly increase.
        if (previousDate && sys_days(result.date) <= sys_days(*previousDate))
            return MergeError{drawName(result.number) + "の抽せん日（" + dateText(result.date) +
                              "、" + draw.source + "）が" + drawName(result.number - 1) +
                              "の抽せん日（" + dateText(*previousDate) +
                              "）より後になっていません。何も追加していません。"};
        // A draw dated ahead would make typed entry refuse every real date until it is deleted.
        if (sys_days(result.date) > sys_days(today))
            return MergeError{drawName(result.number) + "の抽せん日（" + dateText(result.date) +
                              "、" + draw.source + "）が今日（" + dateText(today) +
                              "）より後です。まだ行われていない抽せんの結果は取り込めません。"
                              "何も追加していません。"};
        // Numbers run on from count + 1 here, so passing this check means the history holds fewer
        // than Capacity draws and the append below has room.
        if (result.number > DrawHistory::Capacity)
            return MergeError{"過去分析用データは" + std::to_string(DrawHistory::Capacity) +
                              "回分までで、" + drawName(result.number) +
                              "は追加できません。何も追加していません。"};
        // toRecord needs a date that has a Heisei code.
        if (!heiseiCode(result.date))
            return MergeError{drawName(result.number) + "の抽せん日（" + dateText(result.date) +
                              "、" + draw.source +
                              "）は過去分析用データに書けない年です。何も追加していません。"};
        plan.merged.append(toRecord(result));
        plan.added.push_back(result);
        previousDate = result.date;
        ++expected;
    }
    // Prizes come from every folded draw, old and new alike, in ascending number order.
    for (const ImportedDraw& draw : draws)
        if (draw.prizes)
            plan.prizes.push_back(*draw.prizes);
    return plan;
}

} // namespace history
