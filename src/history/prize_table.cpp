/*
 * Keeps each draw's known prize figures in a table sorted by draw, and converts them to and from
 * the prize file's CSV text and from typed entries. parsePrizeTable checks a file line by line
 * with wholeNumber and prizeProblem, then fills the table through set; formatPrizeTable writes it
 * back with unknown figures as empty cells. readTypedPrizes reads looser written figures through
 * readWrittenFigure and saysNoWinner, withKnown merges read figures into a held row, and
 * averagePrizes sums up the table per tier.
 */
#include "history/prize_table.h"

#include <algorithm>
#include <charconv>

#include "game/excerpt.h"

namespace history {

namespace {

// Cell index in a file row: 0 is the draw, then each tier's winners at an odd and its prize at an
// even index, and the sales last; with the header's four tiers that makes 10.
constexpr int Fields = 2 + 2 * stats::TierCount; // draw, the tiers' pairs, sales
constexpr int MostDraws = 99'999;

std::string tierText(std::size_t tier)
{
    return std::to_string(tier + 1) + "等";
}

// What a person calls field `field` of a row.
std::string fieldName(int field)
{
    if (field == 0)
        return "回";
    if (field == Fields - 1)
        return "販売実績額";
    // For field 4: tier (4 - 1) / 2 = 1, which is 2等, and (4 - 1) % 2 = 1 picks 賞金.
    const auto tier = static_cast<std::size_t>((field - 1) / 2);
    return tierText(tier) + ((field - 1) % 2 == 0 ? "口数" : "賞金");
}

// Plain digits only, as the file is written: a sign, a blank or a separator is a hand edit gone
// wrong, not a figure to guess at.
std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t most)
{
    // At most 15 digits stays below 10^15, so from_chars cannot overflow int64 and the bound check
    // sees the whole value; an empty text is none.
    if (text.empty() || text.size() > 15 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value > most)
        return std::nullopt;
    return value;
}

void appendFigure(std::string& out, const std::optional<std::int64_t>& value)
{
    if (value)
        out += std::to_string(*value);
}

} // namespace

bool DrawPrizes::knowsAnything() const
{
    // A winners count of 0 is an engaged optional, so a tier known to have had no winner counts as
    // known.
    return sales || std::any_of(tiers.begin(), tiers.end(),
                                [](const TierPrize& tier) { return tier.winners || tier.prize; });
}

const DrawPrizes* PrizeTable::find(int draw) const
{
    // Binary search, so rows_ must stay ascending by draw, which set maintains.
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), draw,
                                     [](const DrawPrizes& row, int d) { return row.draw < d; });
    return at != rows_.end() && at->draw == draw ? &*at : nullptr;
}

void PrizeTable::set(const DrawPrizes& prizes)
{
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), prizes.draw,
                                     [](const DrawPrizes& row, int d) { return row.draw < d; });
    const bool present = at != rows_.end() && at->draw == prizes.draw;
    // A row with nothing known is never stored, so removing it here keeps every stored row
    // informative.
    if (!prizes.knowsAnything()) {
        if (present)
            rows_.erase(at);
    } else if (present) {
        *at = prizes;
    } else {
        rows_.insert(at, prizes);
    }
}

DrawPrizes withKnown(DrawPrizes held, const DrawPrizes& read)
{
    // held is a copy; only the figures that read knows overwrite it, and the rest stay as held.
    held.draw = read.draw;
    for (std::size_t t = 0; t < held.tiers.size(); ++t) {
        const TierPrize& known = read.tiers[t];
        // A known count replaces the prize too, even with none: held 3 winners at 500000 and read
        // 4 winners with no prize give 4 winners and an unknown prize.
        if (known.winners) {
            held.tiers[t].winners = known.winners;
            // A count that changed makes the old prize per winner wrong.
            held.tiers[t].prize = known.prize;
        } else if (known.prize) {
            held.tiers[t].prize = known.prize;
        }
    }
    if (read.sales)
        held.sales = read.sales;
    return held;
}

std::array<PrizeAverage, stats::TierCount> averagePrizes(const PrizeTable& table)
{
    std::array<double, stats::TierCount> sums{};
    std::array<PrizeAverage, stats::TierCount> averages{};
    for (const DrawPrizes& row : table.rows()) {
        for (std::size_t t = 0; t < row.tiers.size(); ++t) {
            // Only a positive count with a known prize is counted; 0 winners has no prize and an
            // unknown count is skipped. Each such draw weighs one, whatever its number of winners.
            if (row.tiers[t].winners.value_or(0) > 0 && row.tiers[t].prize) {
                sums[t] += static_cast<double>(*row.tiers[t].prize);
                ++averages[t].draws;
            }
        }
    }
    for (std::size_t t = 0; t < averages.size(); ++t)
        if (averages[t].draws > 0)
            averages[t].yen = sums[t] / averages[t].draws;
    return averages;
}

std::optional<std::string> prizeProblem(const DrawPrizes& prizes)
{
    for (std::size_t t = 0; t < prizes.tiers.size(); ++t) {
        const TierPrize& tier = prizes.tiers[t];
        // Tiers are checked in order and the first problem is returned; readTypedPrizes maps the
        // message back to a field by its leading tier text and 口数が.
        if (tier.winners && *tier.winners > MostWinners)
            return tierText(t) + "の口数が大きすぎます。";
        if (tier.prize && (*tier.prize < 1 || *tier.prize > MostYen))
            return tierText(t) + "の賞金は1円から" + std::to_string(MostYen) + "円までです。";
        // winners == 0 holds only for an engaged 0, so an unknown count beside a prize passes.
        if (tier.winners == 0 && tier.prize)
            return tierText(t) + "は該当なし（口数0）なのに賞金があります。";
    }
    if (prizes.sales && *prizes.sales > MostYen)
        return "販売実績額が大きすぎます。";
    return std::nullopt;
}

std::optional<std::int64_t> readWrittenFigure(std::string_view text)
{
    std::string digits;
    // Trailing units and blanks, thousands separators anywhere between digits.
    for (const std::string_view unit : {"円", "口", "件", " "})
        while (text.ends_with(unit))
            text.remove_suffix(unit.size());
    while (text.starts_with(' '))
        text.remove_prefix(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c == ',' && !digits.empty() && i + 1 < text.size())
            continue;
        else if (text.substr(i).starts_with("、") && !digits.empty()) // 、 between digit groups
            i += std::string_view("、").size() - 1;
        else
            return std::nullopt;
    }
    if (digits.empty() || digits.size() > 15)
        return std::nullopt;
    // The bound is MostYen even for a winners count; readTypedPrizes applies MostWinners
    // afterwards through prizeProblem.
    return wholeNumber(digits, MostYen);
}

bool saysNoWinner(std::string_view text)
{
    while (text.starts_with(' '))
        text.remove_prefix(1);
    while (text.ends_with(' '))
        text.remove_suffix(1);
    return text == "該当なし" || text == "なし" || text == "該当無し";
}

std::variant<DrawPrizes, PrizeEntryError> readTypedPrizes(int draw, const TypedPrizes& typed)
{
    DrawPrizes prizes;
    prizes.draw = draw;
    const auto blank = [](const std::string& text) {
        return text.find_first_not_of(' ') == std::string::npos;
    };
    const auto unreadable = [](const std::string& name, const std::string& text, int field) {
        return PrizeEntryError{name + "「" + game::excerpt(text) + "」は数として読めません。",
                               field};
    };
    for (std::size_t t = 0; t < prizes.tiers.size(); ++t) {
        TierPrize& tier = prizes.tiers[t];
        const std::string& winners = typed.winners[t];
        const std::string& prize = typed.prizes[t];
        const int winnersField = static_cast<int>(t);
        // Entry fields put every tier's winners first and every prize after them, unlike the
        // file's interleaved cells.
        const int prizeField = static_cast<int>(t) + stats::TierCount;
        // A result sheet writes 該当なし where the prize would stand.
        if (saysNoWinner(winners) || saysNoWinner(prize)) {
            // 該当なし in either box sets the count to 0, whatever the winners box holds.
            tier.winners = 0;
        } else if (!blank(winners)) {
            tier.winners = readWrittenFigure(winners);
            if (!tier.winners)
                return unreadable(tierText(t) + "の口数", winners, winnersField);
        }
        // A prize box saying 該当なし was handled above; any other non-blank prize beside a count of 0
        // is refused before it is read.
        if (!blank(prize) && !saysNoWinner(prize)) {
            if (tier.winners == 0)
                return PrizeEntryError{
                    tierText(t) + "は該当なし（口数0）なので、賞金は空けて下さい。", prizeField};
            tier.prize = readWrittenFigure(prize);
            if (!tier.prize)
                return unreadable(tierText(t) + "の賞金", prize, prizeField);
        }
    }
    if (!blank(typed.sales)) {
        prizes.sales = readWrittenFigure(typed.sales);
        if (!prizes.sales)
            return unreadable("販売実績額", typed.sales, 2 * stats::TierCount);
    }
    if (const auto problem = prizeProblem(prizes)) {
        // A message that starts with no tier's text concerns the sales, the last field.
        int field = 2 * stats::TierCount;
        for (std::size_t t = 0; t < prizes.tiers.size(); ++t)
            if (problem->starts_with(tierText(t))) {
                // The 口数0 message contains 口数 but not 口数が, so it points at the prize box, the one
                // to clear.
                field = problem->find("口数が") != std::string::npos
                            ? static_cast<int>(t)
                            : static_cast<int>(t) + stats::TierCount;
                break;
            }
        return PrizeEntryError{*problem, field};
    }
    return prizes;
}

std::optional<PrizeError> parsePrizeTable(std::string_view text, const std::string& fileName,
                                          PrizeTable& into)
{
    // Cleared here and in fail, so the caller gets either every row or none.
    into.clear();
    std::vector<DrawPrizes> rows;
    const auto fail = [&](int line, const std::string& what) {
        into.clear();
        return PrizeError{"賞金データ「" + fileName + "」を読めません：" +
                              (line > 0 ? std::to_string(line) + "行目" : std::string()) + what,
                          line};
    };
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);

    int line = 0;
    bool headerSeen = false;
    while (!text.empty()) {
        // Counted before blank lines are skipped, so reported line numbers match the file's own.
        ++line;
        const std::size_t end = text.find('\n');
        std::string_view row = text.substr(0, end);
        // Lines end at LF; a CR left before it is removed next, so CR LF files read the same.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (row.ends_with('\r'))
            row.remove_suffix(1);
        if (row.empty())
            continue; // a hand edit's blank line says nothing
        if (!headerSeen) {
            // The first non-blank line must equal PrizeHeader exactly, with no trailing blanks.
            if (row != PrizeHeader)
                return fail(line, "の見出し「" + game::excerpt(row) + "」が「" +
                                      std::string(PrizeHeader) + "」ではありません。");
            headerSeen = true;
            continue;
        }

        DrawPrizes prizes;
        int field = 0;
        for (std::size_t start = 0;; ++field) {
            const std::size_t comma = row.find(',', start);
            // With no comma left, comma - start overshoots and substr takes the rest of the row.
            const std::string_view cell = row.substr(start, comma - start);
            // Checked before the cell is read, so a trailing comma after the last field already
            // counts as one field too many.
            if (field >= Fields)
                return fail(line, "の項目が " + std::to_string(Fields) + " 個より多くあります。");
            // Odd cells are winners counts, even cells and the last are yen, and the draw cell
            // must lie in 1..MostDraws.
            const std::int64_t most = field == 0                              ? MostDraws
                                      : field == Fields - 1 || field % 2 == 0 ? MostYen
                                                                              : MostWinners;
            std::optional<std::int64_t> value;
            // An empty cell is an unknown figure, except the draw, which is required.
            if (!cell.empty() || field == 0) {
                value = wholeNumber(cell, most);
                if (!value || (field == 0 && *value < 1))
                    return fail(line, "の「" + fieldName(field) + "」「" + game::excerpt(cell) +
                                          "」は" +
                                          (field == 0 ? "1から" + std::to_string(MostDraws) +
                                                            "までの整数ではありません。"
                                                      : "桁区切りのない0以上の整数ではないか、"
                                                        "大きすぎます。"));
            }
            if (field == 0)
                prizes.draw = static_cast<int>(*value);
            else if (field == Fields - 1)
                prizes.sales = value;
            else if (field % 2 == 1)
                prizes.tiers[static_cast<std::size_t>(field / 2)].winners = value;
            else
                prizes.tiers[static_cast<std::size_t>(field / 2 - 1)].prize = value;
            if (comma == std::string_view::npos)
                break;
            start = comma + 1;
        }
        // field is the last cell's index, so a row of 7 cells leaves field at 6 and reports 7.
        if (field + 1 < Fields)
            return fail(line, "の項目が " + std::to_string(field + 1) + " 個しかありません（" +
                                  std::to_string(Fields) + " 個のはずです）。");
        // Draws must strictly increase, which refuses duplicates too and lets set below only
        // append.
        if (!rows.empty() && prizes.draw <= rows.back().draw)
            return fail(line, "の第" + std::to_string(prizes.draw) + "回が、前の行の第" +
                                  std::to_string(rows.back().draw) + "回より後ではありません。");
        if (const auto problem = prizeProblem(prizes))
            return fail(line, "（第" + std::to_string(prizes.draw) + "回）：" + *problem);
        // A row holding a draw and only empty cells passes the checks but is dropped, as the table
        // keeps no such row.
        if (prizes.knowsAnything())
            rows.push_back(prizes);
    }
    // Empty text is a valid empty table, but text of only blank lines has counted lines and no
    // header, and fails.
    if (!headerSeen && line > 0)
        return fail(0, "見出しの行がありません。");
    for (const DrawPrizes& prizes : rows)
        into.set(prizes); // in order, so each lands at the end
    return std::nullopt;
}

std::string formatPrizeTable(const PrizeTable& table)
{
    // Empty cells for unknown figures are what parsePrizeTable reads back as unknown.
    std::string out(PrizeHeader);
    out += '\n';
    out.reserve(out.size() + table.rows().size() * 72);
    for (const DrawPrizes& row : table.rows()) {
        out += std::to_string(row.draw);
        for (const TierPrize& tier : row.tiers) {
            out += ',';
            appendFigure(out, tier.winners);
            out += ',';
            appendFigure(out, tier.prize);
        }
        out += ',';
        appendFigure(out, row.sales);
        out += '\n';
    }
    return out;
}

} // namespace history
