#include <QTest>

#include <string>

#include "predict/notices.h"

using namespace predict;

// U+3000 ideographic space, U+FF01 full-width exclamation mark: easily confused with their ASCII
// look-alikes, so spelt as bytes.
namespace {

const std::string Ideographic = "\xE3\x80\x80";
const std::string FullWidthBang = "\xEF\xBC\x81";

} // namespace

class TestNotices : public QObject
{
    Q_OBJECT

private slots:
    void linesJoinedByCrLf_data();
    void linesJoinedByCrLf();
    void nextDrawNotice();
};

void TestNotices::linesJoinedByCrLf_data()
{
    QTest::addColumn<std::string>("notice");
    QTest::addColumn<int>("lines");

    QTest::newRow("whim") << whimNotice() << 3;
    QTest::newRow("stale") << staleNotice() << 2;
    QTest::newRow("next draw") << predict::nextDrawNotice(271, "2004/06/29") << 2;
    QTest::newRow("next draw, empty date") << predict::nextDrawNotice(1, "") << 2;
}

// The windows turn each CR LF into a line break: a lone CR would show as a character, and a
// trailing break would add an empty line under the text.
void TestNotices::linesJoinedByCrLf()
{
    QFETCH(std::string, notice);
    QFETCH(int, lines);

    int breaks = 0;
    for (std::size_t i = 0; i < notice.size(); ++i) {
        if (notice[i] == '\r') {
            QVERIFY2(i + 1 < notice.size() && notice[i + 1] == '\n', notice.c_str());
            QVERIFY2(i > 0 && notice[i - 1] != '\n', "an empty line");
            ++breaks;
        } else if (notice[i] == '\n') {
            QVERIFY2(i > 0 && notice[i - 1] == '\r', notice.c_str());
        }
    }
    QCOMPARE(breaks + 1, lines);
    QVERIFY(notice.size() < 2 || notice.substr(notice.size() - 2) != LineBreak);
}

void TestNotices::nextDrawNotice()
{
    const std::string expected = "\xE7\xAC\xAC"
                                 " 271\xE5\x9B\x9E" +
                                 Ideographic + "大予想分" + FullWidthBang + "\r\n\xEF\xBC\x9C次回" +
                                 Ideographic + "2004/06/29\xEF\xBC\x88火\xEF\xBC\x89分\xEF\xBC\x9E";
    QCOMPARE(predict::nextDrawNotice(271, "2004/06/29"), expected);
    QCOMPARE(predict::nextDrawNotice(271, "2004/06/29"),
             std::string("第 271回　大予想分！\r\n＜次回　2004/06/29（火）分＞"));
    QCOMPARE(predict::nextDrawNotice(1, "x").substr(0, 8), std::string("第 1回")); // no padding
}

QTEST_GUILESS_MAIN(TestNotices)
#include "tst_notices.moc"
