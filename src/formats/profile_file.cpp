#include "formats/profile_file.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <optional>
#include <vector>

#include "formats/atomic_file.h"
#include "formats/regular_file.h"

namespace formats {
namespace {

// One line of the file as byte offsets: its text, then its line ending (if any) up to `end`.
struct Line
{
    qsizetype begin = 0;
    qsizetype textEnd = 0;
    qsizetype end = 0;
};

const QByteArray ByteOrderMark("\xEF\xBB\xBF");

std::vector<Line> splitLines(const QByteArray& contents)
{
    std::vector<Line> lines;
    qsizetype pos = contents.startsWith(ByteOrderMark) ? 3 : 0; // a BOM belongs to no line
    while (pos < contents.size()) {
        qsizetype textEnd = pos;
        while (textEnd < contents.size() && contents[textEnd] != '\n' && contents[textEnd] != '\r')
            ++textEnd;
        qsizetype end = textEnd;
        if (end < contents.size())
            end += contents[end] == '\r' && end + 1 < contents.size() && contents[end + 1] == '\n'
                       ? 2
                       : 1;
        lines.push_back(Line{pos, textEnd, end});
        pos = end;
    }
    return lines;
}

bool endsWithLineBreak(const QByteArray& contents)
{
    return contents.endsWith('\n') || contents.endsWith('\r');
}

QByteArray textOf(const QByteArray& contents, const Line& line)
{
    return contents.mid(line.begin, line.textEnd - line.begin);
}

// QString::fromUtf8 drops a leading U+FEFF as a byte-order mark; inside a file it is part of a
// name or a value, and dropping it would make a name so spelled unfindable.
QString decoded(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

bool sameName(const QByteArray& raw, const QString& name)
{
    return decoded(raw).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0;
}

std::optional<QByteArray> sectionName(const QByteArray& text)
{
    const QByteArray trimmed = text.trimmed();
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
        if (!place.section || isComment(text))
            continue;
        const qsizetype equals = text.indexOf('=');
        if (equals < 0)
            continue;
        place.lastEntry = i;
        if (sameName(text.left(equals), key)) {
            place.key = i;
            break;
        }
    }
    return place;
}

// The file's own line ending, taken from its first line break.
QByteArray lineEnding(const QByteArray& contents)
{
    const qsizetype pos = contents.indexOf('\n');
    const qsizetype cr = contents.indexOf('\r');
    if (cr >= 0 && (pos < 0 || cr < pos))
        return contents.mid(cr, 2) == "\r\n" ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\r");
    return QByteArrayLiteral("\n");
}

// Offset where the value of a key line starts: after "=" and the spaces that follow it.
qsizetype valueStart(const QByteArray& contents, const Line& line)
{
    qsizetype pos = contents.indexOf('=', line.begin) + 1;
    while (pos < line.textEnd && (contents[pos] == ' ' || contents[pos] == '\t'))
        ++pos;
    return pos;
}

// A value as the reader sees the text after "=".
QString valueOf(const QByteArray& raw)
{
    QByteArray value = raw.trimmed();
    // Hand-edited files quote values as the classic reader allows: IDNM="" means empty, not two
    // quote marks, or the logon window would take a blank identifier for a registered one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return decoded(value);
}

// The value as it goes into the file: plain when it reads back as it is, which keeps files
// readable by earlier versions; else quoted, since the reader takes off exactly one pair.
QByteArray valueText(const QString& value)
{
    const QByteArray plain = value.toUtf8();
    if (valueOf(plain) == value)
        return plain;
    return '"' + plain + '"';
}

} // namespace

QString profileEntryProblem(const QString& section, const QString& key, const QString& value)
{
    const auto breaksLine = [](const QString& s) {
        return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')) ||
               s.contains(QChar(0));
    };
    if (section.trimmed().isEmpty() || breaksLine(section) || section.contains(QLatin1Char(']')) ||
        !section.isValidUtf16())
        return QStringLiteral("セクション名が正しくありません: ") + section;
    const QString k = key.trimmed();
    if (k.isEmpty() || breaksLine(key) || k.contains(QLatin1Char('=')) ||
        k.startsWith(QLatin1Char('[')) || k.startsWith(QLatin1Char(';')) ||
        k.startsWith(QLatin1Char('#')) || !key.isValidUtf16())
        return QStringLiteral("キー名が正しくありません: ") + key;
    if (breaksLine(value))
        return QStringLiteral("値に改行を含めることはできません。");
    if (!value.isValidUtf16())
        return QStringLiteral("値に対になっていないサロゲート文字があります。");
    return {};
}

namespace {

QString quoted(const QString& path)
{
    return QStringLiteral("設定ファイル「") + path + QStringLiteral("」");
}

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// A save would write through a link to its target (and leave that file 0600); anything else that is
// not a regular file cannot be replaced by one either.
Result checkReplaceable(const QString& path)
{
    int error = 0;
    const files::FileKind kind = files::kindOf(QFile::encodeName(path).toStdString(), &error);
    if (error == 0 && kind == files::FileKind::Link)
        return Result::failure(quoted(path) + fromStd(files::linkRefusalText()));
    if (error == 0 && kind != files::FileKind::Regular)
        return Result::failure(quoted(path) + QStringLiteral("は通常のファイルではなく") +
                               fromStd(files::kindName(kind)) +
                               QStringLiteral("なので書き換えません。"));
    return Result::success();
}

Result readFile(const QString& path, QByteArray& contents, files::LinkPolicy links)
{
    contents.clear();
    const files::ReadResult read =
        files::readRegularFile(QFile::encodeName(path).toStdString(), ProfileFileLimit, links);
    if (read.status == files::ReadStatus::Missing)
        return Result::success();
    if (read.status != files::ReadStatus::Read)
        return Result::failure(quoted(path) + fromStd(files::reasonText(read, ProfileFileLimit)));
    contents = QByteArray::fromStdString(read.bytes);
    return Result::success();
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
    return valueOf(contents.mid(start, line.textEnd - start));
}

QByteArray withProfileValue(const QByteArray& contents, const QString& section, const QString& key,
                            const QString& value)
{
    const std::vector<Line> lines = splitLines(contents);
    const Place place = find(contents, lines, section, key);
    const QByteArray eol = lineEnding(contents);
    const QByteArray text = valueText(value);
    const QByteArray entry = key.trimmed().toUtf8() + '=' + text;
    QByteArray result = contents;
    if (place.key) {
        const Line& line = lines[*place.key];
        const qsizetype start = valueStart(contents, line);
        return result.replace(start, line.textEnd - start, text);
    }
    if (place.section) {
        const Line& line = lines[place.lastEntry];
        const bool ended = line.end > line.textEnd;
        return result.insert(line.end, ended ? entry + eol : eol + entry);
    }
    if (!result.isEmpty() && !endsWithLineBreak(result))
        result += eol;
    return result + '[' + section.trimmed().toUtf8() + ']' + eol + entry + eol;
}

Result readProfileFile(const QString& path, QByteArray& contents)
{
    return readFile(path, contents, files::LinkPolicy::Follow);
}

QString readProfileString(const QString& path, const QString& section, const QString& key,
                          const QString& defaultValue)
{
    QByteArray contents;
    if (!readProfileFile(path, contents))
        return defaultValue;
    return profileValue(contents, section, key, defaultValue);
}

Result writeProfileStrings(const QString& path, const QString& section,
                           const QList<ProfileEntry>& entries)
{
    for (const ProfileEntry& entry : entries)
        if (const QString bad = profileEntryProblem(section, entry.key, entry.value);
            !bad.isEmpty())
            return Result::failure(bad);
    if (path.isEmpty())
        return Result::failure(
            QStringLiteral("設定ファイル「%1」を置くフォルダがないため、保存できません。"
                           "ホームフォルダを確かめて下さい。")
                .arg(QLatin1String(ProfileFileName)));
    if (const Result replaceable = checkReplaceable(path); !replaceable)
        return replaceable;
    QByteArray contents;
    if (const Result read = readFile(path, contents, files::LinkPolicy::Refuse); !read)
        return read;
    for (const ProfileEntry& entry : entries)
        contents = withProfileValue(contents, section, entry.key, entry.value);

    // Member details live here: only their owner should be able to read them.
    const FolderLock lock(path);
    removeStrayTemporaries(path);
    if (const auto why =
            replaceFile({path, contents, QFileDevice::ReadOwner | QFileDevice::WriteOwner, {}, {}}))
        return Result::failure(quoted(path) + QStringLiteral("を保存できません：") + *why);
    return Result::success();
}

Result writeProfileString(const QString& path, const QString& section, const QString& key,
                          const QString& value)
{
    return writeProfileStrings(path, section, {ProfileEntry{key, value}});
}

} // namespace formats
