// The prize file's text: what reads, what is refused with the line and item named, and text
// that reads back the same.

#include <QTest>

#include "history/prize_table.h"

using namespace history;

namespace {

// The header line as text, PrizeHeader's bytes followed by a LF, so that tests can put it in front
// of data rows.
const QByteArray Header = QByteArray(PrizeHeader.data(), PrizeHeader.size()) + '\n';

// Draw 1 and draw 7 as paid (7: the 1等 at its 40,000,000-yen cap); draw 9 with one tier
// unknown, one without a winner and no sales.
const QByteArray Rows = "1,29,6090500,46,275800,2331,9400,59593,900,\n"
                        "7,3,40000000,57,2381300,1289,23000,61193,1200,123456000\n"
                        "9,0,,,,2856,8500,72169,800,\n";

// Parses into a fresh table and only logs a warning on error, so callers must check the rows
// themselves; the refused test shows that a failed parse leaves the table empty.
PrizeTable parsed(const QByteArray& text)
{
    PrizeTable table;
    const auto error = parsePrizeTable(std::string_view(text.constData(), text.size()), "p", table);
    if (error)
        qWarning() << QString::fromStdString(error->message);
    return table;
}

} // namespace

class TestPrizeTable : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryKindOfFigure();
    void readsBackTheSame();
    void refused_data();
    void refused();
    void setReplacesAndRemovesRows();
};

void TestPrizeTable::readsEveryKindOfFigure()
{
    // A hand edit on Windows: a byte-order mark, CR LF and a blank line.
    QByteArray text = "\xEF\xBB\xBF" + Header + Rows;
    // Every LF becomes CR LF, the header's included.
    text.replace("\n", "\r\n");
    // An extra CR LF goes just before the row for draw 7, giving a blank line that the parser must
    // skip.
    text.insert(text.indexOf("7,3"), "\r\n");
    const PrizeTable table = parsed(text);
    // Three rows: neither the byte-order mark nor the blank line is read as a row.
    QCOMPARE(table.rows().size(), std::size_t{3});

    const DrawPrizes* capped = table.find(7);
    QVERIFY(capped);
    QCOMPARE(capped->tier(stats::Tier::First).winners, std::optional<std::int64_t>(3));
    QCOMPARE(capped->tier(stats::Tier::First).prize, std::optional<std::int64_t>(40'000'000));
    QCOMPARE(capped->tier(stats::Tier::Fourth).prize, std::optional<std::int64_t>(1200));
    QCOMPARE(capped->sales, std::optional<std::int64_t>(123'456'000));

    // In draw 9's row an empty field reads as no value, while a written 0 reads as 0; there is no
    // row for draw 8, so find returns null for it.
    const DrawPrizes* partly = table.find(9);
    QVERIFY(partly);
    QCOMPARE(partly->tier(stats::Tier::First).winners, std::optional<std::int64_t>(0));
    QVERIFY(!partly->tier(stats::Tier::First).prize);
    QVERIFY(!partly->tier(stats::Tier::Second).winners);
    QVERIFY(!partly->sales);
    QVERIFY(!table.find(8));
}

void TestPrizeTable::readsBackTheSame()
{
    const PrizeTable table = parsed(Header + Rows);
    // Formatting must give back the exact input bytes, including the trailing comma where a sales
    // figure is absent, and parsing that text again must give an equal table.
    const std::string text = formatPrizeTable(table);
    QCOMPARE(QByteArray::fromStdString(text), Header + Rows);
    QCOMPARE(parsed(QByteArray::fromStdString(text)), table);
    // Nothing but the header: a table with no rows, not an error.
    QVERIFY(parsed(Header).isEmpty());
}

void TestPrizeTable::refused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("says");

    QTest::newRow("another header") << QByteArray("draw,w1,p1\n1,2,3\n") << 1 << "の見出し";
    QTest::newRow("no header at all") << QByteArray("\n\n") << 0 << "見出しの行がありません";
    QTest::newRow("separators in a prize")
        << Header + "1,29,6,090,500,46,275800,2331,9400,59593,900,\n"
        << 2 << "より多く";
    QTest::newRow("full-width digits") << Header + "1,２９,6090500,46,275800,2331,9400,59593,900,\n"
                                       << 2 << "「1等口数」";
    QTest::newRow("negative winners") << Header + "1,29,6090500,-46,275800,2331,9400,59593,900,\n"
                                      << 2 << "「2等口数」";
    QTest::newRow("a row cut short") << Header + "1,29,6090500,46\n" << 2 << "4 個しか";
    QTest::newRow("draw 0") << Header + "0,29,6090500,46,275800,2331,9400,59593,900,\n"
                            << 2 << "「回」";
    QTest::newRow("draws out of order") << Header + Rows + "8,1,1,1,1,1,1,1,1,\n"
                                        << 5 << "前の行の第9回";
    QTest::newRow("a prize with no winner")
        << Header + "1,0,6090500,46,275800,2331,9400,59593,900,\n"
        << 2 << "1等は該当なし";
    QTest::newRow("a prize of nothing") << Header + "1,29,0,46,275800,2331,9400,59593,900,\n"
                                        << 2 << "1等の賞金";
    QTest::newRow("a figure past any real one")
        << Header + "1,29,6090500,46,275800,2331,9400,59593,900,99999999999999999\n"
        << 2 << "「販売実績額」";
}

void TestPrizeTable::refused()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, says);
    PrizeTable table;
    // The table starts with a row for draw 5, so the closing isEmpty check shows that a failed
    // parse clears earlier rows rather than keeping them.
    table.set({5, {{{1, 1}}}, {}});
    const auto error =
        parsePrizeTable(std::string_view(text.constData(), text.size()), "prizes.csv", table);
    QVERIFY(error);
    const QString message = QString::fromStdString(error->message);
    // Every message starts with the fixed prefix that names the file as it was passed to the
    // parser.
    QVERIFY2(message.startsWith(QStringLiteral("賞金データ「prizes.csv」を読めません：")),
             qPrintable(message));
    QVERIFY2(message.contains(says), qPrintable(message));
    // The message is checked for the line only when one is expected, but error->line is compared
    // in every case.
    if (line > 0)
        QVERIFY2(message.contains(QStringLiteral("%1行目").arg(line)), qPrintable(message));
    QCOMPARE(error->line, line);
    QVERIFY(table.isEmpty());
}

void TestPrizeTable::setReplacesAndRemovesRows()
{
    // Rows stay sorted by draw, so setting draw 8 places it between 7 and 9, at index 2.
    PrizeTable table = parsed(Header + Rows);
    DrawPrizes typed;
    typed.draw = 8;
    typed.tiers[2] = {1677, 16300};
    table.set(typed);
    QCOMPARE(table.rows()[1].draw, 7);
    QCOMPARE(table.rows()[2].draw, 8);
    QCOMPARE(table.rows()[3].draw, 9);

    // Setting the same draw again replaces its row rather than adding one, so the count stays at
    // 4.
    typed.tiers[2].prize = 16400;
    table.set(typed);
    QCOMPARE(table.find(8)->tiers[2].prize, std::optional<std::int64_t>(16400));
    QCOMPARE(table.rows().size(), std::size_t{4});

    // A DrawPrizes with no tier figures and no sales removes the row for its draw.
    table.set(DrawPrizes{8, {}, {}});
    QVERIFY(!table.find(8));
    QCOMPARE(table.rows().size(), std::size_t{3});
}

QTEST_GUILESS_MAIN(TestPrizeTable)
#include "tst_prize_table.moc"
