/*
 * Turns a draw history into the program's one-record-a-line text, and tells which line break an
 * existing text uses, so formatDrawHistory can be given lineBreakOf's answer to keep a file's
 * convention.
 */
#include "history/history_text.h"

#include <charconv>

namespace history {

namespace {

void appendNumber(std::string& out, int value)
{
    char digits[8];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

} // namespace

std::string formatDrawHistory(const DrawHistory& history, LineBreak lineBreak)
{
    const std::string_view eol = lineBreak == LineBreak::CrLf ? "\r\n" : "\n";
    std::string out;
    out.reserve(static_cast<std::size_t>(history.drawCount()) * 36);
    for (int d = 1; d <= history.drawCount(); ++d) {
        const DrawRecord& r = history.draw(d);
        appendNumber(out, r.firstItem);
        out += ",\"";
        out += r.dateCode;
        out += '"';
        for (auto n : r.mainNumbers) {
            out += ',';
            appendNumber(out, n);
        }
        out += ',';
        appendNumber(out, r.bonus);
        out += eol;
    }
    return out;
}

LineBreak lineBreakOf(std::string_view text)
{
    const std::size_t first = text.find_first_of("\r\n");
    // Only a first break character of LF gives Lf; a CR first, as in CR LF, or no break at all
    // gives CrLf.
    return first != std::string_view::npos && text[first] == '\n' ? LineBreak::Lf : LineBreak::CrLf;
}

} // namespace history
