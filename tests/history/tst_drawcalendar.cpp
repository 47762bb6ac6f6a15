/*
 * Tests turning the latest draw's six-character date code into a calendar. The code is split into
 * year, month and day parts, and the two-digit Heisei year is mapped to a Gregorian year by adding
 * 1988 (16 gives 2004). The next draw falls seven days after the latest one. buildDrawCalendar
 * returns either a CalendarError whose message names the bad code, its draw number and the history
 * file, or an optional calendar that is empty for an empty history. A built calendar keeps only
 * dates: dayOffset and isStale take today on each call, and missedDrawCount counts draw days
 * between two dates.
 */
#include <QTest>

#include "history/draw_calendar.h"

using namespace history;
using namespace std::chrono;

// Lets year_month_day values be QTest data columns and QFETCH targets.
Q_DECLARE_METATYPE(std::chrono::year_month_day)

namespace {

// Passed to buildDrawCalendar so error messages can name the history file; badLatestCode checks
// that it is quoted.
const std::string FileName = "/home/会員/MVMLDB.MVD";

// Draws 1..codes.size() with the given date codes, in that order.
DrawHistory historyOf(std::initializer_list<const char*> codes)
{
    DrawHistory history;
    std::int16_t first = 1;
    // Every draw has the same numbers, so histories differ only in their date codes.
    for (const char* code : codes)
        history.append(DrawRecord{first++, code, {1, 2, 3, 4, 5}, -6});
    return history;
}

// Formats dates without zero padding, as 2004-6-22, so QCOMPARE compares and prints dates as text.
QByteArray text(year_month_day date)
{
    return QByteArray::number(static_cast<int>(date.year())) + "-" +
           QByteArray::number(static_cast<unsigned>(date.month())) + "-" +
           QByteArray::number(static_cast<unsigned>(date.day()));
}

DrawCalendar calendarFrom(const CalendarOutcome& outcome)
{
    // An error aborts the run with its message; an empty optional makes value() throw, so only
    // histories with draws may be passed.
    if (const auto* error = std::get_if<CalendarError>(&outcome))
        qFatal("unexpected calendar error: %s", error->message.c_str());
    return std::get<std::optional<DrawCalendar>>(outcome).value();
}

} // namespace

class TestDrawCalendar : public QObject
{
    Q_OBJECT

private slots:
    void decodeDateCode_data();
    void decodeDateCode();
    void build_data();
    void build();
    void badLatestCode_data();
    void badLatestCode();
    void longCodeIsCut();
    void onlyTheLatestCodeCounts();
    void emptyHistoryHasNoCalendar();
    void nextDrawNumber();
    void freshnessFollowsToday();
    void missedDrawCount_data();
    void missedDrawCount();
};

void TestDrawCalendar::decodeDateCode_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QByteArray>("year");
    QTest::addColumn<QByteArray>("month");
    QTest::addColumn<QByteArray>("day");

    // The year is the first two characters, the month the next two as far as they exist, and the
    // day the last two, even when they overlap: 160 gives year 16, month 0 and day 60.
    QTest::newRow("six digits") << QByteArray("160622") << QByteArray("16") << QByteArray("06")
                                << QByteArray("22");
    QTest::newRow("seven characters: day from the end")
        << QByteArray("1606220") << QByteArray("16") << QByteArray("06") << QByteArray("20");
    QTest::newRow("three characters")
        << QByteArray("160") << QByteArray("16") << QByteArray("0") << QByteArray("60");
    QTest::newRow("one character")
        << QByteArray("1") << QByteArray("1") << QByteArray() << QByteArray("1");
    // An empty code yields three empty parts rather than an error.
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray() << QByteArray();
}

void TestDrawCalendar::decodeDateCode()
{
    QFETCH(QByteArray, code);
    QFETCH(QByteArray, year);
    QFETCH(QByteArray, month);
    QFETCH(QByteArray, day);

    const DateCodeParts parts = history::decodeDateCode(code.toStdString());
    QCOMPARE(QByteArray::fromStdString(parts.year), year);
    QCOMPARE(QByteArray::fromStdString(parts.month), month);
    QCOMPARE(QByteArray::fromStdString(parts.day), day);
}

void TestDrawCalendar::build_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<year_month_day>("today");
    QTest::addColumn<year_month_day>("last");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("stale");
    QTest::addColumn<year_month_day>("next");

    // The offset is the latest draw's date minus today in days, so it is negative once today is
    // later. Stale means more than seven days after, so -7 is fresh and -8 stale.
    QTest::newRow("5 days after the draw")
        << QByteArray("160622") << year_month_day{2004y / 6 / 27} << year_month_day{2004y / 6 / 22}
        << -5 << false << year_month_day{2004y / 6 / 29};
    QTest::newRow("7 days after: not stale yet")
        << QByteArray("160622") << year_month_day{2004y / 6 / 29} << year_month_day{2004y / 6 / 22}
        << -7 << false << year_month_day{2004y / 6 / 29};
    QTest::newRow("8 days after: stale")
        << QByteArray("160622") << year_month_day{2004y / 6 / 30} << year_month_day{2004y / 6 / 22}
        << -8 << true << year_month_day{2004y / 6 / 29};
    QTest::newRow("on the draw day")
        << QByteArray("160622") << year_month_day{2004y / 6 / 22} << year_month_day{2004y / 6 / 22}
        << 0 << false << year_month_day{2004y / 6 / 29};
    // A clock set before the draw gives a positive offset, and such a calendar is not stale.
    QTest::newRow("clock before the draw")
        << QByteArray("160622") << year_month_day{2004y / 6 / 1} << year_month_day{2004y / 6 / 22}
        << 21 << false << year_month_day{2004y / 6 / 29};
    QTest::newRow("a year back across a leap day")
        << QByteArray("160622") << year_month_day{2005y / 6 / 22} << year_month_day{2004y / 6 / 22}
        << -365 << true << year_month_day{2004y / 6 / 29};
    // Adding 1988 maps 11 to 1999, 41 to 2029 and 99 to 2087.
    QTest::newRow("Heisei 11 is 1999, the first draws' year")
        << QByteArray("110413") << year_month_day{1999y / 4 / 13} << year_month_day{1999y / 4 / 13}
        << 0 << false << year_month_day{1999y / 4 / 20};
    QTest::newRow("Heisei 12 is 2000")
        << QByteArray("120104") << year_month_day{2000y / 1 / 4} << year_month_day{2000y / 1 / 4}
        << 0 << false << year_month_day{2000y / 1 / 11};
    QTest::newRow("Heisei 41 is 2029, next draw in 2030")
        << QByteArray("411231") << year_month_day{2029y / 12 / 31}
        << year_month_day{2029y / 12 / 31} << 0 << false << year_month_day{2030y / 1 / 7};
    QTest::newRow("Heisei 38 is 2026")
        << QByteArray("380818") << year_month_day{2026y / 12 / 13} << year_month_day{2026y / 8 / 18}
        << -117 << true << year_month_day{2026y / 8 / 25};
    QTest::newRow("Heisei 99 is 2087")
        << QByteArray("991230") << year_month_day{2087y / 12 / 30}
        << year_month_day{2087y / 12 / 30} << 0 << false << year_month_day{2088y / 1 / 6};
    // The next draw is seven days on, even across a month, a year or a leap day: 2004-12-28 gives
    // 2005-1-4.
    QTest::newRow("next draw in the next month")
        << QByteArray("160727") << year_month_day{2004y / 7 / 27} << year_month_day{2004y / 7 / 27}
        << 0 << false << year_month_day{2004y / 8 / 3};
    QTest::newRow("next draw in the next year")
        << QByteArray("161228") << year_month_day{2004y / 12 / 30}
        << year_month_day{2004y / 12 / 28} << -2 << false << year_month_day{2005y / 1 / 4};
    QTest::newRow("leap day") << QByteArray("160229") << year_month_day{2004y / 3 / 1}
                              << year_month_day{2004y / 2 / 29} << -1 << false
                              << year_month_day{2004y / 3 / 7};
}

void TestDrawCalendar::build()
{
    QFETCH(QByteArray, code);
    QFETCH(year_month_day, today);
    QFETCH(year_month_day, last);
    QFETCH(int, offset);
    QFETCH(bool, stale);
    QFETCH(year_month_day, next);

    // The first code is valid but older; the row's code belongs to the latest draw and alone
    // decides the calendar.
    const DrawHistory history = historyOf({"150101", code.constData()});
    const DrawCalendar calendar = calendarFrom(buildDrawCalendar(history, FileName));

    QCOMPARE(text(calendar.lastDrawDate), text(last));
    QCOMPARE(calendar.dayOffset(today), offset);
    QCOMPARE(calendar.isStale(today), stale);
    QCOMPARE(text(calendar.nextDrawDate), text(next));
}

void TestDrawCalendar::badLatestCode_data()
{
    QTest::addColumn<QByteArray>("code");

    // Each code either breaks the six-digit form or names no real date; 170229 fails because
    // Heisei 17 is 2005, a common year.
    QTest::newRow("five digits") << QByteArray("16062");
    QTest::newRow("seven digits") << QByteArray("1606220");
    QTest::newRow("letters") << QByteArray("H16062");
    QTest::newRow("sign") << QByteArray("-60622");
    QTest::newRow("blank inside") << QByteArray("16 622");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("Heisei 00") << QByteArray("000107");
    QTest::newRow("month 00") << QByteArray("160022");
    QTest::newRow("month 13") << QByteArray("161301");
    QTest::newRow("day 00") << QByteArray("160600");
    QTest::newRow("31 April") << QByteArray("160431");
    QTest::newRow("29 February of a common year") << QByteArray("170229");
}

void TestDrawCalendar::badLatestCode()
{
    QFETCH(QByteArray, code);

    // The bad code belongs to the third draw, so the message must carry draw number 3.
    const DrawHistory history = historyOf({"160615", "160622", code.constData()});
    const auto outcome = buildDrawCalendar(history, FileName);

    const auto* error = std::get_if<CalendarError>(&outcome);
    QVERIFY(error);
    const QString message = QString::fromStdString(error->message);
    QVERIFY2(message.contains(QStringLiteral("「%1」").arg(QString::fromLatin1(code))),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("第3回")), qPrintable(message));
    // The user has to know which file holds the bad code, as with every other fault of it.
    QVERIFY2(message.contains(QStringLiteral("「%1」").arg(QString::fromStdString(FileName))),
             qPrintable(message));

    // dateFromCode gives the reason text for the same code and draw number, and the calendar error
    // has to end with it, so both paths report a bad code alike.
    const auto date = dateFromCode(code.toStdString(), 3);
    QVERIFY(std::holds_alternative<std::string>(date));
    QVERIFY(error->message.ends_with(std::get<std::string>(date)));
}

// A code can be as long as the file; the message shows its start only.
void TestDrawCalendar::longCodeIsCut()
{
    // The code is 1606 followed by 100,000 twos; the message must stay under 300 bytes and quote
    // only the first 20 characters followed by an ellipsis.
    const std::string code = "1606" + std::string(100000, '2');
    const DrawHistory history = historyOf({code.c_str()});
    const auto outcome = buildDrawCalendar(history, FileName);

    const auto* error = std::get_if<CalendarError>(&outcome);
    QVERIFY(error);
    QVERIFY2(error->message.size() < 300, error->message.c_str());
    QVERIFY2(error->message.find("「16062222222222222222…」") != std::string::npos,
             error->message.c_str());
}

void TestDrawCalendar::onlyTheLatestCodeCounts()
{
    // The first two codes cannot be decoded, but only the latest, 160622, is read, giving
    // 2004-6-22.
    const DrawHistory history = historyOf({"1606", "999999", "160622"});
    const DrawCalendar calendar = calendarFrom(buildDrawCalendar(history, FileName));
    QCOMPARE(text(calendar.lastDrawDate), QByteArray("2004-6-22"));
}

void TestDrawCalendar::emptyHistoryHasNoCalendar()
{
    // No draws is no error: the outcome holds an empty calendar, and numbering starts at 1.
    const DrawHistory empty;
    const auto outcome = buildDrawCalendar(empty, FileName);
    QVERIFY(std::holds_alternative<std::optional<DrawCalendar>>(outcome));
    QVERIFY(!std::get<std::optional<DrawCalendar>>(outcome));
    QCOMPARE(history::nextDrawNumber(empty), 1);
}

void TestDrawCalendar::nextDrawNumber()
{
    DrawHistory history;
    // With 273 draws numbered 1 to 273, the next draw is 274.
    for (std::int16_t i = 1; i <= 273; ++i)
        history.append(DrawRecord{i, "160622", {1, 2, 3, 4, 5}, -6});
    QCOMPARE(history::nextDrawNumber(history), 274);
}

// Freshness follows today: the same calendar turns stale once more than a week has passed.
void TestDrawCalendar::freshnessFollowsToday()
{
    // One calendar is asked about different days: five and seven days after the draw are fresh,
    // nine days after is stale.
    const DrawCalendar calendar =
        calendarFrom(buildDrawCalendar(historyOf({"160615", "160622"}), FileName));
    QVERIFY(!calendar.isStale(2004y / 6 / 27));
    QVERIFY(!calendar.isStale(2004y / 6 / 29));
    QCOMPARE(calendar.dayOffset(2004y / 7 / 1), -9);
    QVERIFY(calendar.isStale(2004y / 7 / 1));
}

void TestDrawCalendar::missedDrawCount_data()
{
    QTest::addColumn<year_month_day>("last");
    QTest::addColumn<year_month_day>("today");
    QTest::addColumn<int>("missed");
    QTest::addColumn<bool>("lastIsDrawDay");

    // Draws fall on Tuesdays, and a draw counts as missed once today reaches its day, so the
    // Monday before the next draw gives 0 and the next Tuesday gives 1. From 2026-8-18 to 12-13,
    // sixteen Tuesdays have passed.
    QTest::newRow("the draw day itself") << 2026y / 8 / 18 << 2026y / 8 / 18d << 0 << true;
    QTest::newRow("the Monday before the next") << 2026y / 8 / 18 << 2026y / 8 / 24d << 0 << true;
    QTest::newRow("the next Tuesday") << 2026y / 8 / 18 << 2026y / 8 / 25d << 1 << true;
    QTest::newRow("shipped history on 13 December")
        << 2026y / 8 / 18 << 2026y / 12 / 13d << 16 << true;
    // A Tuesday on 31 December is not counted while one on 4 January is, so each of these spans
    // across a new year misses one draw.
    QTest::newRow("31 December is no draw") << 2024y / 12 / 24 << 2025y / 1 / 7d << 1 << true;
    QTest::newRow("1 January is no draw") << 2019y / 12 / 24 << 2020y / 1 / 7d << 1 << true;
    QTest::newRow("4 January is") << 2021y / 12 / 28 << 2022y / 1 / 4d << 1 << true;
    // last need not be a draw day: counting from a Wednesday, the next Tuesday still counts once.
    QTest::newRow("a Wednesday date") << 2026y / 9 / 2 << 2026y / 9 / 8d << 1 << false;
    // A today earlier than the last draw gives 0, not a negative count.
    QTest::newRow("today before the draw") << 2026y / 8 / 18 << 2026y / 8 / 1d << 0 << true;
}

void TestDrawCalendar::missedDrawCount()
{
    QFETCH(year_month_day, last);
    QFETCH(year_month_day, today);
    QFETCH(int, missed);
    QFETCH(bool, lastIsDrawDay);
    QCOMPARE(history::missedDrawCount(last, today), missed);
    QCOMPARE(isDrawDay(last), lastIsDrawDay);
}

// Runs the tests without a GUI application; the .moc include serves the Q_OBJECT class defined
// here.
QTEST_GUILESS_MAIN(TestDrawCalendar)
#include "tst_drawcalendar.moc"
