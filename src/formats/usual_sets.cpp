/*
 * Keeps a player's usual sets in a file of one JSON object per line, and reads, adds and removes
 * them. formatUsualSet writes a record by hand with the version, the save time, the first draw and
 * the numbers. parseUsualSet accepts a line only if the version matches, the time parses, "from"
 * is a whole number from 1 to 999999, and the numbers pass game::checkNumbers; it then sorts them.
 * readUsualSets skips blank lines and counts lines that fail to parse. addUsualSet and
 * removeUsualSet each give rewriteLog a function that turns the current text into the new text, or
 * into a Japanese refusal message.
 */
#include "formats/usual_sets.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

#include "formats/regular_file.h"
#include "game/game.h"

namespace formats {

namespace {

// Written as "v", and parseUsualSet requires it back, so a line with any other version is counted
// as damaged.
constexpr int FormatVersion = 1;
// 1 MiB, passed both to the read and to failureText so that the message names the same limit.
constexpr std::size_t FileLimit = 1024 * 1024;
constexpr int HighestDrawNumber = 999999;

// Each piece keeps its '\n' and a last piece without one is kept as it is, so joining the pieces
// gives back the text: "a\nb" gives "a\n" and "b". Empty text gives no pieces, and the views point
// into `text`, which must outlive them.
QList<QByteArrayView> linesOf(QByteArrayView text)
{
    QList<QByteArrayView> lines;
    while (!text.isEmpty()) {
        const qsizetype end = text.indexOf('\n');
        const qsizetype length = end < 0 ? text.size() : end + 1;
        lines.append(text.first(length));
        text = text.sliced(length);
    }
    return lines;
}

QString shown(const QString& file)
{
    return QDir::toNativeSeparators(file);
}

// Numbers joined by single spaces for messages, e.g. "3 8 15 22 29".
QString setText(const ProposalSet& set)
{
    QStringList numbers;
    for (int n : set)
        numbers << QString::number(n);
    return numbers.join(u' ');
}

} // namespace

QByteArray formatUsualSet(const UsualSet& usual)
{
    // Converts to a fixed offset equal to its own, so the same instant is written together with
    // that offset.
    const QDateTime saved = usual.savedAt.toOffsetFromUtc(usual.savedAt.offsetFromUtc());
    // Keys are always written in the same order and with no spaces, so equal records give equal
    // bytes, which sameUsualSet relies on.
    QByteArray line = "{\"v\":" + QByteArray::number(FormatVersion) + ",\"saved\":\"" +
                      saved.toString(Qt::ISODate).toLatin1() +
                      "\",\"from\":" + QByteArray::number(usual.fromDraw) + ",\"set\":[";
    for (std::size_t i = 0; i < usual.set.size(); ++i)
        line += (i > 0 ? "," : "") + QByteArray::number(usual.set[i]);
    return line + "]}\n";
}

std::optional<UsualSet> parseUsualSet(QByteArrayView line)
{
    // Lines over 1024 bytes are refused before any JSON parsing.
    if (line.size() > 1024)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // toInt(-1) turns a missing or non-integer "v" into -1, which never matches.
    if (object.value(u"v").toInt(-1) != FormatVersion)
        return std::nullopt;
    UsualSet usual;
    usual.savedAt = QDateTime::fromString(object.value(u"saved").toString(), Qt::ISODate);
    const QJsonValue from = object.value(u"from");
    const double fromValue = from.toDouble(-1);
    // "from" must be a JSON number with no fraction: 1417 passes, 1417.5 fails, and the string
    // "1417" fails isDouble.
    if (!usual.savedAt.isValid() || !from.isDouble() || fromValue != static_cast<int>(fromValue) ||
        fromValue < 1 || fromValue > HighestDrawNumber)
        return std::nullopt;
    usual.fromDraw = static_cast<int>(fromValue);
    const QJsonArray numbers = object.value(u"set").toArray();
    // A missing or non-array "set" reads as an empty array, so it is refused here like any wrong
    // count.
    if (numbers.size() != game::SetSize)
        return std::nullopt;
    std::vector<game::ReadNumber> read;
    for (const QJsonValue value : numbers) {
        const double n = value.toDouble(-1);
        // A non-number or fractional entry becomes an empty ReadNumber, which checkNumbers reports
        // as Unreadable.
        read.push_back(value.isDouble() && n == static_cast<int>(n)
                           ? game::ReadNumber(static_cast<int>(n))
                           : std::nullopt);
    }
    // Any problem at all (unreadable, outside 1 to 31, or repeated) rejects the whole line.
    if (game::checkNumbers(read))
        return std::nullopt;
    // Every ReadNumber is engaged here, because checkNumbers has just passed them.
    std::transform(read.begin(), read.end(), usual.set.begin(),
                   [](game::ReadNumber n) { return *n; });
    // Sorting makes [29,3,8,15,22] and [3,8,15,22,29] the same set.
    std::sort(usual.set.begin(), usual.set.end());
    return usual;
}

// Equal only when the save time, the first draw and the numbers all match, byte for byte as
// written.
bool sameUsualSet(const UsualSet& a, const UsualSet& b)
{
    return formatUsualSet(a) == formatUsualSet(b);
}

UsualSetsReading readUsualSets(const QString& file)
{
    UsualSetsReading reading;
    // An empty name gives an empty reading with no error.
    if (file.isEmpty())
        return reading;
    const files::ReadResult read =
        files::readRegularFile(QFile::encodeName(file).toStdString(), FileLimit);
    // A missing file is not an error: it reads as no sets.
    if (read.status == files::ReadStatus::Missing)
        return reading;
    if (read.status != files::ReadStatus::Read) {
        reading.error =
            QStringLiteral("いつもの数字 %1 を読めません。%2")
                .arg(shown(file), QString::fromStdString(files::failureText(read, FileLimit)));
        return reading;
    }
    for (const QByteArrayView line :
         linesOf(QByteArrayView(read.bytes.data(), static_cast<qsizetype>(read.bytes.size())))) {
        // Blank lines count neither as sets nor as damaged lines.
        if (line.trimmed().isEmpty())
            continue;
        if (const std::optional<UsualSet> usual = parseUsualSet(line.trimmed()))
            reading.sets.append(*usual);
        else
            ++reading.damagedLines;
    }
    return reading;
}

Result addUsualSet(const QString& file, const UsualSet& usual)
{
    if (file.isEmpty())
        return Result::failure(QStringLiteral("いつもの数字を置くフォルダがありません。"));
    return rewriteLog(
        file,
        [&](const QByteArray& text) -> std::variant<QByteArray, QString> {
            QByteArray result;
            bool placed = false;
            int count = 0;
            for (const QByteArrayView line : linesOf(text)) {
                const std::optional<UsualSet> read = parseUsualSet(line.trimmed());
                // Only the numbers are compared, whatever the time or draw; parsed sets are
                // sorted, so `usual.set` must be smallest first to match.
                if (read && read->set == usual.set)
                    return QStringLiteral("%1 はもういつもの数字に入っています。")
                        .arg(setText(usual.set));
                // Only records that parse count toward MaxUsualSets; damaged lines are carried
                // over but not counted.
                count += read ? 1 : 0;
                // Goes in before the first record saved later, keeping time order: records saved
                // at 10:00 and 12:00 with a new one at 11:00 give 10:00, 11:00, 12:00.
                if (!placed && read && read->savedAt > usual.savedAt) {
                    result += formatUsualSet(usual);
                    placed = true;
                }
                result += line;
                // A last line with no newline gets one, so an appended record never joins onto it.
                if (!line.endsWith('\n'))
                    result += '\n';
            }
            // Counted before adding, so with 1000 records already present the new one is refused.
            if (count >= MaxUsualSets)
                return QStringLiteral("いつもの数字は%1組までです。").arg(MaxUsualSets);
            // When no record is later, the new one goes at the end.
            if (!placed)
                result += formatUsualSet(usual);
            return result;
        },
        true);
}

Result removeUsualSet(const QString& file, const UsualSet& usual)
{
    return rewriteLog(file, [&](const QByteArray& text) -> std::variant<QByteArray, QString> {
        QByteArray kept;
        bool removed = false;
        for (const QByteArrayView line : linesOf(text)) {
            // Only the first matching line is dropped; a later duplicate stays.
            if (!removed) {
                const std::optional<UsualSet> read = parseUsualSet(line.trimmed());
                if (read && sameUsualSet(*read, usual)) {
                    removed = true;
                    continue;
                }
            }
            // Every other line, damaged ones included, is kept byte for byte.
            kept += line;
        }
        // Nothing matched, so the rewrite is refused with a message naming the set and the file.
        if (!removed)
            return QStringLiteral("%1 はいつもの数字 %2 にもうありません。")
                .arg(setText(usual.set), shown(file));
        return kept;
    });
}

} // namespace formats
