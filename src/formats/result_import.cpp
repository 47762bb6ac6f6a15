#include "formats/result_import.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "formats/regular_file.h"
#include "game/excerpt.h"
#include "game/game.h"
#include "game/prize_tier.h"
#include "history/date_code.h"
#include "history/draw_entry.h"
#include "history/prize_table.h"

namespace formats {

namespace {

using namespace std::chrono;

// One file's share of a read, told to the caller's progress as how far through its text the
// read has come. Once the caller says stop, it stays stopped.
class Steps
{
public:
    Steps(const ReadProgress& progress, int file, int files)
        : progress_(progress), file_(file), files_(files)
    {
    }

    // False when the read is to stop. `done` of `total` characters of this file.
    bool carryOn(qsizetype done, qsizetype total)
    {
        if (stopped_ || !progress_)
            return !stopped_;
        const qsizetype inFile = total > 0 ? std::min(done, total) * 1000 / total : 1000;
        told_ = std::max(told_, static_cast<int>((file_ * 1000 + inFile) / files_));
        stopped_ = !progress_(told_, 1000);
        return !stopped_;
    }
    bool stopped() const { return stopped_; }

private:
    const ReadProgress& progress_;
    qsizetype file_;
    qsizetype files_;
    int told_ = 0;
    bool stopped_ = false;
};

struct Row
{
    int line = 0; // 1-based line where the row starts
    QStringList cells;
};

bool isBlankText(const QStringList& cells)
{
    return std::all_of(cells.begin(), cells.end(), [](const QString& cell) {
        return std::all_of(cell.begin(), cell.end(), [](QChar c) { return c.isSpace(); });
    });
}

// RFC 4180 rows, one at a time: quoted cells may hold commas, doubled quotes and line breaks.
// Rows of nothing but blanks are left out. Read as the parse goes, a file that is no table stops
// being read as soon as that is clear, and a table's rows are never all held at once.
class RowReader
{
public:
    RowReader(const QString& text, Steps& steps) : text_(text), steps_(steps) {}

    // The next row; none at the end of the text or when the caller stopped the read.
    std::optional<Row> next()
    {
        while (i_ < text_.size() || !finished_) {
            if (i_ >= text_.size()) {
                finished_ = true;
                if (!cell_.isEmpty() || !row_.cells.isEmpty())
                    if (auto row = endRow())
                        return row;
                return std::nullopt;
            }
            // Not per line: a cell of megabytes has none to stop at.
            if (i_ % 65536 == 0 && !steps_.carryOn(i_, text_.size()))
                return std::nullopt;
            if (auto row = step())
                return row;
        }
        return std::nullopt;
    }

    qsizetype position() const { return i_; }

private:
    // One character; a row when it ends one that is not blank.
    std::optional<Row> step()
    {
        const QChar c = text_[i_++];
        if (quoted_) {
            if (c == u'"' && i_ < text_.size() && text_[i_] == u'"') {
                cell_ += c;
                ++i_;
            } else if (c == u'"') {
                quoted_ = false;
            } else {
                if (c == u'\n')
                    ++line_;
                cell_ += c;
            }
        } else if (c == u'"') {
            quoted_ = true;
        } else if (c == u',') {
            row_.cells << cell_;
            cell_.clear();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i_ < text_.size() && text_[i_] == u'\n')
                ++i_;
            ++line_;
            return endRow();
        } else {
            cell_ += c;
        }
        return std::nullopt;
    }

    std::optional<Row> endRow()
    {
        row_.cells << cell_;
        cell_.clear();
        Row row = std::exchange(row_, Row{line_, {}});
        if (isBlankText(row.cells))
            return std::nullopt;
        return row;
    }

    const QString& text_;
    Steps& steps_;
    qsizetype i_ = 0;
    int line_ = 1;
    Row row_{1, {}};
    QString cell_;
    bool quoted_ = false;
    bool finished_ = false;
};

// A table's header, or a result sheet, stands among the first rows: title lines may come before
// a header, and a sheet is one draw's page.
constexpr std::size_t LeadingRows = 1000;

// Full-width digits, letters and brackets become ASCII, half-width kana full-width; blanks go.
QString normalized(const QString& cell)
{
    // Most cells are printable ASCII, which the normal form keeps as it is; a file of millions of
    // rows would spend seconds on them.
    if (std::all_of(cell.begin(), cell.end(),
                    [](QChar c) { return c.unicode() > u' ' && c.unicode() < 0x7F; }))
        return cell;
    static const QRegularExpression Blank(QStringLiteral("\\s"));
    QString text = cell.normalized(QString::NormalizationForm_KC);
    text.remove(Blank);
    return text;
}

// A cell as a message quotes it: a runaway cell must not become a message of megabytes.
QString quotedCell(const QString& cell)
{
    // 64 UTF-16 units are at least 32 characters, more than the excerpt keeps, so a cell cut
    // here is still marked as cut.
    return QString::fromStdString(game::excerpt(cell.trimmed().left(64).toStdString()));
}

bool isBlank(const Row& row)
{
    return std::all_of(row.cells.begin(), row.cells.end(),
                       [](const QString& cell) { return normalized(cell).isEmpty(); });
}

QString where(const QString& fileName, int line)
{
    return QStringLiteral("「%1」の%2行目").arg(fileName).arg(line);
}

// What a table's header calls each column.
enum Column { DrawColumn, DateColumn, Main1, Main2, Main3, Main4, Main5, BonusColumn, Columns };

std::optional<Column> columnOf(const QString& header)
{
    const QString name = normalized(header).toLower();
    static const QStringList Draw{QStringLiteral("draw"), QStringLiteral("開催回"),
                                  QStringLiteral("回別"), QStringLiteral("回号"),
                                  QStringLiteral("回")};
    static const QStringList Date{QStringLiteral("date"), QStringLiteral("日付"),
                                  QStringLiteral("抽せん日"), QStringLiteral("抽選日")};
    static const QStringList Bonus{QStringLiteral("bonus"), QStringLiteral("ボーナス数字"),
                                   QStringLiteral("bonus数字"), QStringLiteral("ボーナス")};
    if (Draw.contains(name))
        return DrawColumn;
    if (Date.contains(name))
        return DateColumn;
    if (Bonus.contains(name))
        return BonusColumn;
    static const QRegularExpression Main(
        QStringLiteral("^(?:n([1-5])|第([1-5])数字|本数字([1-5]))$"));
    if (name.size() < 2 || name.size() > 4)
        return std::nullopt;
    const auto match = Main.match(name);
    if (match.hasMatch()) {
        const int i = (match.captured(1) + match.captured(2) + match.captured(3)).toInt();
        return static_cast<Column>(Main1 + i - 1);
    }
    return std::nullopt;
}

// How messages name each column when the file calls it something else.
QString standardName(Column column)
{
    switch (column) {
    case DrawColumn:
        return QStringLiteral("開催回");
    case DateColumn:
        return QStringLiteral("抽せん日");
    case BonusColumn:
        return QStringLiteral("ボーナス数字");
    default:
        return QStringLiteral("本数字%1").arg(column - Main1 + 1);
    }
}

// The columns a table may add for the prizes: each tier's winners, then each tier's prize, then
// the sales, in the order history::PrizeEntryError counts fields.
constexpr int PrizeColumns = 2 * stats::TierCount + 1;

std::optional<int> prizeColumnOf(const QString& header)
{
    static const QRegularExpression Pattern(
        QStringLiteral("^(?:([1-4])等(口数|当せん口数|当選口数|賞金|当せん金|当選金|当せん金額|"
                       "当選金額)|(winners|prize)([1-4]))$"));
    const QString name = normalized(header).toLower();
    if (name == QStringLiteral("sales") || name == QStringLiteral("販売実績額"))
        return 2 * stats::TierCount;
    const auto match = Pattern.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const int tier = (match.captured(1) + match.captured(4)).toInt() - 1;
    const bool winners =
        match.captured(3) == QStringLiteral("winners") || match.captured(2).endsWith(u'数');
    return winners ? tier : stats::TierCount + tier;
}

struct Header
{
    std::size_t row = 0;
    std::array<qsizetype, Columns> at{};
    QStringList names; // as the file writes them, for messages
    std::array<qsizetype, PrizeColumns> prizeAt{};
    bool hasPrizes = false;
};

// The first row that names every column. Title lines may come before it.
std::optional<Header> findHeader(const std::vector<Row>& rows)
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        Header header{r, {}, QStringList(Columns, QString())};
        header.at.fill(-1);
        for (qsizetype c = 0; c < rows[r].cells.size(); ++c) {
            const auto column = columnOf(rows[r].cells[c]);
            if (column && header.at[*column] < 0) {
                header.at[*column] = c;
                const QString name = quotedCell(rows[r].cells[c]);
                header.names[*column] =
                    name == standardName(*column)
                        ? name
                        : name + QStringLiteral("（%1）").arg(standardName(*column));
            }
        }
        if (std::all_of(header.at.begin(), header.at.end(), [](qsizetype c) { return c >= 0; })) {
            header.prizeAt.fill(-1);
            for (qsizetype c = 0; c < rows[r].cells.size(); ++c) {
                const auto column = prizeColumnOf(rows[r].cells[c]);
                if (column && header.prizeAt[static_cast<std::size_t>(*column)] < 0) {
                    header.prizeAt[static_cast<std::size_t>(*column)] = c;
                    header.hasPrizes = true;
                }
            }
            return header;
        }
    }
    return std::nullopt;
}

// 1401 or 第1401回.
// The value of 1 to `digits` ASCII digits and nothing else: most cells of a table, read without
// a pattern, which costs a second over a file of half a million draws.
std::optional<int> plainNumber(const QString& text, qsizetype digits)
{
    if (text.isEmpty() || text.size() > digits)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Draws are counted from 1: a draw 0 is a fault of the file, said with its line.
std::optional<int> drawNumber(const QString& cell)
{
    static const QRegularExpression Pattern(QStringLiteral("^第?(\\d{1,6})回?$"));
    const QString text = normalized(cell);
    std::optional<int> number = plainNumber(text, 6);
    if (!number) {
        const auto match = Pattern.match(text);
        if (!match.hasMatch())
            return std::nullopt;
        number = match.captured(1).toInt();
    }
    return *number > 0 ? number : std::nullopt;
}

// 2026-08-25, 2026/8/25, 2026.8.25, 2026年8月25日: year, then month and day in 2 and 3 or 4 and 5.
QString westernDate()
{
    return QStringLiteral("(\\d{4})(?:[-/.](\\d{1,2})[-/.](\\d{1,2})|年(\\d{1,2})月(\\d{1,2})日)");
}
// 令和8年8月25日, 令和元年…, 平成31年…, R8.8.25, H31.4.30: era, year, then month and day.
QString eraDate()
{
    return QStringLiteral("(令和|平成|R|H)(元|\\d{1,2})"
                          "(?:年(\\d{1,2})月(\\d{1,2})日|[./](\\d{1,2})[./](\\d{1,2}))");
}

// The date, or why it is none, as a phrase to follow the date's text: は実在しない日付です。
std::variant<year_month_day, QString> checkedDate(int y, int m, int d,
                                                  const history::Era* era)
{
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)},
                              day{static_cast<unsigned>(d)}};
    if (!date.ok())
        return QStringLiteral("は実在しない日付です。");
    if (era && (date < era->firstDay || date > era->lastDay))
        return QStringLiteral("は%1の期間にない日付です。")
            .arg(QString::fromUtf8(era->name.data(), static_cast<qsizetype>(era->name.size())));
    return date;
}

// The date a match of westernDate() (`era` false) or eraDate() stands for, or why it is none.
std::variant<year_month_day, QString> dateOf(const QRegularExpressionMatch& match, bool era)
{
    if (!era)
        return checkedDate(match.captured(1).toInt(),
                           (match.captured(2) + match.captured(4)).toInt(),
                           (match.captured(3) + match.captured(5)).toInt(), nullptr);
    const bool reiwa = match.captured(1) == QStringLiteral("令和") || match.captured(1) == u'R';
    const history::Era& within = history::Eras[reiwa ? 0 : 1];
    const int eraYear = match.captured(2) == QStringLiteral("元") ? 1 : match.captured(2).toInt();
    if (eraYear < 1)
        return QStringLiteral("の年が正しくありません。");
    return checkedDate(static_cast<int>(within.firstDay.year()) + eraYear - 1,
                       (match.captured(3) + match.captured(5)).toInt(),
                       (match.captured(4) + match.captured(6)).toInt(), &within);
}

// A table cell that holds a date and nothing else (a weekday after it is fine: 2026/8/25(火)),
// or why it is none, as a phrase to follow the cell's text.
std::variant<year_month_day, QString> parseDate(const QString& cell)
{
    static const QRegularExpression Western(QStringLiteral("^(?:%1)$").arg(westernDate()));
    static const QRegularExpression Japanese(QStringLiteral("^(?:%1)$").arg(eraDate()));
    static const QRegularExpression Weekday(QStringLiteral("\\([月火水木金土日]\\)$"));
    QString text = normalized(cell);
    if (text.endsWith(u')'))
        text.remove(Weekday);
    if (const auto match = Western.match(text); match.hasMatch())
        return dateOf(match, false);
    if (const auto match = Japanese.match(text); match.hasMatch())
        return dateOf(match, true);
    return QStringLiteral("は日付として読めません（2026-08-25、2026/8/25、令和8年8月25日などの形で"
                          "書きます）。");
}

// The first date written anywhere in `text`, as a result sheet writes it among other words.
std::optional<year_month_day> findDate(const QString& text)
{
    static const QRegularExpression Western(QStringLiteral("(?<!\\d)%1").arg(westernDate()));
    static const QRegularExpression Japanese(
        QStringLiteral("(?:令和|平成)(?:元|\\d{1,2})年\\d{1,2}月\\d{1,2}日"));
    static const QRegularExpression JapaneseParts(QStringLiteral("^(?:%1)$").arg(eraDate()));
    const auto western = Western.match(text);
    const auto japanese = Japanese.match(text);
    std::variant<year_month_day, QString> date = QString();
    if (japanese.hasMatch() &&
        (!western.hasMatch() || japanese.capturedStart() < western.capturedStart()))
        date = dateOf(JapaneseParts.match(japanese.captured()), true);
    else if (western.hasMatch())
        date = dateOf(western, false);
    if (const auto* found = std::get_if<year_month_day>(&date))
        return *found;
    return std::nullopt;
}

// 7, 07, (7) or [7].
std::optional<int> lotteryNumber(const QString& cell)
{
    static const QRegularExpression Pattern(QStringLiteral("^[(\\[]?(\\d{1,2})[)\\]]?$"));
    const QString text = normalized(cell);
    std::optional<int> plain = plainNumber(text, 2);
    if (!plain) {
        const auto match = Pattern.match(text);
        if (!match.hasMatch())
            return std::nullopt;
        plain = match.captured(1).toInt();
    }
    const int value = *plain;
    return game::isLotteryNumber(value) ? std::optional<int>(value) : std::nullopt;
}

QString numberFault(const QString& label, const QString& cell)
{
    if (normalized(cell).isEmpty())
        return QStringLiteral("%1が空です。").arg(label);
    return QString::fromStdString(
        game::notLotteryNumberText(label.toStdString(), quotedCell(cell).toStdString()));
}

// Five different main numbers and a bonus apart from them, or what is wrong. Each number is
// already known to be 1 to 31.
std::optional<QString> numbersFault(const history::DrawResult& result)
{
    std::array<game::ReadNumber, game::SetSize> mains;
    std::copy(result.mainNumbers.begin(), result.mainNumbers.end(), mains.begin());
    const auto problem = game::checkNumbers(mains, result.bonus);
    if (!problem)
        return std::nullopt;
    if (problem->fault == game::NumberFault::BonusAmongMains)
        return QStringLiteral("ボーナス数字の%1が本数字にもあります。").arg(problem->value);
    return QStringLiteral("本数字に%1が2回あります。").arg(problem->value);
}

// The rows after the header: those read already, then the rest of the text.
ImportOutcome parseTable(std::vector<Row>& leading, const Header& header, RowReader& reader,
                         const QString& fileName, Steps& steps, qsizetype textSize)
{
    std::vector<history::ImportedDraw> draws;
    std::size_t r = header.row + 1;
    for (;;) {
        std::optional<Row> next;
        if (r < leading.size())
            next = std::move(leading[r++]);
        else
            next = reader.next();
        if (steps.stopped() || !steps.carryOn(reader.position(), textSize))
            return ReadStopped{};
        if (!next)
            break;
        const Row& row = *next;
        if (isBlank(row))
            continue;
        const QString place = where(fileName, row.line);
        const auto cell = [&](Column c) {
            return header.at[c] < row.cells.size() ? row.cells[header.at[c]] : QString();
        };
        const auto fail = [&](const QString& why) { return place + QStringLiteral("：") + why; };

        history::DrawResult result;
        const auto number = drawNumber(cell(DrawColumn));
        if (!number)
            return fail(QStringLiteral("%1「%2」は回の番号として読めません。")
                            .arg(header.names[DrawColumn], quotedCell(cell(DrawColumn))));
        result.number = *number;
        auto date = parseDate(cell(DateColumn));
        if (const auto* why = std::get_if<QString>(&date))
            return fail(QStringLiteral("%1「%2」")
                            .arg(header.names[DateColumn], quotedCell(cell(DateColumn))) +
                        *why);
        result.date = std::get<year_month_day>(date);
        for (int i = 0; i < game::SetSize; ++i) {
            const Column c = static_cast<Column>(Main1 + i);
            const auto value = lotteryNumber(cell(c));
            if (!value)
                return fail(numberFault(header.names[c], cell(c)));
            result.mainNumbers[static_cast<std::size_t>(i)] = *value;
        }
        const auto bonus = lotteryNumber(cell(BonusColumn));
        if (!bonus)
            return fail(numberFault(header.names[BonusColumn], cell(BonusColumn)));
        result.bonus = *bonus;
        if (const auto why = numbersFault(result))
            return fail(*why);
        std::sort(result.mainNumbers.begin(), result.mainNumbers.end());
        history::ImportedDraw draw{result, place.toStdString(), {}};
        if (header.hasPrizes) {
            const auto prizeCell = [&](int field) {
                const qsizetype c = header.prizeAt[static_cast<std::size_t>(field)];
                return c >= 0 && c < row.cells.size() ? normalized(row.cells[c]).toStdString()
                                                      : std::string();
            };
            history::TypedPrizes typed;
            for (int t = 0; t < stats::TierCount; ++t) {
                typed.winners[static_cast<std::size_t>(t)] = prizeCell(t);
                typed.prizes[static_cast<std::size_t>(t)] = prizeCell(stats::TierCount + t);
            }
            typed.sales = prizeCell(2 * stats::TierCount);
            auto prizes = history::readTypedPrizes(result.number, typed);
            if (const auto* error = std::get_if<history::PrizeEntryError>(&prizes))
                return fail(QString::fromStdString(error->message));
            if (std::get<history::DrawPrizes>(prizes).knowsAnything())
                draw.prizes = std::get<history::DrawPrizes>(prizes);
        }
        draws.push_back(std::move(draw));
    }
    if (draws.empty())
        return QStringLiteral("「%1」には見出しの行の後に抽せん結果がありません。").arg(fileName);
    return draws;
}

// The numbers that follow a row's first cell, up to a cell holding `stopAt` (when given).
std::vector<QString> cellsAfterLabel(const Row& row, const QString& stopAt, qsizetype from = 1)
{
    std::vector<QString> cells;
    for (qsizetype c = from; c < row.cells.size(); ++c) {
        const QString text = normalized(row.cells[c]);
        if (!stopAt.isEmpty() && text.contains(stopAt))
            break;
        if (!text.isEmpty())
            cells.push_back(row.cells[c]);
    }
    return cells;
}

const QRegularExpression& sheetTitle()
{
    static const QRegularExpression Title(QStringLiteral("第(\\d{1,6})回ミニロト"));
    return Title;
}

bool isSheet(const std::vector<Row>& rows)
{
    bool titled = false;
    bool numbered = false;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        if (!titled) {
            const QString joined = normalized(row.cells.join(u'|'));
            titled = joined.contains(QStringLiteral("ミニロト")) &&
                     sheetTitle().match(joined).hasMatch();
        }
        numbered = numbered || (!row.cells.isEmpty() &&
                                normalized(row.cells.front()) == QStringLiteral("本数字"));
    }
    return titled && numbered;
}

ImportOutcome parseSheet(const std::vector<Row>& rows, const QString& fileName)
{
    const auto fail = [&](int line, const QString& why) {
        return where(fileName, line) + QStringLiteral("：") + why;
    };
    history::DrawResult result;
    int titleLine = 0;
    std::optional<year_month_day> date;
    const Row* mainRow = nullptr;
    const Row* bonusRow = nullptr;
    // 「1等,2口,10,000,000円」: the separators split the prize into cells of its own.
    static const QRegularExpression TierLabel(QStringLiteral("^([1-4])等$"));
    history::TypedPrizes typedPrizes;
    std::array<int, PrizeColumns> prizeLines{};
    bool hasPrizes = false;
    const auto joinedAfter = [](const Row& row, qsizetype from) {
        QStringList parts;
        for (qsizetype c = from; c < row.cells.size(); ++c)
            parts << normalized(row.cells[c]);
        while (!parts.isEmpty() && parts.back().isEmpty())
            parts.removeLast();
        return parts.join(u',');
    };
    for (const Row& row : rows) {
        const QString joined = normalized(row.cells.join(u'|'));
        const auto title = sheetTitle().match(joined);
        if (title.hasMatch()) {
            const int number = title.captured(1).toInt();
            if (number < 1)
                return fail(row.line, QStringLiteral("第%1回は回の番号として読めません"
                                                     "（開催回は第1回からです）。")
                                          .arg(title.captured(1)));
            if (titleLine != 0 && number != result.number)
                return fail(row.line,
                            QStringLiteral("第%1回と第%2回の2回分があります。1回分の当せん"
                                           "番号のファイルを1つずつ選んでください。")
                                .arg(result.number)
                                .arg(number));
            if (titleLine == 0) {
                titleLine = row.line;
                result.number = number;
            }
        }
        const QString label = row.cells.isEmpty() ? QString() : normalized(row.cells.front());
        const bool dateRow =
            label.contains(QStringLiteral("抽せん日")) || label.contains(QStringLiteral("抽選日"));
        // The draw date stands on the title's line or on a line of its own; other dates on the
        // sheet (the payment period) are not it.
        if (!date && (title.hasMatch() || dateRow))
            date = findDate(joined);
        if (const auto tier = TierLabel.match(label); tier.hasMatch() && row.cells.size() > 1) {
            const auto t = static_cast<std::size_t>(tier.captured(1).toInt() - 1);
            // The winners end at 口 (a count of thousands is split too) or are 該当なし.
            const QString figures = joinedAfter(row, 1);
            const QString none = QStringLiteral("該当なし");
            const qsizetype units = figures.indexOf(u'口');
            QString winners = normalized(row.cells[1]);
            QString prize = joinedAfter(row, 2);
            if (units >= 0) {
                winners = figures.left(units + 1);
                prize = figures.mid(units + 1);
            } else if (figures.startsWith(none)) {
                winners = none;
                prize = figures.mid(none.size());
            }
            while (prize.startsWith(u','))
                prize.remove(0, 1);
            typedPrizes.winners[t] = winners.toStdString();
            typedPrizes.prizes[t] = prize.toStdString();
            prizeLines[t] = prizeLines[t + stats::TierCount] = row.line;
            hasPrizes = true;
        } else if (label == QStringLiteral("販売実績額") && row.cells.size() > 1) {
            typedPrizes.sales = joinedAfter(row, 1).toStdString();
            prizeLines[2 * stats::TierCount] = row.line;
            hasPrizes = true;
        }
        if (label == QStringLiteral("本数字") && !mainRow)
            mainRow = &row;
        else if (label.startsWith(QStringLiteral("ボーナス数字")) && !bonusRow)
            bonusRow = &row;
    }
    if (!date)
        return fail(titleLine,
                    QStringLiteral("第%1回の抽せん日が見つかりません。").arg(result.number));
    result.date = *date;

    const QString bonusLabel = QStringLiteral("ボーナス数字");
    const std::vector<QString> mains = cellsAfterLabel(*mainRow, bonusLabel);
    if (mains.size() != static_cast<std::size_t>(game::SetSize))
        return fail(
            mainRow->line,
            QStringLiteral("本数字が5つではありません（%1個あります）。").arg(mains.size()));
    for (std::size_t i = 0; i < mains.size(); ++i) {
        const auto value = lotteryNumber(mains[i]);
        if (!value)
            return fail(mainRow->line,
                        numberFault(QStringLiteral("本数字%1").arg(i + 1), mains[i]));
        result.mainNumbers[i] = *value;
    }

    // The bonus follows ボーナス数字 on the main numbers' line, or on a line of its own.
    std::optional<QString> bonusText;
    int bonusLine = mainRow->line;
    for (qsizetype c = 1; c < mainRow->cells.size() && !bonusText; ++c) {
        if (normalized(mainRow->cells[c]).startsWith(bonusLabel)) {
            const auto after = cellsAfterLabel(*mainRow, QString(), c + 1);
            const QString inCell = normalized(mainRow->cells[c]).mid(bonusLabel.size());
            bonusText = !inCell.isEmpty() ? inCell : after.empty() ? QString() : after.front();
        }
    }
    if (!bonusText && bonusRow) {
        bonusLine = bonusRow->line;
        const QString inCell = normalized(bonusRow->cells.front()).mid(bonusLabel.size());
        const auto after = cellsAfterLabel(*bonusRow, QString());
        bonusText = !inCell.isEmpty() ? inCell : after.empty() ? QString() : after.front();
    }
    if (!bonusText)
        return fail(mainRow->line, QStringLiteral("ボーナス数字が見つかりません。"));
    const auto bonus = lotteryNumber(*bonusText);
    if (!bonus)
        return fail(bonusLine, numberFault(bonusLabel, *bonusText));
    result.bonus = *bonus;
    if (const auto why = numbersFault(result))
        return fail(mainRow->line, *why);
    std::sort(result.mainNumbers.begin(), result.mainNumbers.end());
    history::ImportedDraw draw{result, where(fileName, mainRow->line).toStdString(), {}};
    if (hasPrizes) {
        auto prizes = history::readTypedPrizes(result.number, typedPrizes);
        if (const auto* error = std::get_if<history::PrizeEntryError>(&prizes))
            return fail(prizeLines[static_cast<std::size_t>(error->field)],
                        QString::fromStdString(error->message));
        if (std::get<history::DrawPrizes>(prizes).knowsAnything())
            draw.prizes = std::get<history::DrawPrizes>(prizes);
    }
    return std::vector<history::ImportedDraw>{std::move(draw)};
}

} // namespace

std::optional<QString> decodeResultText(const QByteArray& bytes)
{
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    // Windows writes Shift_JIS as code page 932, which adds NEC and IBM characters (①, ㈱, 髙).
    QStringDecoder shiftJis("windows-31j", QStringConverter::Flag::Stateless);
    if (!shiftJis.isValid())
        shiftJis = QStringDecoder("Shift_JIS", QStringConverter::Flag::Stateless);
    if (!shiftJis.isValid())
        return std::nullopt;
    text = shiftJis.decode(body);
    if (shiftJis.hasError())
        return std::nullopt;
    return text;
}

namespace {

// The program's own history file, as the maker publishes newer ones: it starts with a draw
// number and a quoted six-digit date code (1,"110413",...).
bool isHistoryFile(const QString& text)
{
    static const QRegularExpression Start(QStringLiteral(R"(\A\s*\d+\s*[,\r\n]\s*"\d{6}")"));
    return Start.match(text).hasMatch();
}

ImportOutcome parseHistoryFile(const QString& text, const QString& fileName)
{
    history::DrawHistory read;
    if (const auto error =
            history::parseDrawHistory(text.toStdString(), fileName.toStdString(), read))
        return QString::fromStdString(error->message);
    const std::string source = QStringLiteral("「%1」").arg(fileName).toStdString();
    std::vector<history::ImportedDraw> draws;
    draws.reserve(static_cast<std::size_t>(read.drawCount()));
    for (int number = 1; number <= read.drawCount(); ++number) {
        const std::optional<history::DrawResult> result =
            history::toResult(read.draw(number), number);
        if (!result)
            return QStringLiteral("「%1」の第%2回は、抽せん日か数字が抽せん結果として読めません。")
                .arg(fileName)
                .arg(number);
        draws.push_back({*result, source});
    }
    return draws;
}

ImportOutcome parseFile(const QByteArray& bytes, const QString& fileName, Steps& steps)
{
    const auto text = decodeResultText(bytes);
    if (!text)
        return QStringLiteral("「%1」の文字コードがUTF-8でもShift_JISでもありません。")
            .arg(fileName);
    if (isHistoryFile(*text)) {
        if (!steps.carryOn(text->size(), text->size()))
            return ReadStopped{};
        return parseHistoryFile(*text, fileName);
    }
    RowReader reader(*text, steps);
    std::vector<Row> leading;
    while (leading.size() < LeadingRows) {
        auto row = reader.next();
        if (!row)
            break;
        leading.push_back(std::move(*row));
    }
    if (steps.stopped())
        return ReadStopped{};
    if (const auto header = findHeader(leading))
        return parseTable(leading, *header, reader, fileName, steps, text->size());
    // The whole text counts as read: the rest cannot make it a table or a sheet.
    if (!steps.carryOn(text->size(), text->size()))
        return ReadStopped{};
    if (isSheet(leading))
        return parseSheet(leading, fileName);
    return QStringLiteral(
               "「%1」は抽せん結果のファイルとして読めません。開催回・抽せん日・本数字1～5・"
               "ボーナス数字（または draw, date, n1～n5, bonus）の見出しの行がある表か、"
               "「第○回ミニロト」と本数字・ボーナス数字の行がある1回分の当せん番号の"
               "ファイル、またはこのソフトの過去分析用データ（MVMLDB.MVD）を選んでください。")
        .arg(fileName);
}

} // namespace

std::variant<year_month_day, QString> parseWrittenDate(const QString& text)
{
    return parseDate(text);
}

ImportOutcome parseResultFile(const QByteArray& bytes, const QString& fileName,
                              const ReadProgress& progress)
{
    Steps steps(progress, 0, 1);
    return parseFile(bytes, fileName, steps);
}

ImportOutcome readResultFiles(const QStringList& paths, const ReadProgress& progress)
{
    std::vector<history::ImportedDraw> all;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        Steps steps(progress, static_cast<int>(i), static_cast<int>(paths.size()));
        if (!steps.carryOn(0, 1))
            return ReadStopped{};
        const files::ReadResult file =
            files::readRegularFile(QFile::encodeName(path).toStdString(), ResultFileLimit);
        if (file.status != files::ReadStatus::Read)
            return QStringLiteral("「%1」を読めません。%2")
                .arg(QDir::toNativeSeparators(path),
                     QString::fromStdString(files::failureText(file, ResultFileLimit)));
        auto draws =
            parseFile(QByteArray::fromStdString(file.bytes), QFileInfo(path).fileName(), steps);
        if (!std::holds_alternative<std::vector<history::ImportedDraw>>(draws))
            return draws;
        auto& read = std::get<std::vector<history::ImportedDraw>>(draws);
        all.insert(all.end(), std::make_move_iterator(read.begin()),
                   std::make_move_iterator(read.end()));
    }
    return all;
}

} // namespace formats
