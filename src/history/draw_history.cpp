#include "history/draw_history.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "game/excerpt.h"

namespace history {

bool DrawHistory::append(DrawRecord record)
{
    if (records_.size() >= Capacity)
        return false;
    records_.push_back(std::move(record));
    return true;
}

void DrawHistory::reserve(int draws)
{
    records_.reserve(static_cast<std::size_t>(std::clamp(draws, 0, Capacity)));
}

bool DrawHistory::removeLatest()
{
    if (records_.empty())
        return false;
    records_.pop_back();
    return true;
}

bool DrawHistory::replace(int i, DrawRecord record)
{
    if (i < 1 || i > drawCount())
        return false;
    records_[static_cast<std::size_t>(i - 1)] = std::move(record);
    return true;
}

void DrawHistory::clear()
{
    records_.clear();
    analysisWindowStart_ = 0;
}

namespace {

constexpr int ItemsPerRecord = 8;
constexpr int DateCodeItem = 2;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}
// A lone CR counts as a line break too; CR LF is then a break plus a blank line, which is skipped.
bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

enum class ItemFault { None, UnclosedQuote, TextAfterQuote };

// Items point into the file's text: an item can be as long as the file, and is never copied.
struct Item
{
    std::string_view
        text; // quotes and surrounding blanks removed; the raw item when it has a fault
    ItemFault fault = ItemFault::None;
};

// Cuts the file into items. A comma always opens one more item, even an empty one; a line break
// ends an item as well, but a run of line breaks (blank lines) opens none.
class ItemReader
{
public:
    explicit ItemReader(std::string_view text) : text_(text)
    {
        if (text_.starts_with("\xEF\xBB\xBF"))
            text_.remove_prefix(3);
    }

    // True when nothing but blanks and line breaks is left and no comma waits for its item.
    bool atEnd()
    {
        if (afterComma_)
            return false;
        skip(true);
        return pos_ == text_.size();
    }

    Item next()
    {
        skip(!afterComma_);
        afterComma_ = false;
        Item item = peek() == '"' ? readQuoted() : readPlain();
        if (item.fault == ItemFault::None)
            takeSeparator();
        return item;
    }

private:
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    bool atSeparator() const
    {
        return pos_ == text_.size() || peek() == ',' || isLineBreak(peek());
    }

    void skip(bool lineBreaksToo)
    {
        while (pos_ < text_.size() && (isBlank(peek()) || (lineBreaksToo && isLineBreak(peek()))))
            ++pos_;
    }

    Item readPlain()
    {
        const std::size_t start = pos_;
        while (!atSeparator())
            ++pos_;
        std::string_view text = text_.substr(start, pos_ - start);
        while (!text.empty() && isBlank(text.back()))
            text.remove_suffix(1);
        return {text};
    }

    // A quoted item ends with its line: a quote left open there would otherwise pair with the
    // next quote in the file and blame an item on a later line.
    Item readQuoted()
    {
        const std::size_t open = pos_;
        const std::string_view line = restOfLine(open);
        const std::size_t closeInLine = line.find('"', 1);
        if (closeInLine == std::string_view::npos) {
            pos_ = open + line.size();
            return {line, ItemFault::UnclosedQuote};
        }
        const std::size_t close = open + closeInLine;
        pos_ = close + 1;
        skip(false);
        if (!atSeparator()) {
            pos_ = open;
            return {readPlain().text, ItemFault::TextAfterQuote};
        }
        return {text_.substr(open + 1, close - open - 1)};
    }

    std::string_view restOfLine(std::size_t from) const
    {
        std::size_t end = from;
        while (end < text_.size() && !isLineBreak(text_[end]))
            ++end;
        return text_.substr(from, end - from);
    }

    void takeSeparator()
    {
        if (peek() == ',')
            afterComma_ = true;
        if (pos_ < text_.size())
            ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    bool afterComma_ = false;
};

enum class NumberFault { None, NotWhole, OutOfRange };

NumberFault parseInt16(std::string_view text, std::int16_t& out)
{
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::invalid_argument || end != text.data() + text.size())
        return NumberFault::NotWhole;
    if (ec == std::errc::result_out_of_range || value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return NumberFault::OutOfRange;
    out = static_cast<std::int16_t>(value);
    return NumberFault::None;
}

std::int16_t& numberField(DrawRecord& record, int item)
{
    if (item == 1)
        return record.firstItem;
    if (item == ItemsPerRecord)
        return record.bonus;
    return record.mainNumbers.at(static_cast<std::size_t>(item - 3));
}

// Long items (an unclosed quote swallows its whole line) are cut short in the message, and the
// error keeps no more of them than a person would read.
std::string excerpt(std::string_view text)
{
    return game::excerpt(text);
}

constexpr int KeptTextCodePoints = 64;

std::string prefix(const std::string& fileName)
{
    return "過去分析用データ「" + fileName + "」を読めません：";
}

std::string position(int record, int item)
{
    return "第" + std::to_string(record) + "レコードの第" + std::to_string(item) + "項目";
}

LoadError itemError(const std::string& fileName, int record, int item, std::string_view text,
                    const std::string& reason)
{
    return {prefix(fileName) + position(record, item) + "「" + excerpt(text) + "」" + reason,
            record, item, game::excerpt(text, KeptTextCodePoints)};
}

LoadError cutOffError(const std::string& fileName, int record, int item)
{
    return {prefix(fileName) + position(record, item) +
                "の前でファイルが終わっています（レコードが途中で切れています）。",
            record, item, ""};
}

LoadError tooManyError(const std::string& fileName, int record, std::string_view text)
{
    return {prefix(fileName) + "レコードは " + std::to_string(DrawHistory::Capacity) +
                " 件までですが、" + position(record, 1) + "「" + excerpt(text) +
                "」から先にもレコードがあります。",
            record, 1, game::excerpt(text, KeptTextCodePoints)};
}

std::string faultReason(ItemFault fault)
{
    return fault == ItemFault::UnclosedQuote ? "は引用符が閉じていません。"
                                             : "は閉じた引用符の後に余分な文字があります。";
}

std::string numberReason(NumberFault fault)
{
    return fault == NumberFault::NotWhole ? "は整数ではありません。"
                                          : "は -32768 から 32767 までの範囲を外れています。";
}

class RecordReader
{
public:
    RecordReader(std::string_view text, const std::string& fileName)
        : items_(text), fileName_(fileName)
    {
    }

    std::optional<LoadError> readAll(DrawHistory& into)
    {
        for (int record = 1; !items_.atEnd(); ++record) {
            if (into.drawCount() == DrawHistory::Capacity)
                return tooManyError(fileName_, record, items_.next().text);
            DrawRecord draw;
            if (auto error = readRecord(record, draw))
                return error;
            into.append(std::move(draw));
        }
        return std::nullopt;
    }

private:
    std::optional<LoadError> readRecord(int record, DrawRecord& draw)
    {
        for (int item = 1; item <= ItemsPerRecord; ++item) {
            if (item > 1 && items_.atEnd())
                return cutOffError(fileName_, record, item);
            if (auto error = readItem(record, item, draw))
                return error;
        }
        return std::nullopt;
    }

    std::optional<LoadError> readItem(int record, int item, DrawRecord& draw)
    {
        Item read = items_.next();
        if (read.fault != ItemFault::None)
            return itemError(fileName_, record, item, read.text, faultReason(read.fault));
        if (item == DateCodeItem) {
            draw.dateCode = std::string(read.text);
            return std::nullopt;
        }
        const NumberFault fault = parseInt16(read.text, numberField(draw, item));
        if (fault != NumberFault::None)
            return itemError(fileName_, record, item, read.text, numberReason(fault));
        return std::nullopt;
    }

    ItemReader items_;
    const std::string& fileName_;
};

} // namespace

std::optional<LoadError> parseDrawHistory(std::string_view text, const std::string& fileName,
                                          DrawHistory& into)
{
    into.clear();
    DrawHistory parsed;
    // Files hold a record a line: room for them all at once spares the regrowth, which for a
    // whole history costs more than the reading itself.
    parsed.reserve(static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1);
    if (auto error = RecordReader(text, fileName).readAll(parsed))
        return error;
    into = std::move(parsed);
    return std::nullopt;
}

} // namespace history
