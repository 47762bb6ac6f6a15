// The proposal log: each record survives the round trip, a line that is not a whole record is
// refused, and no earlier record is ever lost: not to a failed write, a damaged line, a crash's
// partial line, nor a file that is no file.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <csignal>
#include <fcntl.h>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/proposal_log.h"

using formats::ProposalRecord;

// Tests the proposal log format and the file operations built on it. A single record is formatted
// and parsed, a whole log is read with its damaged lines numbered, and records are appended,
// removed and restored in a file on disk. Q_DECLARE_METATYPE lets ProposalRecord serve as a QTest
// data column. The helpers build records, turn them into comparable text, read and write raw
// bytes, derive broken lines from a good one, and imitate a full disk for one scope. Each file
// test works in its own temporary directory, so no test sees another's log.
Q_DECLARE_METATYPE(formats::ProposalRecord)

namespace {

// Builds a narrowing record whose saving time moves by `seed` minutes, so records for one draw
// still differ and order by seed. Each of the 15 sets is 1 + k + 5i for i = 0..4 with k = (row +
// seed) % 6. For row 0 and seed 0 that gives [1,6,11,16,21], the set the damaged-line rows edit.
// Numbers ascend within 1..26, and the pool leaves out the multiples of 7.
ProposalRecord sample(int drawNumber, int seed = 0)
{
    ProposalRecord record;
    record.savedAt =
        QDateTime(QDate(2026, 12, 12), QTime(20, 15, 3), QTimeZone(9 * 3600)).addSecs(seed * 60);
    record.drawNumber = drawNumber;
    record.drawDate = QDate(2026, 12, 15);
    record.mode = game::Method::DataNarrowing;
    for (int n = 1; n <= 31; ++n)
        record.pool.setAllowed(n, n % 7 != 0);
    record.sets.resize(15);
    for (int row = 0; row < 15; ++row)
        for (int i = 0; i < 5; ++i)
            record.sets[static_cast<std::size_t>(row)][static_cast<std::size_t>(i)] =
                1 + (row + seed) % 6 + 5 * i;
    return record;
}

// Every set of five from the numbers 1 to `poolSize`, first `count` of them.
ProposalRecord wheelRun(int count, int poolSize = 12)
{
    // Starts from a dated sample, then makes it a wheel run with guarantee 3/4, a pool of exactly
    // 1..poolSize and an empty set list.
    ProposalRecord record = sample(1402);
    record.mode = game::Method::Wheel;
    record.guarantee = QStringLiteral("3/4");
    record.pool = predict::CandidatePool();
    for (int n = 1; n <= poolSize; ++n)
        record.pool.setAllowed(n, true);
    record.sets.clear();
    formats::ProposalSet set{1, 2, 3, 4, 5};
    while (static_cast<int>(record.sets.size()) < count) {
        record.sets.push_back(set);
        // The next combination in order, the last place turning fastest.
        int place = 4;
        // Place p is at its end when it holds poolSize - 4 + p, the largest value that still
        // leaves room for the places after it. With poolSize 6, {1,2,3,4,6} has place 4 at 6, so
        // place 3 moves and the next set is {1,2,3,5,6}.
        while (place >= 0 && set[static_cast<std::size_t>(place)] == poolSize - 4 + place)
            --place;
        // No place can move, so there is no next combination; the helper stops the run instead of
        // returning a shorter run than the test asked for.
        if (place < 0)
            qFatal("a pool of %d has fewer than %d sets", poolSize, count);
        ++set[static_cast<std::size_t>(place)];
        // The places after the one that moved restart as the smallest ascending tail, so each set
        // stays strictly increasing.
        for (int i = place + 1; i < 5; ++i)
            set[static_cast<std::size_t>(i)] = set[static_cast<std::size_t>(i - 1)] + 1;
    }
    return record;
}

// Everything a record holds, as text, so a failed comparison shows the difference.
QString describe(const ProposalRecord& r)
{
    // The time is written in UTC, so two records at the same instant but with different offsets
    // describe alike; roundTrip checks the offset separately. A missing draw date prints as "-".
    QStringList parts{r.savedAt.toUTC().toString(Qt::ISODate), QString::number(r.drawNumber),
                      r.drawDate ? r.drawDate->toString(Qt::ISODate) : QStringLiteral("-"),
                      QString::number(static_cast<int>(r.mode)), r.guarantee};
    // The pool becomes 31 characters of 1 or 0, one per number from 1 to 31.
    QString pool;
    for (int n = 1; n <= 31; ++n)
        pool += r.pool.isAllowed(n) ? u'1' : u'0';
    parts << pool;
    for (const auto& set : r.sets) {
        QStringList numbers;
        for (int n : set)
            numbers << QString::number(n);
        parts << numbers.join(u' ');
    }
    return parts.join(u'|');
}

// Whole lists are compared as description lists, so a failing QCOMPARE shows which record differs.
QStringList describeAll(const QList<ProposalRecord>& records)
{
    QStringList all;
    for (const ProposalRecord& r : records)
        all << describe(r);
    return all;
}

// A file that cannot be opened yields a marker instead of empty bytes, so it never compares equal
// to an expected empty content by chance.
QByteArray contents(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
}

// Overwrites the file from its start, bypassing appendProposal, so a test can lay down a log
// exactly as given. Returns false if the file cannot be opened or not every byte was written.
bool write(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// A valid line with one of its texts replaced.
QByteArray mutated(const QByteArray& from, const QByteArray& to)
{
    // Starts from the formatted line of sample(301) and replaces only the first place `from`
    // occurs. A text that is not found stops the run, so a format change cannot leave a row
    // quietly testing the unchanged, valid line.
    QByteArray line = formats::formatProposal(sample(301));
    const qsizetype at = line.indexOf(from);
    if (at < 0)
        qFatal("the sample line has no %s", from.constData());
    return line.replace(at, from.size(), to);
}

// Limits how large this process may make any file, as a full disk or quota would.
class FileSizeLimit
{
public:
    // Saves the current limit before changing anything, so the destructor can put it back. It then
    // lowers only the soft limit, after SIGXFSZ is already ignored, so no write can reach the
    // default handler in between.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of the process
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the saved limit and then the earlier handler, so tests that run later in the same
    // process can write freely again.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // Not copyable, because each copy's destructor would restore the limit and handler once more.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace

// QtTest runs each private slot as a test function. A slot ending in _data fills the rows that its
// namesake then reads with QFETCH.
class TestProposalLog : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void runTurnsIntoAscendingSets();
    void damagedLinesAreRefused_data();
    void damagedLinesAreRefused();
    void storedLinesStillRead();
    void recordThatWouldNotReadBackIsNotSaved();

    void appendsKeepEveryRunInOrder();
    void damagedLineIsSkippedAndKept();
    void crashLeftoverStaysItsOwnLine();
    void failedWriteLeavesTheFileAsItWas();
    void notARegularFile_data();
    void notARegularFile();
    void readsOnlyTheNewestPartOfAHugeFile();
    void linkIsNeverWrittenThrough_data();
    void linkIsNeverWrittenThrough();
    void deletedRunComesBackInItsPlace();
    void deletionWaitsForTheLock();
};

// The rows cover both kinds of run and every optional part: no draw date, a full pool, a UTC time,
// a one-set wheel from a pool of 6, a wheel at formats::MaxSetsPerRecord drawn from all 31
// numbers, and a wheel with its guarantee cleared.
void TestProposalLog::roundTrip_data()
{
    QTest::addColumn<ProposalRecord>("record");
    QTest::newRow("narrowing, dated") << sample(301);
    ProposalRecord whim = sample(1401, 3);
    whim.mode = game::Method::Whim;
    whim.drawDate.reset();
    whim.pool = predict::CandidatePool::full();
    QTest::newRow("whim, date unknown, full pool") << whim;
    ProposalRecord utc = sample(2);
    utc.savedAt = QDateTime(QDate(2027, 1, 1), QTime(0, 0), QTimeZone::utc());
    QTest::newRow("saved in UTC") << utc;
    QTest::newRow("wheel, one set") << wheelRun(1, 6);
    QTest::newRow("wheel of the most sets a line holds") << wheelRun(formats::MaxSetsPerRecord, 31);
    ProposalRecord bare = wheelRun(20);
    bare.guarantee.clear();
    QTest::newRow("wheel kept without its guarantee") << bare;
}

void TestProposalLog::roundTrip()
{
    QFETCH(ProposalRecord, record);
    // The line must end in exactly one newline, since the log keeps one record per line. Parsed
    // back, it must give the same describe text and also the same UTC offset, which describe alone
    // cannot show.
    const QByteArray line = formats::formatProposal(record);
    QVERIFY(line.endsWith('\n'));
    QCOMPARE(line.count('\n'), 1);
    QVERIFY2(line.startsWith("{\"v\":1,\"saved\":\""),
             line.constData()); // the time first, for a reader
    const std::optional<ProposalRecord> back = formats::parseProposal(line);
    QVERIFY2(back, line.constData());
    QCOMPARE(describe(*back), describe(record));
    QCOMPARE(back->savedAt.offsetFromUtc(), record.savedAt.offsetFromUtc());
}

void TestProposalLog::runTurnsIntoAscendingSets()
{
    predict::PredictionRun run;
    run.mode = game::Method::DataNarrowing;
    run.pool = predict::CandidatePool::full();
    // Predictions are stored out of order, row 1 as {17,3,4,1,2}. The record must hold them as
    // ascending sets: row 1 becomes {1,2,3,4,17} and row 15 becomes {1,2,3,18,31}. Rows count from
    // 1 in the run and from 0 in record.sets.
    for (int row = 1; row <= 15; ++row)
        predict::storePrediction(
            run.predictions, row,
            {static_cast<std::int16_t>(row + 16), 3, static_cast<std::int16_t>(row + 3), 1, 2});
    const ProposalRecord record =
        formats::proposalRecord(run, 301, QDate(2026, 12, 15), QDateTime::currentDateTime());
    QCOMPARE(record.drawNumber, 301);
    QCOMPARE(record.mode, game::Method::DataNarrowing);
    for (int row = 1; row <= 15; ++row) {
        const formats::ProposalSet expected{1, 2, 3, row + 3, row + 16};
        QCOMPARE(record.sets[static_cast<std::size_t>(row - 1)], expected);
    }
}

void TestProposalLog::damagedLinesAreRefused_data()
{
    QTest::addColumn<QByteArray>("line");
    // Each row breaks one rule of an otherwise valid line. The sample's first set [1,6,11,16,21]
    // is what the set edits target, and removing or repeating it leaves 14 or 16 sets.
    const QByteArray good = formats::formatProposal(sample(301));
    QTest::newRow("cut short") << good.left(good.size() / 2);
    QTest::newRow("not an object") << QByteArray("[1,2,3]");
    QTest::newRow("another format version") << mutated("\"v\":1", "\"v\":2");
    QTest::newRow("no time") << mutated("\"saved\"", "\"sav\"");
    QTest::newRow("time that is no time") << mutated("2026-12-12T", "2026-13-12T");
    QTest::newRow("draw 0") << mutated("\"draw\":301", "\"draw\":0");
    QTest::newRow("draw not whole") << mutated("\"draw\":301", "\"draw\":301.5");
    QTest::newRow("draw as text") << mutated("\"draw\":301", "\"draw\":\"301\"");
    QTest::newRow("draw date that is no date") << mutated("2026-12-15", "2026-02-30");
    QTest::newRow("unknown method") << mutated("narrowing", "hunch");
    QTest::newRow("set of four") << mutated("[1,6,11,16,21]", "[1,6,11,16]");
    QTest::newRow("set of six") << mutated("[1,6,11,16,21]", "[1,6,11,16,21,26]");
    QTest::newRow("number repeated in a set") << mutated("[1,6,11,16,21]", "[1,6,11,16,16]");
    QTest::newRow("number 32") << mutated("[1,6,11,16,21]", "[1,6,11,16,32]");
    QTest::newRow("number 0") << mutated("[1,6,11,16,21]", "[0,6,11,16,21]");
    QTest::newRow("fourteen sets") << mutated("[1,6,11,16,21],", "");
    QTest::newRow("pool number 40") << mutated("\"pool\":[1,", "\"pool\":[40,");
    QTest::newRow("sixteen sets") << mutated("[1,6,11,16,21],", "[1,6,11,16,21],[1,6,11,16,21],");
    QTest::newRow("guarantee on a narrowing run")
        << mutated("\"sets\"", "\"guarantee\":\"3/4\",\"sets\"");

    const QByteArray wheel = formats::formatProposal(wheelRun(20));
    // Unlike mutated, this replaces every occurrence of `from` in the wheel line.
    const auto wheelWith = [&wheel](const QByteArray& from, const QByteArray& to) {
        return QByteArray(wheel).replace(from, to);
    };
    // Cuts the line at its sets key and ends it with an empty list, keeping the rest of the record
    // intact.
    QTest::newRow("wheel without sets")
        << wheelWith(wheel.mid(wheel.indexOf("\"sets\"")), "\"sets\":[]}\n");
    // Each text is a guarantee the parser must refuse, among them one with a trailing space and
    // the empty text.
    for (const char* guarantee : {"1/4", "4/3", "3/6", "34", "3/4 ", "", "three of four"})
        QTest::addRow("wheel guaranteeing \"%s\"", guarantee)
            << wheelWith("\"3/4\"", '"' + QByteArray(guarantee) + '"');
    QTest::newRow("wheel guarantee as a number") << wheelWith("\"3/4\"", "0.75");

    // One set past the bound, then the same count padded past the longest line: neither parsed.
    QByteArray tooMany = formats::formatProposal(wheelRun(formats::MaxSetsPerRecord, 31));
    // Offset 8 is the length of "sets":[ so the extra set goes in as the first of the list.
    tooMany.insert(tooMany.indexOf("\"sets\":[") + 8, "[1,2,3,4,5],");
    QTest::newRow("wheel one set over the bound") << tooMany;
    // The 200000 spaces sit where JSON allows whitespace, so only the line's length can make it
    // invalid.
    QTest::newRow("a line longer than any record")
        << wheelWith("\"sets\":[", "\"sets\":[" + QByteArray(200'000, ' '));
}

void TestProposalLog::damagedLinesAreRefused()
{
    QFETCH(QByteArray, line);
    // The valid line is checked first, so a failure on the next check comes from the damage and
    // not from a broken sample.
    QVERIFY(formats::parseProposal(formats::formatProposal(sample(301))));
    QVERIFY2(!formats::parseProposal(line), line.constData());
}

// Lines as earlier versions of the program wrote them; stored logs are full of them.
void TestProposalLog::storedLinesStillRead()
{
    // The first line holds a narrowing record with a draw date. The second has no drawDate key,
    // its first set written in descending order, and fourteen equal sets, which a whim record
    // accepts.
    const QByteArray stored =
        "{\"v\":1,\"saved\":\"2026-12-12T20:15:03+09:00\",\"draw\":1401,\"drawDate\":"
        "\"2026-12-15\",\"method\":\"narrowing\",\"pool\":[1,2,3,4,5,8,9,10,31],\"sets\":["
        "[1,2,3,4,5],[1,2,3,4,8],[1,2,3,4,9],[1,2,3,4,10],[1,2,3,4,31],[1,2,3,5,8],[1,2,3,5,9],"
        "[1,2,3,5,10],[1,2,3,5,31],[1,2,3,8,9],[1,2,3,8,10],[1,2,3,8,31],[1,2,3,9,10],"
        "[1,2,3,9,31],[1,2,3,10,31]]}\n"
        "{\"v\":1,\"saved\":\"2026-12-13T08:00:00Z\",\"draw\":1402,\"method\":\"whim\","
        "\"pool\":[1,2,3,4,5],\"sets\":[[5,4,3,2,1],[1,2,3,4,5],[1,2,3,4,5],[1,2,3,4,5],"
        "[1,2,3,4,5],[1,2,3,4,5],[1,2,3,4,5],[1,2,3,4,5],[1,2,3,4,5],[1,2,3,4,5],[1,2,3,4,5],"
        "[1,2,3,4,5],[1,2,3,4,5],[1,2,3,4,5],[1,2,3,4,5]]}\n";
    const formats::ProposalLogContents read = formats::parseProposalLog(stored);
    QVERIFY(read.damagedLines.isEmpty());
    QCOMPARE(read.records.size(), 2);

    const ProposalRecord& narrowing = read.records[0];
    QCOMPARE(narrowing.savedAt,
             QDateTime(QDate(2026, 12, 12), QTime(20, 15, 3), QTimeZone(9 * 3600)));
    QCOMPARE(narrowing.drawNumber, 1401);
    QCOMPARE(narrowing.drawDate, QDate(2026, 12, 15));
    QCOMPARE(narrowing.mode, game::Method::DataNarrowing);
    QVERIFY(narrowing.pool.isAllowed(31) && !narrowing.pool.isAllowed(6));
    QCOMPARE(narrowing.sets.size(), std::size_t{15});
    QCOMPARE(narrowing.sets.back(), (formats::ProposalSet{1, 2, 3, 10, 31}));
    QVERIFY(narrowing.guarantee.isEmpty());
    // Written again, a record of the predicting methods is the line it was read from.
    QCOMPARE(formats::formatProposal(narrowing), stored.left(stored.indexOf('\n') + 1));

    const ProposalRecord& whim = read.records[1];
    QCOMPARE(whim.mode, game::Method::Whim);
    QVERIFY(!whim.drawDate);
    QCOMPARE(whim.sets.front(), (formats::ProposalSet{1, 2, 3, 4, 5})); // turned smallest first
}

void TestProposalLog::appendsKeepEveryRunInOrder()
{
    QTemporaryDir dir;
    // The data folder need not exist yet.
    const QString file = dir.filePath(QStringLiteral("data/proposals.jsonl"));
    // A log that does not exist yet reads as empty and reports no error.
    QCOMPARE(formats::readProposalLog(file).error, QString());
    QVERIFY(formats::readProposalLog(file).contents.records.isEmpty());

    const QList<ProposalRecord> runs{sample(301, 0), sample(301, 1), sample(302, 2)};
    for (const ProposalRecord& run : runs) {
        const formats::Result saved = formats::appendProposal(file, run);
        QVERIFY2(saved, qPrintable(saved.reason));
    }
    const formats::ProposalLogReading reading = formats::readProposalLog(file);
    QCOMPARE(reading.error, QString());
    QCOMPARE(describeAll(reading.contents.records), describeAll(runs));
    QVERIFY(reading.contents.damagedLines.isEmpty());
    // Three appends must leave exactly three newline-ended lines.
    QCOMPARE(contents(file).count('\n'), 3);
    QVERIFY2(!(QFile::permissions(file) & (QFile::ReadOther | QFile::WriteOther)),
             "others may read the user's runs");
}

void TestProposalLog::damagedLineIsSkippedAndKept()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("proposals.jsonl"));
    const QByteArray damaged = "{\"v\":1,\"saved\":\"2026-12-12T2\xff\xfe garbage\n";
    // The log holds, in order, a record, a line cut inside its time and followed by junk bytes, a
    // line of only CR LF, and a record. damagedLines counts log lines from 1, so the cut line is
    // reported as 2.
    const QByteArray before = formats::formatProposal(sample(300)) + damaged + "\r\n" +
                              formats::formatProposal(sample(301));
    QVERIFY(write(file, before));

    formats::ProposalLogReading reading = formats::readProposalLog(file);
    QCOMPARE(reading.error, QString());
    QCOMPARE(describeAll(reading.contents.records), describeAll({sample(300), sample(301)}));
    QCOMPARE(reading.contents.damagedLines, QList<int>{2}); // the blank CR line is no damage

    // Appending must keep every earlier byte, damage included, and the damaged line keeps its
    // number afterwards.
    QVERIFY(formats::appendProposal(file, sample(302)));
    QVERIFY2(contents(file).startsWith(before), "an earlier line was rewritten");
    reading = formats::readProposalLog(file);
    QCOMPARE(describeAll(reading.contents.records),
             describeAll({sample(300), sample(301), sample(302)}));
    QCOMPARE(reading.contents.damagedLines, QList<int>{2});
}

void TestProposalLog::recordThatWouldNotReadBackIsNotSaved()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("proposals.jsonl"));
    QVERIFY(formats::appendProposal(file, sample(300)));
    const QByteArray before = contents(file);

    // Two records that format but could not be parsed: one with a set beyond
    // formats::MaxSetsPerRecord, and one with no sets at all. Each append must be refused with the
    // bounds message and the file's native path, and the file must stay byte for byte as it was.
    ProposalRecord tooMany = wheelRun(formats::MaxSetsPerRecord, 31);
    tooMany.sets.push_back(tooMany.sets.front());
    ProposalRecord none = wheelRun(1);
    none.sets.clear();
    for (const ProposalRecord& record : {tooMany, none}) {
        const formats::Result saved = formats::appendProposal(file, record);
        QVERIFY(!saved);
        QVERIFY2(saved.reason.contains(QStringLiteral("組は 1〜5000 組")),
                 qPrintable(saved.reason));
        QVERIFY2(saved.reason.contains(QDir::toNativeSeparators(file)), qPrintable(saved.reason));
    }
    QCOMPARE(contents(file), before);
}

void TestProposalLog::crashLeftoverStaysItsOwnLine()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("proposals.jsonl"));
    const QByteArray whole = formats::formatProposal(sample(300));
    const QByteArray half = formats::formatProposal(sample(301)).left(40);
    QVERIFY(write(file, whole + half));

    QVERIFY(formats::appendProposal(file, sample(302)));
    QVERIFY(contents(file).startsWith(whole + half));
    const formats::ProposalLogReading reading = formats::readProposalLog(file);
    QCOMPARE(describeAll(reading.contents.records), describeAll({sample(300), sample(302)}));
    QCOMPARE(reading.contents.damagedLines, QList<int>{2});
}

void TestProposalLog::failedWriteLeavesTheFileAsItWas()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("proposals.jsonl"));
    QVERIFY(formats::appendProposal(file, sample(300)));
    QVERIFY(formats::appendProposal(file, sample(301)));
    const QByteArray before = contents(file);

    formats::Result saved;
    {
        // Room for a few bytes of the new line: the write starts, then the disk is "full".
        FileSizeLimit limit(static_cast<rlim_t>(before.size() + 10));
        saved = formats::appendProposal(file, sample(302));
    }
    QVERIFY(!saved);
    // The reason carries the system's text for EFBIG together with the file's native path.
    QVERIFY2(saved.reason.contains(qt_error_string(EFBIG)), qPrintable(saved.reason));
    QVERIFY2(saved.reason.contains(QDir::toNativeSeparators(file)), qPrintable(saved.reason));
    QCOMPARE(contents(file), before);

    // Room again: the same run saves, and nothing before it went missing.
    QVERIFY(formats::appendProposal(file, sample(302)));
    const formats::ProposalLogReading reading = formats::readProposalLog(file);
    QCOMPARE(describeAll(reading.contents.records),
             describeAll({sample(300), sample(301), sample(302)}));
    QVERIFY(reading.contents.damagedLines.isEmpty());
}

void TestProposalLog::notARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    // Three paths that exist but are not regular files. A FIFO's open for reading would wait for a
    // writer, the second is a folder, and /dev/zero never reaches an end.
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("link to a device") << QStringLiteral("device");
}

// Neither reading nor saving may wait on a FIFO's writer or pour a device into the window.
void TestProposalLog::notARegularFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("proposals.jsonl"));
    if (kind == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    else if (kind == u"folder")
        QVERIFY(QDir().mkdir(file));
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));

    // Both reading and appending must return an error rather than block or read endlessly, so
    // finishing at all is part of the check.
    const formats::ProposalLogReading reading = formats::readProposalLog(file);
    QVERIFY(!reading.error.isEmpty());
    QVERIFY(reading.contents.records.isEmpty());
    const formats::Result saved = formats::appendProposal(file, sample(301));
    QVERIFY(!saved);
    QVERIFY(!saved.reason.isEmpty());
}

void TestProposalLog::readsOnlyTheNewestPartOfAHugeFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("proposals.jsonl"));
    QList<ProposalRecord> runs;
    for (int i = 0; i < 20; ++i) {
        runs << sample(300 + i, i);
        QVERIFY(formats::appendProposal(file, runs.last()));
    }
    // lineSize is the length of one formatted line. A limit of 15.5 such lengths reaches back into
    // the sixteenth line from the end, which is read only in part. That cut line is dropped
    // without being called damage, and olderPartLeftOut reports the earlier records, so the result
    // is runs 5 to 19.
    const qint64 lineSize = formats::formatProposal(sample(300)).size();
    // The limit ends inside the 16th line from the end.
    const formats::ProposalLogReading reading =
        formats::readProposalLog(file, lineSize * 15 + lineSize / 2);
    QCOMPARE(reading.error, QString());
    QVERIFY(reading.contents.olderPartLeftOut);
    QCOMPARE(describeAll(reading.contents.records), describeAll(runs.mid(5)));
    QVERIFY2(reading.contents.damagedLines.isEmpty(), "the cut line counted as damage");
}

void TestProposalLog::linkIsNeverWrittenThrough_data()
{
    QTest::addColumn<bool>("dangling");
    QTest::newRow("link to a log elsewhere") << false;
    QTest::newRow("dangling link") << true;
}

// A link would append into another file, or create one where it points; the settings refuse a
// link with the same words.
void TestProposalLog::linkIsNeverWrittenThrough()
{
    // The link points either at an existing log or at a path where no file exists.
    QFETCH(bool, dangling);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("elsewhere.jsonl"));
    const QByteArray original = formats::formatProposal(sample(300));
    if (!dangling)
        QVERIFY(write(target, original));
    const QString file = dir.filePath(QStringLiteral("proposals.jsonl"));
    QVERIFY(QFile::link(target, file));

    // Appending through the link must fail with exactly this message and path. The target keeps
    // its bytes, a dangling target is not created, and the link itself stays a link.
    const formats::Result saved = formats::appendProposal(file, sample(301));
    QVERIFY(!saved);
    QCOMPARE(saved.reason, QStringLiteral("予想の記録 %1 はシンボリックリンクなので書き換えません"
                                          "（リンク先のファイルを書き換えないためです）。")
                               .arg(QDir::toNativeSeparators(file)));
    QCOMPARE(QFile::exists(target), !dangling);
    if (!dangling)
        QCOMPARE(contents(target), original);
    QVERIFY(QFileInfo(file).isSymLink());
}

// A run taken out leaves every other line as it was, damage too, and returns to its place.
void TestProposalLog::deletedRunComesBackInItsPlace()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("proposals.jsonl"));
    const QByteArray damaged = "not a record\n";
    // A damaged line sits among three records whose saving times are 0, 1 and 2 minutes past the
    // base.
    const QByteArray before = formats::formatProposal(sample(300, 0)) + damaged +
                              formats::formatProposal(sample(301, 1)) +
                              formats::formatProposal(sample(302, 2));
    QVERIFY(write(file, before));
    // Mode 0600 is set first, so the check after removal shows that the rewrite keeps the file's
    // mode.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));

    // Only the line matching sample(301, 1) goes; the damaged line and the other records keep
    // their bytes and order.
    formats::Result result = formats::removeProposal(file, sample(301, 1));
    QVERIFY2(result, qPrintable(result.reason));
    QCOMPARE(contents(file), formats::formatProposal(sample(300, 0)) + damaged +
                                 formats::formatProposal(sample(302, 2)));
    struct stat info
    {
    };
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t{0600});

    // Gone already: said, and nothing written.
    result = formats::removeProposal(file, sample(301, 1));
    QVERIFY(!result);
    QVERIFY2(result.reason.contains(QStringLiteral("もうありません")), qPrintable(result.reason));

    // A run saved meanwhile stays; the deleted one goes back by its saving time.
    QVERIFY(formats::appendProposal(file, sample(303, 3)));
    // The restored record's time of 1 minute falls between the records at 0 and 2 minutes, so it
    // returns there. The record at 3 minutes stays last, and the file becomes `before` plus that
    // line.
    result = formats::restoreProposal(file, sample(301, 1));
    QVERIFY2(result, qPrintable(result.reason));
    QCOMPARE(contents(file), before + formats::formatProposal(sample(303, 3)));
}

// Another copy holding the log's lock: the deletion waits, then gives up and writes nothing.
void TestProposalLog::deletionWaitsForTheLock()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("proposals.jsonl"));
    const QByteArray before =
        formats::formatProposal(sample(300, 0)) + formats::formatProposal(sample(301, 1));
    QVERIFY(write(file, before));
    // A separate open file description takes an exclusive flock. flock locks belong to the
    // description, so removeProposal's own lock conflicts with it even inside this process.
    const int held = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_EX), 0);
    // While the lock is held, removal must give up with the in-use message and write nothing.
    const formats::Result refused = formats::removeProposal(file, sample(300, 0));
    QVERIFY(!refused);
    QVERIFY2(refused.reason.contains(QStringLiteral("ほかのプログラムが使っています")),
             qPrintable(refused.reason));
    QCOMPARE(contents(file), before);

    ::close(held);
    // Closing the descriptor drops the lock, and the same removal then succeeds.
    QVERIFY(formats::removeProposal(file, sample(300, 0)));
    QCOMPARE(contents(file), formats::formatProposal(sample(301, 1)));
}

// Generates a main with a QCoreApplication, which these tests need instead of a GUI application.
// The moc include follows because TestProposalLog declares Q_OBJECT in this .cpp file.
QTEST_GUILESS_MAIN(TestProposalLog)
#include "tst_proposal_log.moc"
