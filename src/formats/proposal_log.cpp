#include "formats/proposal_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "formats/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace formats {
namespace {

// Bumped when a record changes shape; a line of another version is not read as this one.
constexpr int FormatVersion = 1;
constexpr int HighestDrawNumber = 999999;

// A line holds its sets at under 20 bytes each, beside a few hundred bytes of the rest.
constexpr qsizetype LongestLine = 20 * qsizetype{MaxSetsPerRecord} + 4096;

const char* methodName(game::Method mode)
{
    switch (mode) {
    case game::Method::Whim:
        return "whim";
    case game::Method::DataNarrowing:
        return "narrowing";
    case game::Method::Wheel:
        return "wheel";
    }
    return "whim";
}

std::optional<game::Method> methodNamed(const QString& name)
{
    for (game::Method mode : {game::Method::Whim, game::Method::DataNarrowing, game::Method::Wheel})
        if (name == QLatin1String(methodName(mode)))
            return mode;
    return std::nullopt;
}

// "t/m" with 2 <= t <= m <= 5: what a guarantee over five-number sets can promise.
bool isGuarantee(const QString& text)
{
    if (text.size() != 3 || text[1] != u'/')
        return false;
    const int matches = text[0].digitValue();
    const int inPool = text[2].digitValue();
    return matches >= 2 && matches <= inPool && inPool <= game::SetSize;
}

QByteArray numberList(const int* begin, const int* end)
{
    QByteArray text = "[";
    for (const int* n = begin; n != end; ++n) {
        if (n != begin)
            text += ',';
        text += QByteArray::number(*n);
    }
    return text + ']';
}

std::optional<int> integerIn(const QJsonValue& value, int lowest, int highest)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!(number >= lowest && number <= highest) || number != std::floor(number))
        return std::nullopt;
    return static_cast<int>(number);
}

// Distinct lottery numbers, between `fewest` and `most` of them, smallest first.
std::optional<std::vector<int>> numbersOf(const QJsonValue& value, int fewest, int most)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    if (array.size() < fewest || array.size() > most)
        return std::nullopt;
    std::vector<game::ReadNumber> read;
    for (const QJsonValue item : array)
        read.push_back(
            integerIn(item, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (game::checkNumbers(read))
        return std::nullopt;
    std::vector<int> numbers;
    for (const game::ReadNumber& n : read)
        numbers.push_back(*n);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QString systemReason(int error)
{
    return QString::fromStdString(files::systemErrorText(error));
}

// Writes all of `data` at the file's end, through short writes and interruptions.
bool writeAll(int fd, const QByteArray& data)
{
    const char* next = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

// Another copy of the program may be saving at the same moment; it holds the lock only for
// one write. A lock that is never let go must not freeze this window.
bool lockForAppend(int fd)
{
    using namespace std::chrono_literals;
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return true; // a file system without locks: the append is still one write
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// A file's mode bits as Qt names them; its owner may always read and write it.
QFileDevice::Permissions permissionsOf(mode_t mode)
{
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const std::pair<mode_t, QFileDevice::Permission> bits[] = {
        {S_IXUSR, QFileDevice::ExeOwner},   {S_IRGRP, QFileDevice::ReadGroup},
        {S_IWGRP, QFileDevice::WriteGroup}, {S_IXGRP, QFileDevice::ExeGroup},
        {S_IROTH, QFileDevice::ReadOther},  {S_IWOTH, QFileDevice::WriteOther},
        {S_IXOTH, QFileDevice::ExeOther}};
    for (const auto& [bit, permission] : bits)
        if (mode & bit)
            permissions |= permission;
    return permissions;
}

} // namespace

Result rewriteLog(const QString& file, const LogChange& change, bool create)
{
    const QString shown = QDir::toNativeSeparators(file);
    const QByteArray name = QFile::encodeName(file);
    if (create)
        QDir().mkpath(QFileInfo(file).path()); // a failure shows as the open's reason below
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd =
            ::open(name.constData(),
                   O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | (create ? O_CREAT : 0),
                   S_IRUSR | S_IWUSR);
        if (fd < 0)
            return Result::failure(QStringLiteral("予想の記録 %1 を開けません（%2）。")
                                       .arg(shown, systemReason(errno)));
        struct stat info
        {
        };
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return Result::failure(
                QStringLiteral("予想の記録 %1 は普通のファイルではないため、書き換えません。")
                    .arg(shown));
        }
        if (!lockForAppend(fd)) {
            ::close(fd);
            return Result::failure(
                QStringLiteral("予想の記録 %1 をほかのプログラムが使っています。しばらくしてから、"
                               "もう一度試してください。")
                    .arg(shown));
        }
        // Another copy may have put a new file in place while this one waited for the lock.
        struct stat now
        {
        };
        if (::fstat(fd, &info) != 0 || ::stat(name.constData(), &now) != 0 ||
            now.st_ino != info.st_ino || now.st_dev != info.st_dev) {
            ::close(fd);
            continue;
        }
        if (info.st_size > ProposalLogReadLimit) {
            ::close(fd);
            return Result::failure(
                QStringLiteral("予想の記録 %1 が大きすぎるため、書き換えません。").arg(shown));
        }
        QByteArray text(static_cast<qsizetype>(info.st_size), Qt::Uninitialized);
        qsizetype got = 0;
        while (got < text.size()) {
            const ssize_t n =
                ::pread(fd, text.data() + got, static_cast<size_t>(text.size() - got), got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                const int error = n < 0 ? errno : EIO;
                ::close(fd);
                return Result::failure(QStringLiteral("予想の記録 %1 を読めません（%2）。")
                                           .arg(shown, systemReason(error)));
            }
            got += n;
        }
        const auto changed = change(text);
        if (const auto* why = std::get_if<QString>(&changed)) {
            ::close(fd);
            return Result::failure(*why);
        }
        const QByteArray& next = std::get<QByteArray>(changed);
        QSaveFile out(file);
        errno = 0;
        const bool written = out.open(QIODevice::WriteOnly) &&
                             out.setPermissions(permissionsOf(info.st_mode)) &&
                             out.write(next) == next.size() && out.commit();
        const int error = errno;
        // Only now: an append that waits for the lock must find the new file in place.
        ::close(fd);
        if (!written)
            return Result::failure(
                QStringLiteral("予想の記録 %1 を書き換えられません（%2）。記録は元のままです。")
                    .arg(shown, error != 0 ? systemReason(error) : out.errorString()));
        return Result::success();
    }
    return Result::failure(
        QStringLiteral("予想の記録 %1 がほかのプログラムに書き換えられ続けています。"
                       "しばらくしてから、もう一度試してください。")
            .arg(shown));
}

namespace {

// The lines of `text`, each with its line feed; a last line without one keeps none.
QList<QByteArrayView> linesOf(const QByteArray& text)
{
    QList<QByteArrayView> lines;
    QByteArrayView rest = text;
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        const qsizetype length = end < 0 ? rest.size() : end + 1;
        lines.append(rest.first(length));
        rest = rest.sliced(length);
    }
    return lines;
}

} // namespace

ProposalRecord proposalRecord(const predict::PredictionRun& run, int drawNumber,
                              std::optional<QDate> drawDate, const QDateTime& savedAt)
{
    ProposalRecord record;
    record.savedAt = savedAt;
    record.drawNumber = drawNumber;
    record.drawDate = drawDate;
    record.mode = run.mode;
    record.pool = run.pool;
    record.sets.resize(game::SetsPerRun);
    for (int row = 1; row <= game::SetsPerRun; ++row) {
        ProposalSet& set = record.sets.at(static_cast<std::size_t>(row - 1));
        for (int position = 1; position <= game::SetSize; ++position)
            set.at(static_cast<std::size_t>(position - 1)) = run.predictions.at(row, position);
        std::sort(set.begin(), set.end());
    }
    return record;
}

QByteArray formatProposal(const ProposalRecord& record)
{
    // Written by hand rather than through QJsonObject, which would sort the keys: a person
    // reading the file meets the time and the draw first.
    const QDateTime saved = record.savedAt.toOffsetFromUtc(record.savedAt.offsetFromUtc());
    QByteArray line = "{\"v\":" + QByteArray::number(FormatVersion) + ",\"saved\":\"" +
                      saved.toString(Qt::ISODate).toLatin1() +
                      "\",\"draw\":" + QByteArray::number(record.drawNumber);
    if (record.drawDate)
        line += ",\"drawDate\":\"" + record.drawDate->toString(Qt::ISODate).toLatin1() + '"';
    line += ",\"method\":\"";
    line += methodName(record.mode);
    std::vector<int> pool;
    for (int n = game::LowestNumber; n <= game::HighestNumber; ++n)
        if (record.pool.isAllowed(n))
            pool.push_back(n);
    line += "\",\"pool\":" + numberList(pool.data(), pool.data() + pool.size());
    if (!record.guarantee.isEmpty())
        line += ",\"guarantee\":\"" + record.guarantee.toUtf8() + '"';
    line += ",\"sets\":[";
    for (std::size_t i = 0; i < record.sets.size(); ++i) {
        if (i > 0)
            line += ',';
        line += numberList(record.sets[i].data(), record.sets[i].data() + record.sets[i].size());
    }
    return line + "]}\n";
}

std::optional<ProposalRecord> parseProposal(QByteArrayView line)
{
    if (line.size() > LongestLine)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    if (integerIn(object.value(u"v"), FormatVersion, FormatVersion) != FormatVersion)
        return std::nullopt;

    ProposalRecord record;
    record.savedAt = QDateTime::fromString(object.value(u"saved").toString(), Qt::ISODate);
    if (!record.savedAt.isValid())
        return std::nullopt;

    const std::optional<int> draw = integerIn(object.value(u"draw"), 1, HighestDrawNumber);
    if (!draw)
        return std::nullopt;
    record.drawNumber = *draw;

    const QJsonValue date = object.value(u"drawDate");
    if (!date.isUndefined() && !date.isNull()) {
        const QDate parsed = QDate::fromString(date.toString(), Qt::ISODate);
        if (!parsed.isValid())
            return std::nullopt;
        record.drawDate = parsed;
    }

    const std::optional<game::Method> method = methodNamed(object.value(u"method").toString());
    if (!method)
        return std::nullopt;
    record.mode = *method;
    const bool wheel = record.mode == game::Method::Wheel;

    const QJsonValue guarantee = object.value(u"guarantee");
    if (!guarantee.isUndefined()) {
        record.guarantee = guarantee.toString();
        if (!wheel || !isGuarantee(record.guarantee))
            return std::nullopt;
    }

    const auto pool = numbersOf(object.value(u"pool"), game::SetSize, game::HighestNumber);
    if (!pool)
        return std::nullopt;
    for (int n : *pool)
        record.pool.setAllowed(n, true);

    const QJsonValue sets = object.value(u"sets");
    if (!sets.isArray())
        return std::nullopt;
    const QJsonArray setArray = sets.toArray();
    const bool rightCount = wheel ? setArray.size() >= 1 && setArray.size() <= MaxSetsPerRecord
                                  : setArray.size() == game::SetsPerRun;
    if (!rightCount)
        return std::nullopt;
    record.sets.resize(static_cast<std::size_t>(setArray.size()));
    for (qsizetype i = 0; i < setArray.size(); ++i) {
        const auto numbers = numbersOf(setArray.at(i), game::SetSize, game::SetSize);
        if (!numbers)
            return std::nullopt;
        std::copy(numbers->begin(), numbers->end(),
                  record.sets.at(static_cast<std::size_t>(i)).begin());
    }
    return record;
}

ProposalLogContents parseProposalLog(QByteArrayView text)
{
    ProposalLogContents contents;
    int lineNumber = 0;
    while (!text.isEmpty()) {
        const qsizetype end = text.indexOf('\n');
        const QByteArrayView line = end < 0 ? text : text.first(end);
        text = end < 0 ? QByteArrayView() : text.sliced(end + 1);
        ++lineNumber;
        // Blank lines (an editor's, or CR LF endings) are no damage.
        if (line.trimmed().isEmpty())
            continue;
        if (std::optional<ProposalRecord> record = parseProposal(line.trimmed()))
            contents.records.append(std::move(*record));
        else
            contents.damagedLines.append(lineNumber);
    }
    return contents;
}

ProposalLogReading readProposalLog(const QString& file, qint64 limit)
{
    ProposalLogReading reading;
    if (file.isEmpty())
        return reading;
    // Not blocking on a FIFO's writer, and the type checked on what was opened, not on a name
    // that could be swapped in between.
    const int fd =
        ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT)
            reading.error = QStringLiteral("予想の記録 %1 を開けません。\n理由: %2")
                                .arg(QDir::toNativeSeparators(file), systemReason(errno));
        return reading;
    }
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        reading.error = QStringLiteral("予想の記録 %1 は普通のファイルではないため、読みません。")
                            .arg(QDir::toNativeSeparators(file));
        return reading;
    }
    const qint64 start = std::max<qint64>(0, info.st_size - limit);
    QByteArray text(static_cast<qsizetype>(std::min<qint64>(info.st_size, limit)),
                    Qt::Uninitialized);
    qsizetype got = 0;
    while (got < text.size()) {
        const ssize_t n = ::pread(fd, text.data() + got, static_cast<size_t>(text.size() - got),
                                  static_cast<off_t>(start + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reading.error = QStringLiteral("予想の記録 %1 を読めません。\n理由: %2")
                                .arg(QDir::toNativeSeparators(file), systemReason(errno));
            ::close(fd);
            return reading;
        }
        if (n == 0)
            break; // shortened while being read
        got += n;
    }
    ::close(fd);
    text.truncate(got);

    QByteArrayView wholeLines = text;
    if (start > 0) {
        // The read began inside a line: the newest records are what the window needs.
        const qsizetype firstBreak = wholeLines.indexOf('\n');
        wholeLines = firstBreak < 0 ? QByteArrayView() : wholeLines.sliced(firstBreak + 1);
    }
    reading.contents = parseProposalLog(wholeLines);
    reading.contents.olderPartLeftOut = start > 0;
    return reading;
}

Result appendProposal(const QString& file, const ProposalRecord& record)
{
    const QString shown = QDir::toNativeSeparators(file);
    if (file.isEmpty())
        return Result::failure(QStringLiteral(
            "予想の記録を置くフォルダがありません（ホームフォルダが見つかりません）。"));

    QDir().mkpath(QFileInfo(file).path()); // a failure shows as the open's reason below

    // A link would carry the append into another file, or create one where its target points.
    const QByteArray name = QFile::encodeName(file);
    const int fd =
        ::open(name.constData(),
               O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW,
               S_IRUSR | S_IWUSR);
    if (fd < 0 && errno == ELOOP && files::kindOf(name.toStdString()) == files::FileKind::Link)
        return Result::failure(QStringLiteral("予想の記録 %1 ").arg(shown) +
                               QString::fromStdString(files::linkRefusalText()));
    if (fd < 0)
        return Result::failure(QStringLiteral("予想の記録 %1 を開けません。\n理由: %2")
                                   .arg(shown, systemReason(errno)));
    const auto fail = [fd, &shown](const QString& what, int error) {
        ::close(fd);
        return Result::failure(what.arg(shown, systemReason(error)));
    };

    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        return fail(QStringLiteral("予想の記録 %1 を調べられません。\n理由: %2"), errno);
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Result::failure(
            QStringLiteral("予想の記録 %1 は普通のファイルではないため、書き込みません。")
                .arg(shown));
    }
    QByteArray line = formatProposal(record);
    // Kept only to be read back later: a line the reader would skip as damage is no record.
    if (!parseProposal(line)) {
        ::close(fd);
        return Result::failure(
            QStringLiteral("この予想は記録の形式に合わないため（組は 1〜%1 組、数字は 1〜31 の"
                           "違う数字です）、予想の記録 %2 に保存しません。")
                .arg(MaxSetsPerRecord)
                .arg(shown));
    }
    if (!lockForAppend(fd)) {
        ::close(fd);
        return Result::failure(
            QStringLiteral("予想の記録 %1 をほかのプログラムが使っています。しばらくしてから、"
                           "もう一度保存してください。")
                .arg(shown));
    }
    // The size once the lock is held: another copy may have added a line meanwhile.
    if (::fstat(fd, &info) != 0)
        return fail(QStringLiteral("予想の記録 %1 を調べられません。\n理由: %2"), errno);
    // Or put a rewritten log in its place, after a deletion: the line belongs in the new file.
    struct stat current
    {
    };
    if (::stat(name.constData(), &current) != 0 || current.st_ino != info.st_ino ||
        current.st_dev != info.st_dev) {
        ::close(fd);
        return appendProposal(file, record);
    }
    const off_t before = info.st_size;

    // A crash may have left half a line at the end; it must stay a (damaged) line of its own
    // rather than swallow this record.
    char last = '\n';
    if (before > 0 && ::pread(fd, &last, 1, before - 1) != 1)
        return fail(QStringLiteral("予想の記録 %1 を読めません。\n理由: %2"), errno);
    if (last != '\n')
        line.prepend('\n');

    if (!writeAll(fd, line) || ::fsync(fd) != 0) {
        const int error = errno;
        // Whatever part of the line reached the file goes again, so the file is as it was.
        if (::ftruncate(fd, before) == 0)
            ::fsync(fd);
        return fail(QStringLiteral("予想の記録 %1 に書き込めません。\n理由: %2"), error);
    }
    ::close(fd);
    return Result::success();
}

bool sameRun(const ProposalRecord& a, const ProposalRecord& b)
{
    return formatProposal(a) == formatProposal(b);
}

Result removeProposal(const QString& file, const ProposalRecord& record)
{
    return rewriteLog(file, [&](const QByteArray& text) -> std::variant<QByteArray, QString> {
        QByteArray kept;
        bool removed = false;
        for (const QByteArrayView line : linesOf(text)) {
            if (!removed) {
                const std::optional<ProposalRecord> read = parseProposal(line.trimmed());
                if (read && sameRun(*read, record)) {
                    removed = true;
                    continue;
                }
            }
            kept += line;
        }
        if (!removed)
            return QStringLiteral("この予想は予想の記録 %1 にもうありません。")
                .arg(QDir::toNativeSeparators(file));
        return kept;
    });
}

Result restoreProposal(const QString& file, const ProposalRecord& record)
{
    // The file may be gone since; it comes back with this run.
    return rewriteLog(
        file,
        [&](const QByteArray& text) -> std::variant<QByteArray, QString> {
            QByteArray result;
            bool placed = false;
            for (const QByteArrayView line : linesOf(text)) {
                if (!placed) {
                    const std::optional<ProposalRecord> read = parseProposal(line.trimmed());
                    if (read && read->savedAt > record.savedAt) {
                        result += formatProposal(record);
                        placed = true;
                    }
                }
                result += line;
                // A last line without its line feed must not run into the record after it.
                if (!line.endsWith('\n'))
                    result += '\n';
            }
            if (!placed)
                result += formatProposal(record);
            return result;
        },
        true);
}

} // namespace formats
