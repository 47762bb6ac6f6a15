/*
 * Checks how a draw history is read from text and from files, and the shipped history data file.
 * The in-memory parser is reached through parse(), and the file loader through loadDrawHistory();
 * both fill a DrawHistory passed in. Most cases start from a one-draw prefilled history, so a
 * failure must also leave that history empty. Data-driven slots pair each test with a _data table.
 * The record builders produce the eight comma-separated items of a record: first item, date code,
 * five main numbers and bonus. Error cases then check the record and item position, the kept text
 * and the message.
 */
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "formats/history_file.h"
#include "history/companion_table.h"
#include "history/draw_calendar.h"
#include "history/draw_history.h"
#include "hostile_files.h"

using namespace history;
using formats::loadDrawHistory;
using namespace std::chrono;

namespace {

// Passed as the file name for parse() messages; malformed() expects every message to contain it.
const std::string FileName = "テスト.MVD";

// Builds one CRLF-ended record from its parts, e.g. record(1, "160622", "3,8,15,22,29", -11) gives
// 1,"160622",3,8,15,22,29,-11 followed by CR LF.
QByteArray record(int first, const QByteArray& code, const QByteArray& mains, int bonus)
{
    return QByteArray::number(first) + ",\"" + code + "\"," + mains + "," +
           QByteArray::number(bonus) + "\r\n";
}

// `count` well-formed draws on consecutive Tuesdays from 2004-01-06.
QByteArray recordsText(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i) {
        // Draw i falls i-1 weeks after the start, so i=1 gives 2004-01-06 and i=2 gives
        // 2004-01-13.
        const year_month_day date{sys_days{2004y / January / 6d} + weeks{i - 1}};
        // Two-digit year less 1988, then month and day, each zero-padded: 2004-01-06 becomes
        // "160106".
        const QByteArray code =
            QByteArray::number(static_cast<int>(date.year()) - 1988).rightJustified(2, '0') +
            QByteArray::number(static_cast<unsigned>(date.month())).rightJustified(2, '0') +
            QByteArray::number(static_cast<unsigned>(date.day())).rightJustified(2, '0');
        // The first item is the draw's position, so after loading, latest().firstItem equals
        // count.
        text += record(i, code, "1,2,3,4,5", -6);
    }
    return text;
}

// One line per draw, so that a failing comparison shows which draw and field differ.
QByteArray dump(const DrawHistory& history)
{
    QByteArray out;
    for (int d = 1; d <= history.drawCount(); ++d) {
        const DrawRecord& r = history.draw(d);
        out += QByteArray::number(r.firstItem) + "|" + QByteArray::fromStdString(r.dateCode) + "|";
        for (auto n : r.mainNumbers)
            out += QByteArray::number(n) + " ";
        out += "|" + QByteArray::number(r.bonus) + "\n";
    }
    return out;
}

// Views the bytes of text without copying, so text must outlive the call; FileName only labels
// messages.
std::optional<LoadError> parse(const QByteArray& text, DrawHistory& into)
{
    return parseDrawHistory(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())), FileName, into);
}

// A history of one draw, so a test can check that a failed read leaves nothing behind.
DrawHistory prefilledHistory()
{
    // Holds one draw and a nonzero analysis window start, so a test can see both cleared after a
    // failed read.
    DrawHistory history;
    history.append(DrawRecord{1, "160622", {1, 2, 3, 4, 5}, -6});
    history.setAnalysisWindowStart(1);
    return history;
}

// Maps a 1-based item position to the field it is stored in: 1 is the first item, 8 the bonus, and
// 3 to 7 are mainNumbers[0] to [4]. Only numeric positions are passed in; item 2 is the date code.
std::int16_t numberItem(const DrawRecord& r, int item)
{
    if (item == 1)
        return r.firstItem;
    if (item == 8)
        return r.bonus;
    return r.mainNumbers.at(static_cast<std::size_t>(item - 3));
}

// The record `1,"160622",3,8,15,22,29,-11` with item `item` replaced by `text`.
QByteArray recordWithItem(int item, const QByteArray& text)
{
    // item is 1-based, so item 4 replaces "8"; text may be empty or hold commas or quotes, and is
    // inserted as it stands.
    QList<QByteArray> items{"1", "\"160622\"", "3", "8", "15", "22", "29", "-11"};
    items[item - 1] = text;
    return items.join(',') + "\r\n";
}

// Ways a history file can be there and still not be read.
enum class Unreadable { Directory, LinkLoop, NameTooLong, ReadFails };

using testsupport::HostileFile;

} // namespace

// Each test slot with a _data companion runs once per row that the companion adds.
class TestDrawHistory : public QObject
{
    Q_OBJECT

private slots:
    void capacity_data();
    void capacity();
    void equivalentLayouts_data();
    void equivalentLayouts();
    void numberItems_data();
    void numberItems();
    void dateCodeItem_data();
    void dateCodeItem();
    void malformed_data();
    void malformed();
    void loadFile_data();
    void loadFile();
    void unreadableFileIsAnError_data();
    void unreadableFileIsAnError();
    void hostileFileFailsAtOnce_data();
    void hostileFileFailsAtOnce();
    void sizeLimit_data();
    void sizeLimit();
    void linkToRegularFileIsFollowed();
    void runawayItemIsNotKept();
    void firstItemChangesNothing();
    void shippedHistoryMatchesItsSource();
    void shippedDrawsFollowTheDrawDays();
};

// Rows either side of the 9999-record capacity; 10000 must be refused.
void TestDrawHistory::capacity_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("loads");

    QTest::newRow("one record") << 1 << true;
    QTest::newRow("301 records") << 301 << true;
    QTest::newRow("1,500 records") << 1500 << true;
    QTest::newRow("9,999 records, the capacity") << 9999 << true;
    QTest::newRow("10,000 records") << 10000 << false;
}

void TestDrawHistory::capacity()
{
    QFETCH(int, records);
    QFETCH(bool, loads);

    // Prefilled, so on success the count equals records (the old draw is replaced, not kept), and
    // on failure it drops to 0.
    DrawHistory history = prefilledHistory();
    const auto error = parse(recordsText(records), history);

    QCOMPARE(!error.has_value(), loads);
    if (loads) {
        QCOMPARE(history.drawCount(), records);
        QCOMPARE(history.latest().firstItem, records);
        // draw() is 1-based and latest() is the same object as the last draw, not a copy.
        QCOMPARE(&history.latest(), &history.draw(records));
    } else {
        // The error points at the record that exceeds the capacity, at its first item, quoting
        // that item's text ("10000").
        QCOMPARE(error->record, records);
        QCOMPARE(error->item, 1);
        QCOMPARE(error->text, std::to_string(records));
        QVERIFY2(error->message.find("9999 件まで") != std::string::npos, error->message.c_str());
        QCOMPARE(history.drawCount(), 0);
    }
}

// Every row holds the same three draws, laid out differently. Commas and line breaks both separate
// items, records are counted by items and not by lines, and blanks, a byte-order mark, lone CR and
// unquoted date codes do not change the result.
void TestDrawHistory::equivalentLayouts_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("one record per line, CR LF")
        << QByteArray("1,\"160608\",1,2,3,4,5,-6\r\n2,\"160615\",7,8,9,10,11,-12\r\n"
                      "3,\"160622\",3,8,15,22,29,-11\r\n");
    QTest::newRow("one record per line, LF, none after the last")
        << QByteArray("1,\"160608\",1,2,3,4,5,-6\n2,\"160615\",7,8,9,10,11,-12\n"
                      "3,\"160622\",3,8,15,22,29,-11");
    QTest::newRow("one item per line")
        << QByteArray("1\n\"160608\"\n1\n2\n3\n4\n5\n-6\n2\n\"160615\"\n7\n8\n9\n10\n11\n-12\n"
                      "3\n\"160622\"\n3\n8\n15\n22\n29\n-11\n");
    QTest::newRow("all records on one line")
        << QByteArray("1,\"160608\",1,2,3,4,5,-6,2,\"160615\",7,8,9,10,11,-12,"
                      "3,\"160622\",3,8,15,22,29,-11");
    QTest::newRow("records broken mid-record")
        << QByteArray("1,\"160608\",1,2\r\n3,4,5,-6,2,\"160615\"\r\n7,8,9,10,11\r\n-12,3\r\n"
                      "\"160622\",3,8,15,22,29,-11\r\n");
    QTest::newRow("blank lines everywhere")
        << QByteArray("\r\n\r\n1,\"160608\",1,2,3,4,5,-6\r\n\r\n  \t\r\n2,\"160615\",7,8,9\r\n\r\n"
                      "10,11,-12\r\n3,\"160622\",3,8,15,22,29,-11\r\n\r\n\r\n");
    QTest::newRow("UTF-8 byte-order mark")
        << QByteArray("\xEF\xBB\xBF"
                      "1,\"160608\",1,2,3,4,5,-6\r\n2,\"160615\",7,8,9,10,11,-12\r\n"
                      "3,\"160622\",3,8,15,22,29,-11\r\n");
    QTest::newRow("white space after the last record")
        << QByteArray("1,\"160608\",1,2,3,4,5,-6\r\n2,\"160615\",7,8,9,10,11,-12\r\n"
                      "3,\"160622\",3,8,15,22,29,-11\r\n  \t \r\n\n \t");
    QTest::newRow("spaces and tabs around items")
        << QByteArray(" 1 ,  \"160608\"\t, 1,2 ,\t3,4,5, -6 \r\n2,\"160615\",7,8,9,10,11,-12\r\n"
                      "  3,\"160622\" ,3,8,15,22,29,-11\t\r\n");
    QTest::newRow("unquoted date codes")
        << QByteArray("1,160608,1,2,3,4,5,-6\r\n2, 160615 ,7,8,9,10,11,-12\r\n"
                      "3,160622,3,8,15,22,29,-11\r\n");
    QTest::newRow("lone CR line breaks")
        << QByteArray("1,\"160608\",1,2,3,4,5,-6\r2,\"160615\",7,8,9,10,11,-12\r"
                      "3,\"160622\",3,8,15,22,29,-11\r");
}

void TestDrawHistory::equivalentLayouts()
{
    QFETCH(QByteArray, text);

    DrawHistory reference;
    // The reference is the plain LF form. Its count is checked so that a reference that parsed to
    // nothing cannot make every row pass.
    QVERIFY(!parse("1,\"160608\",1,2,3,4,5,-6\n2,\"160615\",7,8,9,10,11,-12\n"
                   "3,\"160622\",3,8,15,22,29,-11\n",
                   reference));
    QCOMPARE(reference.drawCount(), 3);

    DrawHistory history;
    const auto error = parse(text, history);
    QVERIFY2(!error, error ? error->message.c_str() : "");
    // Comparing dumps instead of records makes a mismatch show the differing draw and field.
    QCOMPARE(dump(history), dump(reference));
}

void TestDrawHistory::numberItems_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("stored");

    // The accepted numeric spellings: any value in the 16-bit signed range, leading zeros, a plus
    // sign, and quotes with blanks outside them.
    QTest::newRow("positive bonus") << 8 << QByteArray("11") << 11;
    QTest::newRow("main number 0") << 3 << QByteArray("0") << 0;
    QTest::newRow("main number 32") << 7 << QByteArray("32") << 32;
    QTest::newRow("lowest 16-bit value") << 1 << QByteArray("-32768") << -32768;
    QTest::newRow("highest 16-bit value") << 8 << QByteArray("32767") << 32767;
    QTest::newRow("leading zeros") << 4 << QByteArray("007") << 7;
    QTest::newRow("plus sign") << 5 << QByteArray("+5") << 5;
    QTest::newRow("quoted number") << 6 << QByteArray(" \"23\" ") << 23;
}

void TestDrawHistory::numberItems()
{
    QFETCH(int, item);
    QFETCH(QByteArray, text);
    QFETCH(int, stored);

    DrawHistory history;
    const auto error = parse(recordWithItem(item, text), history);
    QVERIFY2(!error, error ? error->message.c_str() : "");
    QCOMPARE(history.drawCount(), 1);
    QCOMPARE(numberItem(history.draw(1), item), stored);
}

// Date codes are kept as text: quotes and the blanks outside them are stripped, and blanks and
// commas inside quotes are kept.
void TestDrawHistory::dateCodeItem_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("quoted") << QByteArray("\"160622\"") << QByteArray("160622");
    QTest::newRow("unquoted") << QByteArray("160622") << QByteArray("160622");
    QTest::newRow("blanks outside the quotes")
        << QByteArray(" \t\"160622\"  ") << QByteArray("160622");
    QTest::newRow("blanks inside the quotes kept")
        << QByteArray("\" 160622\"") << QByteArray(" 160622");
    QTest::newRow("comma inside the quotes") << QByteArray("\"16,06\"") << QByteArray("16,06");
    QTest::newRow("empty quotes") << QByteArray("\"\"") << QByteArray("");
    QTest::newRow("any unquoted text") << QByteArray("H16 06 22") << QByteArray("H16 06 22");
}

void TestDrawHistory::dateCodeItem()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, stored);

    DrawHistory history;
    const auto error = parse(recordWithItem(2, text), history);
    QVERIFY2(!error, error ? error->message.c_str() : "");
    QCOMPARE(QByteArray::fromStdString(history.draw(1).dateCode), stored);
    // Item 3 must still be the first main number, so a comma inside quotes has not split the date
    // code into two items.
    QCOMPARE(history.draw(1).mainNumbers[0], 3);
}

// Each row gives the 1-based record and item where reading stops, the text the error keeps for
// that item, and a phrase the message must contain.
void TestDrawHistory::malformed_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("item");
    QTest::addColumn<QByteArray>("offending");
    QTest::addColumn<QByteArray>("reason");

    // A valid record placed before a fault moves the fault into record 2, which checks the record
    // count in the error.
    const QByteArray good = recordWithItem(1, "1");
    const QByteArray notWhole = "整数ではありません";
    const QByteArray outOfRange = "範囲を外れています";
    const QByteArray cutOff = "ファイルが終わっています";

    QTest::newRow("letters in a main number")
        << recordWithItem(4, "abc") << 1 << 4 << QByteArray("abc") << notWhole;
    QTest::newRow("fraction") << good + recordWithItem(5, "3.5") << 2 << 5 << QByteArray("3.5")
                              << notWhole;
    QTest::newRow("exponent") << recordWithItem(3, "1e2") << 1 << 3 << QByteArray("1e2")
                              << notWhole;
    QTest::newRow("lone minus sign")
        << recordWithItem(8, "-") << 1 << 8 << QByteArray("-") << notWhole;
    // Unlike a date code, a number with blanks inside its quotes is refused; the kept text is the
    // content inside the quotes.
    QTest::newRow("blanks inside a quoted number")
        << recordWithItem(6, "\" 5\"") << 1 << 6 << QByteArray(" 5") << notWhole;
    QTest::newRow("first item not a number")
        << good + recordWithItem(1, "x") << 2 << 1 << QByteArray("x") << notWhole;
    QTest::newRow("empty item between commas")
        << recordWithItem(5, "") << 1 << 5 << QByteArray() << notWhole;
    // A line break does not end an empty item, so the comma at the end of the line leaves item 4
    // empty.
    QTest::newRow("comma before a line break")
        << QByteArray("1,\"160622\",3,\r\n8,15,22,29,-11\r\n") << 1 << 4 << QByteArray()
        << notWhole;
    // A trailing comma starts a new record, so the empty item is record 2, item 1.
    QTest::newRow("comma after the last record")
        << QByteArray("1,\"160622\",3,8,15,22,29,-11,") << 2 << 1 << QByteArray() << notWhole;
    QTest::newRow("one above the 16-bit range")
        << recordWithItem(7, "32768") << 1 << 7 << QByteArray("32768") << outOfRange;
    QTest::newRow("one below the 16-bit range")
        << recordWithItem(1, "-32769") << 1 << 1 << QByteArray("-32769") << outOfRange;
    QTest::newRow("far outside any integer")
        << recordWithItem(8, "-99999999999999999999999") << 1 << 8
        << QByteArray("-99999999999999999999999") << outOfRange;
    // The error names the first missing item: record 2 stops after five items, so item 6 is
    // reported, with empty text.
    QTest::newRow("cut off after five items") << good + "2,\"160629\",1,2,3\r\n"
                                              << 2 << 6 << QByteArray() << cutOff;
    QTest::newRow("cut off after one item") << good + "2" << 2 << 2 << QByteArray() << cutOff;
    // Blank lines after the last item add no items, so the error stays at item 3 of record 2.
    QTest::newRow("cut off before blank lines") << good + "2,\"160629\"\r\n\r\n  \r\n"
                                                << 2 << 3 << QByteArray() << cutOff;
    // An unclosed quote is reported from the quote to the end of its line, not to the end of the
    // file.
    QTest::newRow("unclosed quote")
        << QByteArray("1,\"160622,3,8,15,22,29,-11\r\n2") << 1 << 2
        << QByteArray("\"160622,3,8,15,22,29,-11") << QByteArray("引用符が閉じていません");
    // A quote on a later line does not close the open one, and the reported text still ends at the
    // first line break.
    QTest::newRow("unclosed quote, a quote on a later line")
        << QByteArray("1,\"160622,3,8,15,22,29,-11\r\n2,\"160629\",1,2,3,4,5,-6\r\n") << 1 << 2
        << QByteArray("\"160622,3,8,15,22,29,-11") << QByteArray("引用符が閉じていません");
    // Anything right after a closing quote makes the whole item an error, quoted in full.
    QTest::newRow("text after the closing quote")
        << recordWithItem(2, "\"16\"0622") << 1 << 2 << QByteArray("\"16\"0622")
        << QByteArray("余分な文字があります");
}

void TestDrawHistory::malformed()
{
    QFETCH(QByteArray, text);
    QFETCH(int, record);
    QFETCH(int, item);
    QFETCH(QByteArray, offending);
    QFETCH(QByteArray, reason);

    DrawHistory history = prefilledHistory();
    const auto error = parse(text, history);

    QVERIFY(error);
    QCOMPARE(error->record, record);
    QCOMPARE(error->item, item);
    QCOMPARE(QByteArray::fromStdString(error->text), offending);
    const QString message = QString::fromStdString(error->message);
    // The message must name the file, the position in the shown record/item format, and the reason
    // phrase.
    QVERIFY2(message.contains(QString::fromStdString(FileName)), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("第%1レコードの第%2項目").arg(record).arg(item)),
             qPrintable(message));
    // At most the first 20 bytes of the offending text are looked for, so a long item only needs
    // its start in the message.
    if (!offending.isEmpty())
        QVERIFY2(message.contains(QString::fromUtf8(offending.left(20))), qPrintable(message));
    QVERIFY2(message.contains(QString::fromUtf8(reason)), qPrintable(message));
    // A failed parse leaves the history empty and resets the analysis window start to 0.
    QCOMPARE(history.drawCount(), 0);
    QCOMPARE(history.analysisWindowStart(), 0);
}

// A missing file is not an error and gives no draws, just like an empty, whitespace-only or
// BOM-only file.
void TestDrawHistory::loadFile_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("draws");

    QTest::newRow("missing file") << false << QByteArray() << 0;
    QTest::newRow("empty file") << true << QByteArray() << 0;
    QTest::newRow("white space only") << true << QByteArray(" \r\n\t\r\n\n  ") << 0;
    QTest::newRow("byte-order mark only") << true << QByteArray("\xEF\xBB\xBF\r\n") << 0;
    QTest::newRow("two records") << true << recordsText(2) << 2;
    QTest::newRow("301 records") << true << recordsText(301) << 301;
    QTest::newRow("1,500 records") << true << recordsText(1500) << 1500;
}

void TestDrawHistory::loadFile()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(int, draws);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(HistoryFileName);
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Prefilled, so the missing-file row shows that loading nothing still clears the old draw.
    DrawHistory history = prefilledHistory();
    const auto error = loadDrawHistory(path.toStdString(), history);
    QVERIFY2(!error, error ? error->message.c_str() : "");
    QCOMPARE(history.drawCount(), draws);
    // Loading must leave the file's bytes unchanged.
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
}

// The expected phrase tells apart where loading stopped: a file that cannot be opened, a check
// that fails, or a read that fails.
void TestDrawHistory::unreadableFileIsAnError_data()
{
    QTest::addColumn<Unreadable>("kind");
    QTest::addColumn<QByteArray>("reason");

    QTest::newRow("a directory in its place") << Unreadable::Directory << QByteArray("開けません");
    QTest::newRow("a link to itself: the check fails")
        << Unreadable::LinkLoop << QByteArray("確かめられません");
    QTest::newRow("a name too long: the check fails")
        << Unreadable::NameTooLong << QByteArray("確かめられません");
    QTest::newRow("a read that fails") << Unreadable::ReadFails << QByteArray("読み込めません");
}

void TestDrawHistory::unreadableFileIsAnError()
{
    QFETCH(Unreadable, kind);
    QFETCH(QByteArray, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(HistoryFileName);
    switch (kind) {
    case Unreadable::Directory:
        QVERIFY(QDir(dir.path()).mkdir(HistoryFileName));
        break;
    case Unreadable::LinkLoop:
        // A link to its own path makes a loop that cannot be resolved.
        QVERIFY(QFile::link(path, path));
        break;
    case Unreadable::NameTooLong:
        // A 300-character name component is longer than file systems usually allow, so the check
        // on the path fails.
        path = dir.filePath(QString(300, 'M'));
        break;
    case Unreadable::ReadFails:
        // Opens as a regular file, but reading at offset 0 (never mapped) fails with EIO.
        path = "/proc/self/mem";
        // Skips on systems without this file rather than failing.
        if (!QFile::exists(path))
            QSKIP("no /proc/self/mem here");
        break;
    }
    const std::string file = path.toStdString();

    DrawHistory history = prefilledHistory();
    const auto error = loadDrawHistory(file, history);

    QVERIFY(error);
    // The message must quote the path exactly as it was passed in.
    QVERIFY2(error->message.find(file) != std::string::npos, error->message.c_str());
    QVERIFY2(error->message.find(reason.toStdString()) != std::string::npos,
             error->message.c_str());
    QCOMPARE(history.drawCount(), 0);
}

// Files that exist but would block or take huge reads: a named pipe, a link to a device, and a 1
// GB sparse file, which is refused by the 16 MiB size limit.
void TestDrawHistory::hostileFileFailsAtOnce_data()
{
    QTest::addColumn<HostileFile>("kind");
    QTest::addColumn<QByteArray>("reason");

    QTest::newRow("a named pipe") << HostileFile::Pipe << QByteArray("名前付きパイプ");
    QTest::newRow("a link to /dev/zero")
        << HostileFile::DeviceLink << QByteArray("リンク先が通常のファイルではなくデバイス");
    QTest::newRow("a sparse file of 1 GB") << HostileFile::SparseGigabyte << QByteArray("16 MiB");
}

void TestDrawHistory::hostileFileFailsAtOnce()
{
    QFETCH(HostileFile, kind);
    QFETCH(QByteArray, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(HistoryFileName);
    QVERIFY(testsupport::makeHostileFile(kind, path));

    // Peak memory is sampled before loading, so growth can be measured.
    const long memoryBefore = testsupport::peakMemoryMiB();
    QElapsedTimer timer;
    timer.start();
    DrawHistory history = prefilledHistory();
    const auto error = loadDrawHistory(path.toStdString(), history);

    // The refusal must come within a second and raise peak memory by under 64 MiB, far less than
    // reading the 1 GB file would take.
    QVERIFY2(timer.elapsed() < 1000, QByteArray::number(timer.elapsed()));
    QVERIFY(testsupport::peakMemoryMiB() - memoryBefore < 64);
    QVERIFY(error);
    QVERIFY2(error->message.find(path.toStdString()) != std::string::npos, error->message.c_str());
    QVERIFY2(error->message.find(reason.toStdString()) != std::string::npos,
             error->message.c_str());
    QCOMPARE(history.drawCount(), 0);
}

// A file of exactly the limit is read; one byte more is refused before anything is read.
void TestDrawHistory::sizeLimit_data()
{
    // HistoryFileLimit is the size limit; the row at it must load, and the row one byte over must
    // not.
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");

    QTest::newRow("at the limit") << qint64(HistoryFileLimit) << true;
    QTest::newRow("one byte over") << qint64(HistoryFileLimit) + 1 << false;
}

void TestDrawHistory::sizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, read);
    QTemporaryDir dir;
    const QString path = dir.filePath(HistoryFileName);
    // Two records padded with spaces up to the exact size; trailing whitespace adds no draws, so a
    // load gives 2.
    QByteArray text = recordsText(2);
    text += QByteArray(size - text.size(), ' ');
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Confirms that every byte was written, so the file really has the row's size.
        QCOMPARE(file.write(text), size);
    }

    DrawHistory history;
    const auto error = loadDrawHistory(path.toStdString(), history);
    QCOMPARE(!error, read);
    // An oversized file leaves no draws behind.
    QCOMPARE(history.drawCount(), read ? 2 : 0);
    if (error)
        QVERIFY2(error->message.find("上限の 16 MiB を超えています") != std::string::npos,
                 error->message.c_str());
}

// The user may keep the history elsewhere and link to it.
void TestDrawHistory::linkToRegularFileIsFollowed()
{
    // The target is a regular file elsewhere in the same temporary directory.
    QTemporaryDir dir;
    const QString target = dir.filePath("elsewhere.txt");
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(recordsText(3));
    file.close();
    const QString path = dir.filePath(HistoryFileName);
    QVERIFY(QFile::link(target, path));

    DrawHistory history;
    const auto error = loadDrawHistory(path.toStdString(), history);
    QVERIFY2(!error, error ? error->message.c_str() : "");
    QCOMPARE(history.drawCount(), 3);
}

// An item with no end in sight (a quote never closed, a line of millions of digits) is reported
// by its start: neither the message nor the error keeps a copy of the rest.
void TestDrawHistory::runawayItemIsNotKept()
{
    // One item of 4,000,001 digits.
    const QByteArray runaway = "1" + QByteArray(4'000'000, '7');
    // Bytes that never start a UTF-8 character, as a Shift_JIS file has many of.
    const QByteArray notUtf8 = "1" + QByteArray(4'000'000, '\x8a');
    // Three runaway items: a huge number as a main number, the same digits after an opening quote
    // as the date code, and non-UTF-8 bytes as a main number.
    for (const QByteArray& text : {recordWithItem(3, runaway), recordWithItem(2, '"' + runaway),
                                   recordWithItem(4, notUtf8)}) {
        DrawHistory history;
        const auto error = parse(text, history);
        QVERIFY(error);
        // Both the message and the kept text must stay short, however long the item was.
        QVERIFY2(error->message.size() < 400, error->message.c_str());
        QVERIFY(error->text.size() < 300); // 64 characters of at most 4 bytes
        const QByteArray kept = QByteArray::fromStdString(error->text);
        // The kept text must start with the first 40 bytes of whichever item failed.
        QVERIFY(kept.startsWith(runaway.left(40)) || kept.startsWith('"' + runaway.left(40)) ||
                kept.startsWith(notUtf8.left(40)));
    }
}

// The first item of each record is renumbered to -7 and 0 instead of 1 and 2. Count, latest date
// code, companion ranks, draw calendar and next draw number must all stay the same.
void TestDrawHistory::firstItemChangesNothing()
{
    DrawHistory numbered;
    DrawHistory renumbered;
    QVERIFY(!parse("1,\"160615\",1,2,3,4,5,-6\n2,\"160622\",3,8,15,22,29,-11\n", numbered));
    QVERIFY(!parse("-7,\"160615\",1,2,3,4,5,-6\n0,\"160622\",3,8,15,22,29,-11\n", renumbered));

    QCOMPARE(renumbered.drawCount(), numbered.drawCount());
    QCOMPARE(renumbered.latest().dateCode, numbered.latest().dateCode);
    QCOMPARE(buildCompanionTable(renumbered).ranks, buildCompanionTable(numbered).ranks);

    // std::get throws if buildDrawCalendar returned its error alternative, which fails the test.
    const auto a = std::get<std::optional<DrawCalendar>>(buildDrawCalendar(numbered, FileName));
    const auto b = std::get<std::optional<DrawCalendar>>(buildDrawCalendar(renumbered, FileName));
    QVERIFY(a && b);
    QVERIFY(a->lastDrawDate == b->lastDrawDate && a->nextDrawDate == b->nextDrawDate);
    QCOMPARE(nextDrawNumber(renumbered), nextDrawNumber(numbered));
}

// The shipped history file holds exactly the draws of the CSV it is written from: same draws in
// the same order, numbered from 1, dates as Heisei codes, main numbers ascending, bonus negated.
void TestDrawHistory::shippedHistoryMatchesItsSource()
{
    // The source tree's data directory, taken from YOMIKAZU_SOURCE_DIR.
    const QString data = qEnvironmentVariable("YOMIKAZU_SOURCE_DIR") + QStringLiteral("/data/");
    QFile csv(data + QStringLiteral("miniloto-history.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QList<QByteArray> rows = csv.readAll().split('\n');
    // The CSV must start with exactly this header row.
    QCOMPARE(rows.takeFirst(), QByteArray("draw,date,n1,n2,n3,n4,n5,bonus"));
    // Drops empty rows left by trailing newlines, so the row count equals the draw count.
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();

    DrawHistory history;
    const auto error =
        loadDrawHistory((data + QString::fromUtf8(HistoryFileName)).toStdString(), history);
    QVERIFY2(!error, error ? error->message.c_str() : "");
    QCOMPARE(history.drawCount(), rows.size());
    // A lower bound, so an almost empty shipped file cannot pass by matching an equally short CSV.
    QVERIFY(history.drawCount() >= 1400);

    for (int d = 1; d <= history.drawCount(); ++d) {
        const QList<QByteArray> cells = rows[d - 1].split(',');
        QCOMPARE(cells.size(), 8);
        const QDate date = QDate::fromString(QString::fromLatin1(cells[1]), Qt::ISODate);
        QVERIFY2(date.isValid(), cells[1].constData());
        // ISO date to code: 2016-06-22 gives 28 and 0622, so "280622".
        const QByteArray code = QByteArray::number(date.year() - 1988).rightJustified(2, '0') +
                                date.toString(QStringLiteral("MMdd")).toLatin1();

        const DrawRecord& r = history.draw(d);
        QByteArray read =
            QByteArray::number(r.firstItem) + "," + QByteArray::fromStdString(r.dateCode);
        for (auto n : r.mainNumbers)
            read += "," + QByteArray::number(n);
        // The bonus is stored negated: a stored -11 is compared with the CSV's 11.
        read += "," + QByteArray::number(-r.bonus);
        // Comparing the whole row as text also checks that the first item equals the CSV draw
        // number and that the main numbers keep the CSV's order.
        QCOMPARE(read, cells[0] + "," + code + "," + cells.mid(2).join(','));
    }

    // The latest draw's code must convert to a date, given the draw count.
    const auto latest = dateFromCode(history.latest().dateCode, history.drawCount());
    QVERIFY(std::holds_alternative<year_month_day>(latest));

    QFile file(data + QString::fromUtf8(HistoryFileName));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Equal counts of CR LF and LF mean every line ends in CR LF and there is one line per draw.
    QCOMPARE(bytes.count("\r\n"), history.drawCount());
    QCOMPARE(bytes.count('\n'), history.drawCount());
}

// Every shipped draw fell on a Tuesday and, since the weekly draws began in autumn 1999 (the
// first 13 were fortnightly), the next came exactly one draw day later: the rule that counts how
// far behind a history is (Tuesdays, less the New Year break) fits every one of them.
void TestDrawHistory::shippedDrawsFollowTheDrawDays()
{
    // Loads the same shipped file as the test above, from the same data directory.
    const QString data = qEnvironmentVariable("YOMIKAZU_SOURCE_DIR") + QStringLiteral("/data/");
    DrawHistory history;
    const auto error =
        loadDrawHistory((data + QString::fromUtf8(HistoryFileName)).toStdString(), history);
    QVERIFY2(!error, error ? error->message.c_str() : "");

    std::optional<std::chrono::year_month_day> previous;
    for (int d = 1; d <= history.drawCount(); ++d) {
        // Read the code directly: the calendar reads only codes from Heisei 12 on.
        const QByteArray code = QByteArray::fromStdString(history.draw(d).dateCode);
        // Decoded by hand as year less 1988, month and day: "160622" gives 2004-06-22.
        const std::chrono::year_month_day day{std::chrono::year{1988 + code.left(2).toInt()},
                                              std::chrono::month(code.mid(2, 2).toUInt()),
                                              std::chrono::day(code.mid(4, 2).toUInt())};
        QVERIFY2(day.ok(), code.constData());
        QVERIFY2(isDrawDay(day), qPrintable(QString::number(d)));
        // From draw 14 on, each draw must come exactly one draw day after the one before.
        if (previous && d > 13)
            QVERIFY2(missedDrawCount(*previous, day) == 1, qPrintable(QString::number(d)));
        previous = day;
    }
}

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestDrawHistory)
#include "tst_drawhistory.moc"
