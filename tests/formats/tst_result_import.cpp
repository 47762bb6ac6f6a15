// Reading draw results from the files users have: tables of draws and one-draw result sheets, in
// UTF-8 or Shift_JIS, and refusing what cannot be read without hanging or reading without end.

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>

#include "formats/history_file.h"
#include "formats/result_import.h"
#include "history/draw_entry.h"
#include "test_files.h"

using formats::ImportOutcome;

using testsupport::writeAll;

namespace {

// Encodes fixture text with Qt's Shift_JIS encoder; qFatal stops the whole test run when a
// character has no Shift_JIS form, so a broken fixture cannot quietly turn into replacement bytes
// and make a row test something else.
QByteArray shiftJis(const QString& text)
{
    QStringEncoder encoder("Shift_JIS");
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        qFatal("fixture not encodable in Shift_JIS");
    return bytes;
}

// One line per draw: "1401 2026/08/25 3 8 15 22 29 +11".
QStringList drawsOf(const ImportOutcome& outcome)
{
    // An error becomes the only line, so a QCOMPARE against expected draws prints the message in
    // its failure output instead of an empty list.
    if (const auto* error = std::get_if<QString>(&outcome))
        return {*error};
    // A stopped read is shown as the marker (stopped), which progressAndStop compares against.
    if (std::holds_alternative<formats::ReadStopped>(outcome))
        return {QStringLiteral("(stopped)")};
    QStringList lines;
    // Only the draws are left to read; std::get<0> would throw std::bad_variant_access if the
    // outcome held another alternative.
    for (const history::ImportedDraw& draw : std::get<0>(outcome)) {
        const history::DrawResult& r = draw.result;
        QString line =
            QString::number(r.number) + u' ' + QString::fromStdString(history::dateText(r.date));
        // Main numbers are printed in stored order, so rows whose input lists them unsorted, such
        // as 29,22,15,08,03 in sheets, show that the importer stores them ascending.
        for (int n : r.mainNumbers)
            line += u' ' + QString::number(n);
        lines << line + QStringLiteral(" +") + QString::number(r.bonus);
    }
    return lines;
}

QString errorOf(const ImportOutcome& outcome)
{
    const auto* error = std::get_if<QString>(&outcome);
    // Without an error the draws are appended after (no error), so a failed contains-check in
    // badContent or runawayCells shows what was read instead.
    return error ? *error : QStringLiteral("(no error) ") + drawsOf(outcome).join(u'|');
}

// Expected rows shared by tables, sheets and severalFiles; the date uses slashes and zero padding
// whatever the input wrote, whether 2026-08-25, 2026/8/25 or 令和8年8月25日.
const QString Draw1401 = QStringLiteral("1401 2026/08/25 3 8 15 22 29 +11");
const QString Draw1402 = QStringLiteral("1402 2026/09/01 1 2 16 30 31 +7");

} // namespace

class TestResultImport : public QObject
{
    Q_OBJECT

private slots:
    void shiftJisIsAvailable();
    void decoding_data();
    void decoding();
    void tables_data();
    void tables();
    void sheets_data();
    void sheets();
    void prizes_data();
    void prizes();
    void badContent_data();
    void badContent();
    void runawayCells_data();
    void runawayCells();
    void severalFiles();
    void shippedCsvAgreesWithShippedHistory();
    void unreadableFiles_data();
    void unreadableFiles();
    void progressAndStop();
};

// Debian's Qt converts Shift_JIS through ICU; without it no Japanese file could be read.
void TestResultImport::shiftJisIsAvailable()
{
    QVERIFY(QStringDecoder("Shift_JIS").isValid());
    QVERIFY(QStringDecoder("windows-31j").isValid());
}

void TestResultImport::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text"); // empty: neither encoding

    const QString japanese = QStringLiteral("開催回,抽せん日,本数字1");
    QTest::newRow("ASCII") << QByteArray("draw,date") << QStringLiteral("draw,date");
    QTest::newRow("UTF-8") << japanese.toUtf8() << japanese;
    // The three bytes before the text are the UTF-8 byte-order mark; the expected text leaves them
    // out, so decoding must drop it.
    QTest::newRow("UTF-8 with a byte-order mark") << "\xEF\xBB\xBF" + japanese.toUtf8() << japanese;
    QTest::newRow("Shift_JIS") << shiftJis(japanese) << japanese;
    QTest::newRow("Windows' own characters")
        << QByteArray("\x87\x40\x88\x9F\xFB\xFC") << QStringLiteral("①亜髙");
    QTest::newRow("half-width kana")
        << QByteArray("\xCE\xDE\xB0\xC5\xBD") << QStringLiteral("ﾎﾞｰﾅｽ");
    // The empty expected text marks this row as one that decodeResultText must refuse with an
    // empty optional.
    QTest::newRow("neither") << QByteArray("\x81\x20\xFF") << QString();
}

void TestResultImport::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    const auto decoded = formats::decodeResultText(bytes);
    // Both checks are needed: value_or maps a refusal to an empty string, which would also match a
    // successful decode to empty text, so has_value is compared with whether text was expected.
    QCOMPARE(decoded.value_or(QString()), text);
    QCOMPARE(decoded.has_value(), !text.isEmpty());
}

void TestResultImport::tables_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("draws");

    // Every row expects the same normalised draws, however the header, dates, number padding and
    // line ends were written.
    QTest::newRow("the shipped CSV's header")
        << QByteArray("draw,date,n1,n2,n3,n4,n5,bonus\n1401,2026-08-25,3,8,15,22,29,11\n"
                      "1402,2026-09-01,1,2,16,30,31,7\n")
        << QStringList{Draw1401, Draw1402};
    // 第1401回 wraps the draw number, and 03 and 08 are zero-padded, yet the row reads as draw 1401
    // with mains 3 and 8.
    QTest::newRow("Japanese header, Shift_JIS, CR LF")
        << shiftJis(
               QStringLiteral("開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,ボーナス数字\r\n"
                              "第1401回,2026/8/25,03,08,15,22,29,11\r\n"))
        << QStringList{Draw1401};
    // Columns are found by header name, not position: the bonus comes before the mains, 本数字1 to
    // 本数字5 hold 29,3,22,8,15 and come out as 3 8 15 22 29, and the quoted 10,000,000円 holds commas
    // that must not split it into extra cells. 令和8年 reads as 2026.
    QTest::newRow("other Japanese names, era dates, columns moved and added")
        << QStringLiteral("回別,抽せん日,BONUS数字,本数字1,本数字2,本数字3,本数字4,本数字5,1等口数,"
                          "1等賞金\n1401,令和8年8月25日,11,29,3,22,8,15,2,\"10,000,000円\"\n")
               .toUtf8()
        << QStringList{Draw1401};
    // The header is found past a title line, a line of empty cells and blank lines, and blank or
    // space-only lines after it are skipped rather than read as draws.
    QTest::newRow("title lines and blank lines around")
        << QByteArray("Mini Loto results\n,,\n\ndraw,date,n1,n2,n3,n4,n5,bonus\n\n"
                      "1401,2026-08-25,3,8,15,22,29,11\n \n")
        << QStringList{Draw1401};
    // Era dates on both sides of the change: 平成31年4月30日 reads as 2019/04/30 and 令和元年 counts as
    // year 1, giving 2019/05/07; badContent shows that 令和元年4月30日 is refused.
    QTest::newRow("first year of Reiwa, last of Heisei")
        << QStringLiteral("開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,ボーナス数字\n"
                          "1001,平成31年4月30日,1,2,3,4,5,6\n1002,令和元年5月7日,7,8,9,10,11,12\n")
               .toUtf8()
        << QStringList{QStringLiteral("1001 2019/04/30 1 2 3 4 5 +6"),
                       QStringLiteral("1002 2019/05/07 7 8 9 10 11 +12")};
    // Full-width digits in header and cells, a weekday in brackets after the date, the short form
    // R8.9.1 for 2026/09/01 and a bonus in round or square brackets all read as the plain values.
    QTest::newRow("full-width digits, brackets, weekdays, short era dates")
        << QStringLiteral("開催回,日付,第１数字,第２数字,第３数字,第４数字,第５数字,ボーナス数字\n"
                          "第１４０１回,2026/8/25(火),３,８,１５,２２,２９,(11)\n"
                          "1402,R8.9.1,1,2,16,30,31,[7]\n")
               .toUtf8()
        << QStringList{Draw1401, Draw1402};
    // The note cell holds a comma, doubled quotes and a line break inside quotes; the break must
    // stay in the cell, or the text after it would start a record and draw 1402 would be misread.
    QTest::newRow("quoted cells")
        << QByteArray(
               "\"draw\",\"date\",\"n1\",\"n2\",\"n3\",\"n4\",\"n5\",\"bonus\",\"note\"\n"
               "\"1401\",\"2026-08-25\",\"3\",\"8\",\"15\",\"22\",\"29\",\"11\",\"a, \"\"b\"\"\n"
               "c\"\n1402,2026-09-01,1,2,16,30,31,7\n")
        << QStringList{Draw1401, Draw1402};
}

void TestResultImport::tables()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, draws);

    // The file name is passed only for messages and sources; every draw's source must begin with
    // 「結果.csv」の.
    const ImportOutcome outcome = formats::parseResultFile(bytes, QStringLiteral("結果.csv"));
    QCOMPARE(drawsOf(outcome), draws);
    // Reached only when the QCOMPARE above passed, so the outcome holds draws here and std::get<0>
    // cannot throw.
    for (const history::ImportedDraw& draw : std::get<0>(outcome))
        QVERIFY2(QString::fromStdString(draw.source).startsWith(QStringLiteral("「結果.csv」の")),
                 draw.source.c_str());
}

void TestResultImport::sheets_data()
{
    QTest::addColumn<QString>("text"); // written in Shift_JIS, CR LF
    QTest::addColumn<QStringList>("draws");

    // The payment period line carries two other dates; the expected draw date 2026/08/25 shows
    // that only the title line's date is taken.
    QTest::newRow("bonus on the main numbers' line")
        << QStringLiteral("A52,第1401回ミニロト,令和8年8月25日,数字選択式全国自治宝くじ\n"
                          "支払期間,令和8年8月26日から令和9年8月26日まで\n"
                          "本数字,03,08,15,22,29,ボーナス数字,(11)\n"
                          "1等,2口,\"10,000,000円\"\n")
        << QStringList{Draw1401};
    // The date labelled 支払期間開始日 comes before the one labelled 抽せん日, and the expected 2026/08/25
    // shows that the labelled draw date wins; the mains are listed in descending order and still
    // come out ascending.
    QTest::newRow("bonus on its own line, date on its own line")
        << QStringLiteral("第1401回ミニロト\n支払期間開始日,令和8年8月26日\n"
                          "抽せん日,令和8年8月25日\n本数字,29,22,15,08,03\nボーナス数字,11\n")
        << QStringList{Draw1401};
    // Draw number and date share one cell, and the bonus sits in full-width brackets in the same
    // cell as its label.
    QTest::newRow("title and date in one cell, numbers in full width")
        << QStringLiteral("第１４０１回 ミニロト 令和８年８月２５日 抽せん\n"
                          "本数字,３,８,１５,２２,２９\nボーナス数字（１１）\n")
        << QStringList{Draw1401};
    // Empty cells among the numbers, and between the title and the date, are skipped, not read as
    // missing numbers.
    QTest::newRow("empty cells between the numbers")
        << QStringLiteral("第1402回ミニロト,,2026/9/1\n本数字,01,,02,16,,30,31,,ボーナス数字,07\n")
        << QStringList{Draw1402};
}

void TestResultImport::sheets()
{
    QFETCH(QString, text);
    QFETCH(QStringList, draws);

    // Rows are written with LF line ends for readability and turned into CR LF before encoding.
    const QByteArray bytes = shiftJis(QString(text).replace(u'\n', QStringLiteral("\r\n")));
    const ImportOutcome outcome = formats::parseResultFile(bytes, QStringLiteral("A52.CSV"));
    QCOMPARE(drawsOf(outcome), draws);
}

// Each draw's prizes, one line a draw: "1401 1等 0 | 2等 12×1234500 | 3等 ? | 4等 ? | 123456800".
QStringList prizesOf(const ImportOutcome& outcome)
{
    // An error keeps the same one-line form as in drawsOf, so prizes can tell it apart by its
    // leading 「.
    if (const auto* error = std::get_if<QString>(&outcome))
        return {*error};
    const auto figure = [](const std::optional<std::int64_t>& value) {
        return value ? QString::number(*value) : QStringLiteral("?");
    };
    QStringList lines;
    for (const history::ImportedDraw& draw : std::get<0>(outcome)) {
        // A draw that carries no prize data at all prints none instead of a tier list.
        if (!draw.prizes) {
            lines << QString::number(draw.result.number) + QStringLiteral(" none");
            continue;
        }
        QStringList parts;
        // Tiers are printed in stored order and numbered from 1, so tiers[0] is 1等.
        for (std::size_t t = 0; t < draw.prizes->tiers.size(); ++t) {
            const history::TierPrize& tier = draw.prizes->tiers[t];
            // With a prize figure the part reads winners x prize; without one only the winner
            // count is shown, so 該当なし reads 1等 0 and a tier with neither figure reads ?.
            parts << QStringLiteral("%1等 %2").arg(t + 1).arg(
                tier.prize ? figure(tier.winners) + u'x' + figure(tier.prize)
                           : figure(tier.winners));
        }
        // Sales come last; a missing figure prints ?.
        parts << figure(draw.prizes->sales);
        lines << QString::number(draw.result.number) + u' ' + parts.join(QStringLiteral(" | "));
    }
    return lines;
}

void TestResultImport::prizes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("prizes");

    // The 3等 line has unquoted separators, so 1,093口 and 12,300円 arrive split over four cells and
    // must still read as 1093 and 12300; 4等 has no line and prints ?.
    QTest::newRow("a sheet: 該当なし, full-width digits, separators quoted or not")
        << shiftJis(QStringLiteral("第１４０１回ミニロト,令和８年８月２５日\r\n"
                                   "本数字,03,08,15,22,29,ボーナス数字,(11)\r\n"
                                   "１等,該当なし\r\n"
                                   "２等,１２口,\"１，２３４，５００円\"\r\n"
                                   "３等,1,093口,12,300円\r\n"
                                   "販売実績額,\"１２３，４５６，８００円\"\r\n"))
        << QStringList{"1401 1等 0 | 2等 12x1234500 | 3等 1093x12300 | 4等 ? | 123456800"};
    // With no tier or sales line, the draw gets no prize data and prints none.
    QTest::newRow("a sheet without prizes")
        << shiftJis(QStringLiteral(
               "第1401回ミニロト,令和8年8月25日\n本数字,03,08,15,22,29,ボーナス数字,11\n"))
        << QStringList{"1401 none"};
    // Empty prize cells give ? for that figure; draw 1402 has every prize cell empty and gets no
    // prizes at all, unlike 1401, where some tiers are filled. No sales column leaves the sales as
    // ?.
    QTest::newRow("a table with Japanese prize columns, some cells empty")
        << QStringLiteral("開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,ボーナス数字,"
                          "1等口数,1等賞金,2等口数,2等賞金,3等口数,3等賞金,4等口数,4等賞金\n"
                          "1401,2026/8/25,3,8,15,22,29,11,該当なし,,5,\"380,800円\",,,"
                          "50969,1100\n"
                          "1402,2026/9/1,1,2,16,30,31,7,,,,,,,,\n")
               .toUtf8()
        << QStringList{"1401 1等 0 | 2等 5x380800 | 3等 ? | 4等 50969x1100 | ?", "1402 none"};
    // The trailing comma leaves the sales cell empty, which reads as an unknown ?, not as zero.
    QTest::newRow("a table with English prize columns")
        << QByteArray("draw,date,n1,n2,n3,n4,n5,bonus,winners1,prize1,winners2,prize2,winners3,"
                      "prize3,winners4,prize4,sales\n"
                      "1401,2026-08-25,3,8,15,22,29,11,3,40000000,57,2381300,1289,23000,61193,"
                      "1200,\n")
        << QStringList{
               "1401 1等 3x40000000 | 2等 57x2381300 | 3等 1289x23000 | 4等 61193x1200 | ?"};
    // This row and the next expect an error; prizes compares only the start of the message, so the
    // wording after the line and tier may change.
    QTest::newRow("a prize that is no figure")
        << shiftJis(QStringLiteral("第1401回ミニロト,令和8年8月25日\n"
                                   "本数字,03,08,15,22,29,ボーナス数字,11\n2等,3口,たくさん\n"))
        << QStringList{"「A52.CSV」の3行目：2等の賞金「たくさん」は数として読めません。"};
    QTest::newRow("a prize for a tier nobody won")
        << QByteArray("draw,date,n1,n2,n3,n4,n5,bonus,winners1,prize1\n"
                      "1401,2026-08-25,3,8,15,22,29,11,0,10000000\n")
        << QStringList{"「A52.CSV」の2行目：1等は該当なし"};
}

void TestResultImport::prizes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, prizes);
    // Every row is parsed under the name A52.CSV, so the expected messages quote that name.
    const QStringList read = prizesOf(formats::parseResultFile(bytes, QStringLiteral("A52.CSV")));
    // A single line starting with 「 is an error message and is matched by prefix, while draws must
    // match line for line.
    if (read.size() == 1 && prizes.size() == 1 && read.front().startsWith(u'「'))
        QVERIFY2(read.front().startsWith(prizes.front()), qPrintable(read.front()));
    else
        QCOMPARE(read, prizes);
}

void TestResultImport::badContent_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("mentions");

    const QByteArray header = "draw,date,n1,n2,n3,n4,n5,bonus\n1401,2026-08-25,3,8,15,22,29,11\n";
    const auto sheet = [](const QString& text) { return shiftJis(text); };

    // The message names the column by its header and its Japanese label, quotes the cell and
    // states the range 1 to 31.
    QTest::newRow("a main number of 32")
        << header + "1402,2026-09-01,1,2,32,30,31,7\n"
        << QStringList{"「bad.csv」の3行目", "n3（本数字3）「32」", "1から31まで"};
    QTest::newRow("a bonus of 0") << header + "1402,2026-09-01,1,2,16,30,31,0\n"
                                  << QStringList{"3行目", "bonus（ボーナス数字）「0」"};
    QTest::newRow("a main number missing") << header + "1402,2026-09-01,1,2,16,30\n"
                                           << QStringList{"3行目", "n5（本数字5）が空です"};
    QTest::newRow("a main number twice") << header + "1402,2026-09-01,1,2,16,16,31,7\n"
                                         << QStringList{"3行目", "本数字に16が2回"};
    QTest::newRow("the bonus among the main numbers")
        << header + "1402,2026-09-01,1,2,16,30,31,30\n"
        << QStringList{"3行目", "ボーナス数字の30が本数字にも"};
    // 2026-02-30 matches the date pattern but names no real day, so it is refused as non-existent
    // rather than as unreadable.
    QTest::newRow("no such day") << header + "1402,2026-02-30,1,2,16,30,31,7\n"
                                 << QStringList{"3行目", "date", "実在しない"};
    // 令和元年4月30日 lies before the era began, so the date is refused even though 平成31年4月30日, the same
    // day, is accepted.
    QTest::newRow("a date before its era")
        << QStringLiteral("開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,ボーナス数字\n"
                          "1001,令和元年4月30日,1,2,3,4,5,6\n")
               .toUtf8()
        << QStringList{"2行目", "令和の期間にない"};
    QTest::newRow("not a date") << header + "1402,next week,1,2,16,30,31,7\n"
                                << QStringList{"3行目", "「next week」は日付として読めません"};
    QTest::newRow("not a draw number") << header + "No.1402,2026-09-01,1,2,16,30,31,7\n"
                                       << QStringList{"3行目", "draw（開催回）「No.1402」"};
    // Draws count from 1; found by fuzzing, which the merge alone caught.
    QTest::newRow("draw number 0") << header + "0,2026-09-01,1,2,16,30,31,7\n"
                                   << QStringList{"3行目", "draw（開催回）「0」"};
    // Zero is refused whether it is written bare or as 第0回.
    QTest::newRow("draw 第0回") << header + "第0回,2026-09-01,1,2,16,30,31,7\n"
                                << QStringList{"3行目", "「第0回」"};
    QTest::newRow("a sheet of draw 0")
        << sheet(QStringLiteral(
               "第0回ミニロト,令和8年8月25日\n本数字,03,08,15,22,29,ボーナス数字,11\n"))
        << QStringList{"1行目", "第0回は回の番号として読めません"};
    // A header with no draw under it is an error, not an empty import.
    QTest::newRow("a header and nothing else")
        << QByteArray("draw,date,n1,n2,n3,n4,n5,bonus\n\n")
        << QStringList{"「bad.csv」", "抽せん結果がありません"};
    // Without a bonus column the header is not recognised, and the message speaks of the header.
    QTest::newRow("a header without the bonus")
        << QByteArray("draw,date,n1,n2,n3,n4,n5\n1401,2026-08-25,3,8,15,22,29\n")
        << QStringList{"「bad.csv」", "読めません", "見出し"};
    // Bytes valid in neither encoding give a message about the character encoding, not a parse
    // error.
    QTest::newRow("neither UTF-8 nor Shift_JIS")
        << QByteArray("draw,date\xFF\xFE") << QStringList{"「bad.csv」", "文字コード"};
    QTest::newRow("a sheet with four main numbers")
        << sheet(QStringLiteral(
               "第1401回ミニロト,令和8年8月25日\n本数字,03,08,15,22,ボーナス数字,11\n"))
        << QStringList{"2行目", "5つではありません"};
    QTest::newRow("a sheet without its date")
        << sheet(QStringLiteral("第1401回ミニロト\n本数字,03,08,15,22,29,ボーナス数字,11\n"))
        << QStringList{"1行目", "第1401回の抽せん日が見つかりません"};
    QTest::newRow("a sheet without its bonus")
        << sheet(QStringLiteral("第1401回ミニロト,令和8年8月25日\n本数字,03,08,15,22,29\n"))
        << QStringList{"2行目", "ボーナス数字が見つかりません"};
    QTest::newRow("a sheet's bonus among the main numbers")
        << sheet(QStringLiteral("第1401回ミニロト,令和8年8月25日\n本数字,03,08,15,22,29\n"
                                "ボーナス数字,(22)\n"))
        << QStringList{"2行目", "ボーナス数字の22"};
    QTest::newRow("a sheet of two draws")
        << sheet(QStringLiteral(
               "第1401回ミニロト,令和8年8月25日\n本数字,03,08,15,22,29,ボーナス数字,11\n"
               "第1402回ミニロト,令和8年9月1日\n"))
        << QStringList{"3行目", "2回分"};
}

void TestResultImport::badContent()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, mentions);

    const QString message = errorOf(formats::parseResultFile(bytes, QStringLiteral("bad.csv")));
    // Messages are checked by fragments, so the wording around the named line, column and value
    // may change.
    for (const QString& part : mentions)
        QVERIFY2(message.contains(part), qPrintable(message));
}

// Draws from several files come out in file order; the first bad file stops the import.
void TestResultImport::runawayCells_data()
{
    // Each row holds one huge cell; the expected quotes show that the message keeps only the first
    // 20 characters of a cell, followed by an ellipsis.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("mentions");

    const QByteArray header = "draw,date,n1,n2,n3,n4,n5,bonus\n";
    // 1 << 18 is 262144, the 256 Ki of the row names.
    constexpr int Big = 1 << 18; // far beyond any message, small enough to run at once
    const QByteArray run(Big, '7');
    // The quote is No. plus 17 sevens, 20 characters in all, then the ellipsis.
    QTest::newRow("a draw cell of 256 KiB") << header + "No." + run + ",2026-09-01,1,2,16,30,31,7\n"
                                            << QStringList{"2行目", "「No.77777777777777777…」"};
    QTest::newRow("a quoted date cell of 256 KiB, with line breaks")
        << header + "1402,\"" + QByteArray(Big, '\n') + "x\",1,2,16,30,31,7\n"
        << QStringList{"2行目", "「x」"};
    // Big / 2 is 131072 kana characters; the quote again stops after 20 of them.
    QTest::newRow("a number cell of 256 KiB of kana")
        << header + "1402,2026-09-01,1,2,16,30,31," + QString(Big / 2, u'ミ').toUtf8() + "\n"
        << QStringList{"2行目", "「ミミミミミミミミミミミミミミミミミミミミ…」"};
    QTest::newRow("a sheet's bonus of 256 KiB")
        << QStringLiteral("第1401回ミニロト,令和8年8月25日\n本数字,03,08,15,22,29\nボーナス数字,")
                   .toUtf8() +
               run + "\n"
        << QStringList{"3行目", "「77777777777777777777…」"};
    QTest::newRow("a bad row after 256 Ki blank lines")
        << header + QByteArray(Big, '\n') + " \r\n\t\n" + "1402,2026-09-01,1,2,16,30,31,0\n"
        << QStringList{QStringLiteral("%1行目").arg(Big + 4), "「0」"};
}

// A message quotes only the start of a cell, however long, and still names its line.
void TestResultImport::runawayCells()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, mentions);

    const QString message = errorOf(formats::parseResultFile(bytes, QStringLiteral("big.csv")));
    // However long the cell, the whole message must stay under 300 characters; the failure output
    // is cut to the same length.
    QVERIFY2(message.size() < 300, qPrintable(message.left(300)));
    for (const QString& part : mentions)
        QVERIFY2(message.contains(part), qPrintable(message));
}

void TestResultImport::severalFiles()
{
    // QTemporaryDir removes its folder and the files written into it when the test returns.
    QTemporaryDir dir;
    const QString table = dir.filePath(QStringLiteral("table.csv"));
    const QString sheet = dir.filePath(QStringLiteral("A52.CSV"));
    const QString bad = dir.filePath(QStringLiteral("bad.csv"));
    writeAll(table, "draw,date,n1,n2,n3,n4,n5,bonus\n1402,2026-09-01,1,2,16,30,31,7\n");
    writeAll(sheet, shiftJis(QStringLiteral("第1401回ミニロト,令和8年8月25日\r\n"
                                            "本数字,03,08,15,22,29,ボーナス数字,(11)\r\n")));
    writeAll(bad, "draw,date,n1,n2,n3,n4,n5,bonus\n1403,2026-09-08,1,2,3,4,5,5\n");

    // Given table then sheet, 1402 precedes 1401; nothing is sorted by draw number.
    QCOMPARE(drawsOf(formats::readResultFiles({table, sheet})), (QStringList{Draw1402, Draw1401}));
    // With bad.csv between two good files the result is only its error; the draws of the table
    // before it are not returned.
    const QString message = errorOf(formats::readResultFiles({table, bad, sheet}));
    QVERIFY2(message.contains(QStringLiteral("「bad.csv」の2行目")), qPrintable(message));
}

// The CSV the shipped history is written from imports whole, and every draw agrees with it.
void TestResultImport::shippedCsvAgreesWithShippedHistory()
{
    // If YOMIKAZU_SOURCE_DIR is unset, the paths start at /data/ under the filesystem root and the
    // load is expected to fail.
    const QString data = qEnvironmentVariable("YOMIKAZU_SOURCE_DIR") + QStringLiteral("/data/");
    history::DrawHistory shipped;
    // The test takes a false return from loadDrawHistory as success.
    QVERIFY(!formats::loadDrawHistory(
        QFile::encodeName(data + QStringLiteral("MVMLDB.MVD")).toStdString(), shipped));
    QVERIFY(shipped.drawCount() >= 1400);
    const ImportOutcome read =
        formats::readResultFiles({data + QStringLiteral("miniloto-history.csv")});
    QVERIFY2(std::holds_alternative<std::vector<history::ImportedDraw>>(read),
             qPrintable(errorOf(read)));
    const auto& draws = std::get<0>(read);
    // The CSV must hold exactly as many draws as the shipped history.
    QCOMPARE(static_cast<int>(draws.size()), static_cast<int>(shipped.drawCount()));

    // Merging the imported draws into the history must find each one already there and add none,
    // so the CSV agrees draw for draw with what is shipped.
    const auto merged = history::mergeDraws(shipped, draws,
                                            std::chrono::year_month_day{std::chrono::year{2087},
                                                                        std::chrono::December,
                                                                        std::chrono::day{31}});
    const auto* error = std::get_if<history::MergeError>(&merged);
    QVERIFY2(!error, error ? error->message.c_str() : "");
    QCOMPARE(std::get<history::MergePlan>(merged).alreadyThere,
             static_cast<int>(shipped.drawCount()));
    QVERIFY(std::get<history::MergePlan>(merged).added.empty());
}

void TestResultImport::unreadableFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << QStringLiteral("missing") << QStringLiteral("ファイルがありません");
    QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("フォルダです");
    // Opening a FIFO for reading waits for a writer, so the reader has to refuse it as not a
    // regular file instead of reading it.
    QTest::newRow("a FIFO, which must not hang the reader")
        << QStringLiteral("fifo") << QStringLiteral("通常のファイルではありません");
    // /dev/zero never reaches end of file, so only refusing non-regular files keeps the read
    // finite.
    QTest::newRow("a device without end")
        << QStringLiteral("device") << QStringLiteral("通常のファイルではありません");
    // The file is made one byte longer than formats::ResultFileLimit.
    QTest::newRow("over 16 MiB") << QStringLiteral("large")
                                 << QStringLiteral("大きすぎます（16 MiB まで）");
}

void TestResultImport::unreadableFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QString path = dir.filePath(kind);
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(kind));
    } else if (kind == QLatin1String("fifo")) {
        // mkfifo returns 0 on success; mode 0600 limits the pipe to its owner.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("device")) {
        // The device row uses a system path, so path is replaced rather than created in the
        // temporary folder.
        path = QStringLiteral("/dev/zero");
    } else if (kind == QLatin1String("large")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(formats::ResultFileLimit + 1)); // sparse: costs no disk
    }

    const QString message = errorOf(formats::readResultFiles({path}));
    // Each message names the full path as well as the reason.
    QVERIFY2(message.contains(path), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
}

// A read tells its progress in order and stops, with nothing read, wherever its caller says.
void TestResultImport::progressAndStop()
{
    QTemporaryDir dir;
    const QString table = dir.filePath(QStringLiteral("table.csv"));
    const QString sheet = dir.filePath(QStringLiteral("A52.CSV"));
    // 300 rows numbered 1 to 300 give enough lines for progress to be told many times.
    QByteArray rows = "draw,date,n1,n2,n3,n4,n5,bonus\n";
    for (int d = 1; d <= 300; ++d)
        rows += QByteArray::number(d) + ",2026-09-01,1,2,16,30,31,7\n";
    writeAll(table, rows);
    writeAll(sheet, shiftJis(QStringLiteral("第1401回ミニロト,令和8年8月25日\r\n"
                                            "本数字,03,08,15,22,29,ボーナス数字,(11)\r\n")));

    QList<int> told;
    // total is a fixed scale of 1000, whatever the files hold; qFatal is used because QVERIFY
    // returns void and cannot appear in a lambda that returns bool.
    const auto whole = formats::readResultFiles({table, sheet}, [&](int done, int total) {
        if (total != 1000)
            qFatal("total %d", total);
        told << done;
        return true;
    });
    // The table's 300 rows and the sheet's one draw make 301.
    QCOMPARE(drawsOf(whole).size(), 301);
    // Progress is told more often than the table has rows, in non-decreasing order, from 0 up to
    // between 750 and 1000 of the 1000.
    QVERIFY(told.size() > 300);
    QVERIFY(std::is_sorted(told.begin(), told.end()));
    QVERIFY2(told.first() == 0 && told.last() >= 750 && told.last() <= 1000,
             qPrintable(QStringLiteral("%1..%2").arg(told.first()).arg(told.last())));

    // The read is stopped at the first call, a third and two thirds of the way, and at the very
    // last call; the callback returns false on call number stopAt, and even a stop on the last
    // call leaves no draws, only the stop marker.
    for (const qsizetype stopAt :
         {qsizetype(1), told.size() / 3, told.size() * 2 / 3, told.size()}) {
        qsizetype calls = 0;
        const auto stopped =
            formats::readResultFiles({table, sheet}, [&](int, int) { return ++calls < stopAt; });
        QCOMPARE(drawsOf(stopped), QStringList{QStringLiteral("(stopped)")});
        // calls equal to stopAt shows that no progress is told after a false return.
        QCOMPARE(calls, stopAt);
    }

    // A runaway cell has no line to stop at, but stops all the same.
    int cellCalls = 0;
    // 4 MiB of sevens with no line break is one cell; progress is still told within it, and
    // returning false on the second call stops the read.
    const auto cell =
        formats::parseResultFile(QByteArray(4 * 1024 * 1024, '7'), QStringLiteral("big.csv"),
                                 [&](int, int) { return ++cellCalls < 2; });
    QCOMPARE(drawsOf(cell), QStringList{QStringLiteral("(stopped)")});
    QCOMPARE(cellCalls, 2);
}

QTEST_GUILESS_MAIN(TestResultImport)
#include "tst_result_import.moc"
