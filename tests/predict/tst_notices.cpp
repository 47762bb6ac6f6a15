#include <QTest>

#include <string>

#include "predict/notices.h"

using namespace predict;

// The texts spelt out once more here, with the easily confused characters as bytes:
// U+3000 ideographic space, U+FF01 full-width exclamation mark.
namespace {

const std::string Ideographic = "\xE3\x80\x80";
const std::string FullWidthBang = "\xEF\xBC\x81";

} // namespace

class TestNotices : public QObject
{
    Q_OBJECT

private slots:
    void fixedTexts();
    void nextDrawNotice();
    void captions();
};

void TestNotices::fixedTexts()
{
    QCOMPARE(whimNotice(), std::string("気まぐれな大予想結果です。\r\nあくまで気まぐれです" +
                                       FullWidthBang + "\r\n運を天に任せましょうネ？？？"));
    QCOMPARE(staleNotice(), std::string("過去分析用データを最新版のものに更新して下さい。\r\n"
                                        "大予想結果に影響する場合があります。"));
    QVERIFY(whimNotice().find("\xEF\xBC\x9F\xEF\xBC\x9F\xEF\xBC\x9F") !=
            std::string::npos); // ？？？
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

void TestNotices::captions()
{
    QCOMPARE(std::string(GoodLuckCaption), std::string("Good Luck!!!"));
    QCOMPARE(std::string(AnalysingCaption),
             "解析中" + FullWidthBang + FullWidthBang + FullWidthBang);
}

QTEST_GUILESS_MAIN(TestNotices)
#include "tst_notices.moc"
