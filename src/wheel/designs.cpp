/*
 * Reads a text catalogue of t/t designs: a header line of pool size, matches, set count and
 * origin, then lines of sets, each set SetSize characters naming positions in the Digits alphabet.
 * Each design is checked for ranges, its set count, readable sets, a second copy and, through
 * prove(), the guarantee itself. Any failure refuses that pool size and matches, with a message
 * kept in both refused_ and problems_. find() and refusal() look designs and refusals up, and
 * designText() writes a design back in the form read() accepts.
 */
#include "wheel/designs.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <numeric>

#include "wheel/construction.h"
#include "wheel/proof.h"

namespace wheel {

namespace {

constexpr std::string_view Digits = "0123456789abcdefghijklmnopqrstuv";
constexpr int SetsPerLine = 15;

// Takes one line off the front of `text`, including a last line with no newline, and drops a
// trailing carriage return.
std::string_view nextLine(std::string_view& text)
{
    const auto end = text.find('\n');
    auto line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// A header holds spaces; a line of sets never does.
bool isHeader(std::string_view line)
{
    return line.find(' ') != std::string_view::npos;
}

// True only when the whole of `text` is one number: "12" passes, but "12a" and "" do not.
bool wholeNumber(std::string_view text, int& value)
{
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc{} && stop == end;
}

struct Header
{
    int poolSize = 0;
    int matches = 0;
    int count = 0;
    std::string origin;
};

// Three numbers, each ended by one space, then the origin as the rest of the line, spaces and all.
// "9 3 12 from a table" gives 9, 3, 12 and "from a table"; an empty origin fails.
bool readHeader(std::string_view line, Header& header)
{
    int fields[3] = {};
    for (int& field : fields) {
        const auto space = line.find(' ');
        if (space == std::string_view::npos || !wholeNumber(line.substr(0, space), field))
            return false;
        line.remove_prefix(space + 1);
    }
    header = {fields[0], fields[1], fields[2], std::string(line)};
    return !line.empty();
}

// Five ascending positions below `poolSize`, or 0.
Mask readSet(std::string_view digits, int poolSize)
{
    Mask set = 0;
    int last = -1;
    // Each character's place in Digits is a position, so "0125a" gives positions 0, 1, 2, 5 and
    // 10; positions must rise strictly, which also rules out a repeat.
    for (char c : digits) {
        const auto at = Digits.find(c);
        if (at == std::string_view::npos || static_cast<int>(at) <= last ||
            static_cast<int>(at) >= poolSize)
            return 0;
        last = static_cast<int>(at);
        set |= Mask{1} << at;
    }
    return set;
}

std::string name(int poolSize, int matches)
{
    return std::to_string(poolSize) + "個の数字で" + std::to_string(matches) + "個一致の設計";
}

std::vector<stats::NumberSet> numberSets(const std::vector<Mask>& sets)
{
    std::vector<stats::NumberSet> numbers;
    for (Mask set : sets) {
        stats::NumberSet numberSet{};
        auto* place = numberSet.begin();
        // Positions become numbers counted from 1, matching the pool 1..v that read() proves
        // against.
        for (Mask rest = set; rest != 0; rest &= rest - 1)
            *place++ = std::countr_zero(rest) + 1;
        numbers.push_back(numberSet);
    }
    return numbers;
}

} // namespace

// Refusing also erases a design already accepted for the same pair, so a second copy takes out the
// first; refused_ keeps the latest reason, and problems_ keeps every one.
void Catalogue::refuse(int poolSize, int matches, std::string why)
{
    designs_.erase({poolSize, matches});
    refused_[{poolSize, matches}] = why;
    problems_.push_back(std::move(why));
}

Catalogue Catalogue::read(std::string_view text)
{
    Catalogue catalogue;
    while (!text.empty()) {
        const auto line = nextLine(text);
        if (line.empty() || line.front() == '#')
            continue;
        Header header;
        if (!isHeader(line) || !readHeader(line, header)) {
            catalogue.problems_.push_back("既知の設計の見出しが読めません（" +
                                          std::string(line.substr(0, 40)) + "）。");
            // On to the next header: the sets of an unreadable one belong to no design.
            while (!text.empty() && !isHeader(text.substr(0, text.find('\n'))))
                nextLine(text);
            continue;
        }
        const int v = header.poolSize;
        const int t = header.matches;
        std::vector<Mask> sets;
        bool readable = v >= MinPoolSize && v <= MaxPoolSize && t >= MinMatches && t < SetSize &&
                        header.count > 0 && header.count <= MaxSets;
        // Set lines are consumed even once the design is unreadable, so the line read after this
        // loop is always the next header.
        while (!text.empty() && !isHeader(text.substr(0, text.find('\n')))) {
            const auto digits = nextLine(text);
            if (!readable)
                continue;
            // A line must hold whole sets and must not take the total past the header's count.
            if (digits.size() % SetSize != 0 ||
                sets.size() + digits.size() / SetSize > static_cast<std::size_t>(header.count)) {
                readable = false;
                continue;
            }
            for (std::size_t i = 0; i < digits.size() && readable; i += SetSize) {
                const Mask set = readSet(digits.substr(i, SetSize), v);
                readable = set != 0;
                sets.push_back(set);
            }
        }
        if (readable && sets.size() != static_cast<std::size_t>(header.count))
            readable = false;
        if (!readable) {
            catalogue.refuse(v, t, name(v, t) + "が壊れているため使いません。");
            continue;
        }
        // A pair already refused is refused again here, so a later copy cannot slip in after a
        // broken one.
        if (catalogue.designs_.contains({v, t}) || catalogue.refused_.contains({v, t})) {
            catalogue.refuse(v, t, name(v, t) + "が二度あるため使いません。");
            continue;
        }
        Pool pool(static_cast<std::size_t>(v));
        std::iota(pool.begin(), pool.end(), 1);
        const auto proof = prove(pool, {t, t}, numberSets(sets));
        if (!proof.holds()) {
            catalogue.refuse(v, t, name(v, t) + "が保証を満たさないため使いません。");
            continue;
        }
        catalogue.designs_[{v, t}] = {v, t, std::move(header.origin), std::move(sets)};
    }
    return catalogue;
}

const KnownDesign* Catalogue::find(int poolSize, int matches) const
{
    const auto at = designs_.find({poolSize, matches});
    return at == designs_.end() ? nullptr : &at->second;
}

std::string Catalogue::refusal(int poolSize, int matches) const
{
    const auto at = refused_.find({poolSize, matches});
    return at == refused_.end() ? std::string{} : at->second;
}

std::string designText(const KnownDesign& design)
{
    std::vector<std::string> sets;
    for (Mask set : design.sets) {
        std::string digits;
        for (Mask rest = set; rest != 0; rest &= rest - 1)
            digits += Digits[static_cast<std::size_t>(std::countr_zero(rest))];
        sets.push_back(digits);
    }
    std::sort(sets.begin(), sets.end());
    std::string text = std::to_string(design.poolSize) + ' ' + std::to_string(design.matches) +
                       ' ' + std::to_string(sets.size()) + ' ' + design.origin;
    // SetsPerLine sets to a line with nothing between them; only the header holds spaces, which is
    // how read() tells the two apart.
    for (std::size_t i = 0; i < sets.size(); ++i)
        text += (i % SetsPerLine == 0 ? "\n" : "") + sets[i];
    return text + '\n';
}

} // namespace wheel
