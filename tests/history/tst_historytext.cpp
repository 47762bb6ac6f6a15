// Writing the history file's text: the established layout, and text that reads back the same.

#include <QTest>

#include "history/history_text.h"
#include "history_fixtures.h"

using namespace history;
using namespace std::chrono;

// Registers LineBreak with Qt's meta-type system so that QTest data columns and QFETCH can carry
// it.
Q_DECLARE_METATYPE(history::LineBreak)

namespace {

// Appends each record in the order given, so a record's place in the list is its place in the
// history.
DrawHistory historyOf(std::initializer_list<DrawRecord> draws)
{
    DrawHistory history;
    for (const DrawRecord& draw : draws)
        history.append(draw);
    return history;
}

// Views the array's bytes without copying them; the view is valid only while the QByteArray lives,
// and here it is used within the one call.
std::string_view view(const QByteArray& text)
{
    return {text.constData(), static_cast<std::size_t>(text.size())};
}

} // namespace

class TestHistoryText : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void readsBackTheSame();
    void lineBreakOfText_data();
    void lineBreakOfText();
};

// Each row gives a history, a line-break style and the exact bytes formatDrawHistory must produce:
// one line per draw, items separated by commas, the second item in double quotes, and the break
// after every line including the last.
void TestHistoryText::layout_data()
{
    QTest::addColumn<DrawHistory>("history");
    QTest::addColumn<LineBreak>("lineBreak");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("one draw, CR LF")
        << historyOf({{1, "330316", {4, 7, 9, 14, 30}, -23}}) << LineBreak::CrLf
        << QByteArray("1,\"330316\",4,7,9,14,30,-23\r\n");
    QTest::newRow("two draws, LF")
        << historyOf(
               {{1, "110413", {1, 3, 17, 20, 25}, -26}, {2, "110427", {2, 11, 12, 21, 30}, -28}})
        << LineBreak::Lf
        << QByteArray("1,\"110413\",1,3,17,20,25,-26\n2,\"110427\",2,11,12,21,30,-28\n");
    // What was read is written back as it was, whatever it means.
    QTest::newRow("items kept as stored")
        << historyOf({{-7, "", {0, 32, -5, 31, 31}, 11}}) << LineBreak::CrLf
        << QByteArray("-7,\"\",0,32,-5,31,31,11\r\n");
    // Values at both ends of a signed 16-bit range must print in full, for example -32768 as
    // "-32768" and 32767 as "32767".
    QTest::newRow("16-bit extremes")
        << historyOf({{-32768, "380818", {32767, 1, 2, 3, 4}, -32768}}) << LineBreak::Lf
        << QByteArray("-32768,\"380818\",32767,1,2,3,4,-32768\n");
    // An empty history gives empty text, not a lone line break.
    QTest::newRow("no draws") << DrawHistory{} << LineBreak::CrLf << QByteArray();
}

void TestHistoryText::layout()
{
    QFETCH(DrawHistory, history);
    QFETCH(LineBreak, lineBreak);
    QFETCH(QByteArray, text);

    // Comparing as QByteArray makes a failing comparison print both texts.
    QCOMPARE(QByteArray::fromStdString(formatDrawHistory(history, lineBreak)), text);
}

// Writes 1500 weekly draws from the fixture in each break style, parses the text back, and
// compares every draw; the style detected in the written text must match the style it was written
// with.
void TestHistoryText::readsBackTheSame()
{
    const DrawHistory written = testsupport::weeklyHistory(1500, 2026y / August / 18d, 7);
    for (LineBreak lineBreak : {LineBreak::CrLf, LineBreak::Lf}) {
        const std::string text = formatDrawHistory(written, lineBreak);
        DrawHistory read;
        const auto error = parseDrawHistory(text, "MVMLDB.MVD", read);
        // An empty result means the parse succeeded; otherwise its message becomes the failure
        // text.
        QVERIFY2(!error, error ? error->message.c_str() : "");
        QCOMPARE(read.drawCount(), written.drawCount());
        // Draws are numbered from 1 to drawCount, so this checks each draw, and a failure names
        // the draw number.
        for (int d = 1; d <= written.drawCount(); ++d)
            QVERIFY2(read.draw(d) == written.draw(d), qPrintable(QString::number(d)));
        QCOMPARE(lineBreakOf(text), lineBreak);
    }
}

// The expected answers show the rule: only the first break in the text counts. A CR there, even
// without a following LF, means CR LF; a LF alone means LF; text with no break, empty text
// included, falls back to CR LF.
void TestHistoryText::lineBreakOfText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<LineBreak>("lineBreak");

    QTest::newRow("CR LF") << QByteArray("1,\"380818\",1,2,3,4,5,-6\r\n2") << LineBreak::CrLf;
    QTest::newRow("LF") << QByteArray("1,\"380818\",1,2,3,4,5,-6\n2") << LineBreak::Lf;
    // The LF after the quoted item comes before the CR LF at the end, so LF is the answer.
    QTest::newRow("the first break decides")
        << QByteArray("1,\"380818\"\n1,2,3,4,5,-6\r\n") << LineBreak::Lf;
    QTest::newRow("lone CR") << QByteArray("1,\"380818\",1,2,3,4,5,-6\r2") << LineBreak::CrLf;
    QTest::newRow("no line break") << QByteArray("1,\"380818\",1,2,3,4,5,-6") << LineBreak::CrLf;
    QTest::newRow("empty") << QByteArray() << LineBreak::CrLf;
}

void TestHistoryText::lineBreakOfText()
{
    QFETCH(QByteArray, text);
    QFETCH(LineBreak, lineBreak);

    QCOMPARE(lineBreakOf(view(text)), lineBreak);
}

QTEST_GUILESS_MAIN(TestHistoryText)
#include "tst_historytext.moc"
