/*
 * The file's bytes are split into line ranges and scanned for a section and key. The value is then
 * either read out or spliced into a copy of the bytes, so every other byte is kept exactly. Only
 * the first section with a matching name is searched. writeProfileString first checks the names
 * and reads the old contents, then commits through QSaveFile.
 */
#include "services/profile_file.h"

#include <QFile>
#include <QSaveFile>

#include <optional>
#include <vector>

namespace services {
namespace {

// One line of the file as byte offsets: its text, then its line ending (if any) up to `end`.
struct Line
{
    qsizetype begin = 0;
    // textEnd stops before the '\n' and before a CR just ahead of it; end is one past the '\n', or
    // the file size on a last line without one.
    qsizetype textEnd = 0;
    qsizetype end = 0;
};

std::vector<Line> splitLines(const QByteArray& contents)
{
    std::vector<Line> lines;
    qsizetype pos = contents.startsWith("\xEF\xBB\xBF") ? 3 : 0; // a BOM belongs to no line
    while (pos < contents.size()) {
        const qsizetype newline = contents.indexOf('\n', pos);
        Line line{pos, newline < 0 ? contents.size() : newline, 0};
        line.end = newline < 0 ? contents.size() : newline + 1;
        // Only a CR directly before '\n' is cut off; a lone CR stays in the text. For example,
        // "a=1\r\n" at offset 0 gives begin 0, textEnd 3 and end 5.
        if (newline >= 0 && line.textEnd > pos && contents[line.textEnd - 1] == '\r')
            --line.textEnd;
        lines.push_back(line);
        pos = line.end;
    }
    return lines;
}

QByteArray textOf(const QByteArray& contents, const Line& line)
{
    return contents.mid(line.begin, line.textEnd - line.begin);
}

bool sameName(const QByteArray& raw, const QString& name)
{
    return QString::fromUtf8(raw.trimmed()).compare(name.trimmed(), Qt::CaseInsensitive) == 0;
}

std::optional<QByteArray> sectionName(const QByteArray& text)
{
    const QByteArray trimmed = text.trimmed();
    // Anything after the first ']' is ignored, and the name is left untrimmed for sameName to
    // trim: "[ Main ] ;x" gives " Main ".
    const qsizetype close = trimmed.indexOf(']');
    if (!trimmed.startsWith('[') || close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1);
}

bool isComment(const QByteArray& text)
{
    const QByteArray trimmed = text.trimmed();
    return trimmed.startsWith(';') || trimmed.startsWith('#');
}

// Where a key stands in a file: its section's header, the key's own line, and the line after
// which a new key of that section goes.
struct Place
{
    std::optional<size_t> section;
    std::optional<size_t> key;
    // lastEntry starts at the section header and moves to each key line seen, so a new key follows
    // the section's last key, or the header if it has none.
    size_t lastEntry = 0;
};

Place find(const QByteArray& contents, const std::vector<Line>& lines, const QString& section,
           const QString& key)
{
    Place place;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QByteArray text = textOf(contents, lines[i]);
        if (const auto name = sectionName(text)) {
            if (place.section)
                break; // the first section of that name is the one that counts
            if (sameName(*name, section))
                place.section = place.lastEntry = i;
            continue;
        }
        // Lines before the section and comments are skipped. Lines without '=' never move
        // lastEntry, so a new key goes before any trailing blank lines.
        if (!place.section || isComment(text))
            continue;
        const qsizetype equals = text.indexOf('=');
        if (equals < 0)
            continue;
        place.lastEntry = i;
        // Only the text before the first '=' names the key, so "a=b=c" is key "a".
        if (sameName(text.left(equals), key)) {
            place.key = i;
            break;
        }
    }
    return place;
}

QByteArray lineEnding(const QByteArray& contents)
{
    const qsizetype newline = contents.indexOf('\n');
    // The first line break decides for the whole file; a file with no break gets LF.
    return newline > 0 && contents[newline - 1] == '\r' ? QByteArrayLiteral("\r\n")
                                                        : QByteArrayLiteral("\n");
}

// Offset where the value of a key line starts: after "=" and the spaces that follow it.
qsizetype valueStart(const QByteArray& contents, const Line& line)
{
    qsizetype pos = contents.indexOf('=', line.begin) + 1;
    while (pos < line.textEnd && (contents[pos] == ' ' || contents[pos] == '\t'))
        ++pos;
    return pos;
}

QString checkNames(const QString& section, const QString& key, const QString& value)
{
    const auto breaksLine = [](const QString& s) {
        return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')) ||
               s.contains(QChar(0));
    };
    // ']' in a section, or '=' or a leading '[', ';' or '#' in a key, would read back as a header,
    // comment or other key.
    if (section.trimmed().isEmpty() || breaksLine(section) || section.contains(QLatin1Char(']')))
        return QStringLiteral("セクション名が正しくありません: ") + section;
    const QString k = key.trimmed();
    if (k.isEmpty() || breaksLine(key) || k.contains(QLatin1Char('=')) ||
        k.startsWith(QLatin1Char('[')) || k.startsWith(QLatin1Char(';')) ||
        k.startsWith(QLatin1Char('#')))
        return QStringLiteral("キー名が正しくありません: ") + key;
    if (breaksLine(value))
        return QStringLiteral("値に改行を含めることはできません。");
    return {};
}

} // namespace

QString profileValue(const QByteArray& contents, const QString& section, const QString& key,
                     const QString& defaultValue)
{
    const std::vector<Line> lines = splitLines(contents);
    const Place place = find(contents, lines, section, key);
    if (!place.key)
        return defaultValue;
    const Line& line = lines[*place.key];
    const qsizetype start = valueStart(contents, line);
    QByteArray value = contents.mid(start, line.textEnd - start).trimmed();
    // Hand-edited files quote values as the classic reader allows: IDNM="" means empty, not two
    // quote marks, or the logon window would take a blank identifier for a registered one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return QString::fromUtf8(value);
}

QByteArray withProfileValue(const QByteArray& contents, const QString& section, const QString& key,
                            const QString& value)
{
    const std::vector<Line> lines = splitLines(contents);
    const Place place = find(contents, lines, section, key);
    const QByteArray eol = lineEnding(contents);
    // The key is written trimmed but the value as given; profileValue trims it again on reading.
    const QByteArray entry = key.trimmed().toUtf8() + '=' + value.toUtf8();
    QByteArray result = contents;
    if (place.key) {
        const Line& line = lines[*place.key];
        const qsizetype start = valueStart(contents, line);
        // Only the value is replaced, keeping the key's spelling, the spaces after '=' and the
        // line ending: "Key = old\r\n" becomes "Key = new\r\n".
        return result.replace(start, line.textEnd - start, value.toUtf8());
    }
    if (place.section) {
        const Line& line = lines[place.lastEntry];
        // When the last key line has no line break, a break is put before the new entry instead of
        // after it.
        const bool ended = line.end > line.textEnd;
        return result.insert(line.end, ended ? entry + eol : eol + entry);
    }
    // A missing section is appended at the end, after a break if the last line lacks one.
    if (!result.isEmpty() && !result.endsWith('\n'))
        result += eol;
    return result + '[' + section.trimmed().toUtf8() + ']' + eol + entry + eol;
}

QString readProfileString(const QString& path, const QString& section, const QString& key,
                          const QString& defaultValue)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return defaultValue;
    return profileValue(file.readAll(), section, key, defaultValue);
}

ServiceResult writeProfileString(const QString& path, const QString& section, const QString& key,
                                 const QString& value)
{
    if (const QString bad = checkNames(section, key, value); !bad.isEmpty())
        return ServiceResult::failure(bad);
    QByteArray contents;
    QFile existing(path);
    // An existing file that cannot be read fails here rather than being overwritten with only the
    // new key.
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return ServiceResult::failure(QStringLiteral("読み込めません: ") +
                                          existing.errorString());
        contents = existing.readAll();
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return ServiceResult::failure(QStringLiteral("書き込めません: ") + out.errorString());
    // Member details live here: only their owner should be able to read them.
    if (!out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        out.cancelWriting();
        return ServiceResult::failure(QStringLiteral("権限を設定できません: ") + out.errorString());
    }
    const QByteArray updated = withProfileValue(contents, section, key, value);
    // QSaveFile discards its temporary file when destroyed uncommitted, so a short write leaves
    // the old file untouched.
    if (out.write(updated) != updated.size() || !out.commit())
        return ServiceResult::failure(QStringLiteral("書き込めません: ") + out.errorString());
    return ServiceResult::success();
}

} // namespace services
