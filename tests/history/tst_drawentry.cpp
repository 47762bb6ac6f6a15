// A draw typed by the user: date codes, the next draw's proposal, and the check of each field.

#include <QTest>

#include "history/draw_entry.h"
#include "history_fixtures.h"

using namespace history;
using namespace std::chrono;

// Lets dates and fields be QTest columns; a DrawField column names the field an error must point
// at.
Q_DECLARE_METATYPE(std::chrono::year_month_day)
Q_DECLARE_METATYPE(history::DrawField)

namespace {

using Ymd = year_month_day;

// dateText writes a zero-padded year/month/day date such as 2026/08/25; a missing date prints as
// none, so a missing date never matches a present one.
QByteArray text(std::optional<Ymd> date)
{
    return date ? QByteArray::fromStdString(dateText(*date)) : QByteArray("none");
}

// Three draws, the latest on Tuesday 2026-08-18.
DrawHistory threeDraws()
{
    return testsupport::weeklyHistory(3, 2026y / August / 18d);
}

// Replaces only the latest draw's date code and keeps its number and numbers; the history still
// holds three draws, so the next draw is 4.
DrawHistory withLatestCode(const char* code)
{
    DrawHistory history = threeDraws();
    DrawRecord latest = history.latest();
    latest.dateCode = code;
    // The latest draw is changed by taking it out and appending the edited copy, so it stays last.
    history.removeLatest();
    history.append(latest);
    return history;
}

} // namespace

class TestDrawEntry : public QObject
{
    Q_OBJECT

private slots:
    void heiseiCodes_data();
    void heiseiCodes();
    void codesNamingNoDate_data();
    void codesNamingNoDate();
    void nextDraw_data();
    void nextDraw();
    void typedDraw_data();
    void typedDraw();
    void fullHistoryTakesNoMore();
    void correctedDraw_data();
    void correctedDraw();
};

void TestDrawEntry::heiseiCodes_data()
{
    QTest::addColumn<Ymd>("date");
    QTest::addColumn<QByteArray>("code"); // empty: the date has none

    // A code is the Heisei year (year − 1988) as two digits, then the month and the day: 2026
    // gives 38 and 1989 gives 01. Years run from 1 to 99, so dates before 1989 or after 2087 have
    // no code.
    QTest::newRow("draw 1, Heisei 11") << Ymd{1999y / 4 / 13} << QByteArray("110413");
    QTest::newRow("Heisei 1") << Ymd{1989y / 1 / 8} << QByteArray("010108");
    // The count goes on past the era change, so the first Reiwa day still encodes as Heisei 31.
    QTest::newRow("Reiwa's first day is Heisei 31") << Ymd{2019y / 5 / 1} << QByteArray("310501");
    QTest::newRow("2026 is Heisei 38") << Ymd{2026y / 8 / 18} << QByteArray("380818");
    QTest::newRow("leap day") << Ymd{2028y / 2 / 29} << QByteArray("400229");
    QTest::newRow("Heisei 99") << Ymd{2087y / 12 / 31} << QByteArray("991231");
    QTest::newRow("before 1989") << Ymd{1988y / 12 / 31} << QByteArray();
    QTest::newRow("after Heisei 99") << Ymd{2088y / 1 / 1} << QByteArray();
    // A date with no real day, such as 30 February, has no code either.
    QTest::newRow("no real day") << Ymd{2026y / 2 / 30} << QByteArray();
}

void TestDrawEntry::heiseiCodes()
{
    QFETCH(Ymd, date);
    QFETCH(QByteArray, code);

    const auto written = heiseiCode(date);
    // value_or turns a missing code into an empty string, matching the empty column.
    QCOMPARE(QByteArray::fromStdString(written.value_or("")), code);
    // A written code must decode back to the same date and match the fixture's own encoder.
    if (!code.isEmpty()) {
        QCOMPARE(text(heiseiDate(code.toStdString())), text(date));
        QCOMPARE(code, QByteArray::fromStdString(testsupport::heiseiCodeOf(date)));
    }
}

void TestDrawEntry::codesNamingNoDate_data()
{
    QTest::addColumn<QByteArray>("code");
    // heiseiDate returns nothing for a zero year, an impossible month or day, or any code that is
    // not six digits.
    QTest::newRow("Heisei 00") << QByteArray("000101");
    QTest::newRow("month 13") << QByteArray("381301");
    QTest::newRow("30 February") << QByteArray("380230");
    QTest::newRow("five digits") << QByteArray("38081");
    QTest::newRow("letters") << QByteArray("H38081");
    QTest::newRow("empty") << QByteArray();
}

void TestDrawEntry::codesNamingNoDate()
{
    QFETCH(QByteArray, code);
    QVERIFY(!heiseiDate(code.toStdString()));
}

void TestDrawEntry::nextDraw_data()
{
    QTest::addColumn<DrawHistory>("history");
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("date");

    // The number is the draw count plus one. The date is the first Tuesday after the latest draw's
    // date: a week on from a Tuesday, the next day from a Monday.
    QTest::newRow("after a Tuesday: a week on")
        << testsupport::weeklyHistory(1400, 2026y / August / 18d) << 1401
        << QByteArray("2026/08/25");
    QTest::newRow("after a Monday: the next day")
        << withLatestCode("380817") << 4 << QByteArray("2026/08/18");
    QTest::newRow("after a Wednesday") << withLatestCode("380819") << 4 << QByteArray("2026/08/25");
    // 381229 is a Tuesday in 2026, so the proposal crosses into 2027.
    QTest::newRow("into the next year")
        << withLatestCode("381229") << 4 << QByteArray("2027/01/05");
    // An unreadable latest code still gives number 4 but no date; an empty history gives number 1
    // and no date.
    QTest::newRow("latest date unreadable") << withLatestCode("38xx18") << 4 << QByteArray("none");
    QTest::newRow("no draws yet") << DrawHistory{} << 1 << QByteArray("none");
}

void TestDrawEntry::nextDraw()
{
    QFETCH(DrawHistory, history);
    QFETCH(int, number);
    QFETCH(QByteArray, date);

    const NextDraw next = proposeNextDraw(history);
    QCOMPARE(next.number, number);
    QCOMPARE(text(next.date), date);
    // Every proposed date must be a Tuesday.
    if (next.date)
        QCOMPARE(weekday(*next.date), Tuesday);
}

void TestDrawEntry::typedDraw_data()
{
    QTest::addColumn<DrawHistory>("history");
    QTest::addColumn<QStringList>("numbers"); // five main numbers, then the bonus
    QTest::addColumn<Ymd>("date");
    QTest::addColumn<DrawField>("field"); // None with an empty message: accepted
    QTest::addColumn<QString>("message");

    const DrawHistory h = threeDraws();
    const Ymd next{2026y / 8 / 25};
    // These are valid entries: five mains and bonus 11.
    const QStringList good{"3", "8", "15", "22", "29", "11"};
    // Copies good and swaps in one value, so each error row differs from the valid entry in a
    // single field.
    const auto with = [&good](int index, const QString& value) {
        QStringList numbers = good;
        numbers[index] = value;
        return numbers;
    };
    const DrawField none = DrawField::None;

    QTest::newRow("accepted") << h << good << next << none << QString();
    QTest::newRow("main numbers in any order")
        << h << QStringList{"29", "3", "22", "8", "15", "11"} << next << none << QString();
    // Entries are trimmed and read with leading zeros, so 03 and 011 pass.
    QTest::newRow("leading zeros and blanks")
        << h << QStringList{"03", " 8", "15 ", "22", "29", "011"} << next << none << QString();
    QTest::newRow("the lowest and highest numbers")
        << h << QStringList{"1", "2", "30", "31", "4", "5"} << next << none << QString();
    // The typed date need not be the proposed Tuesday; any later day up to today is accepted.
    QTest::newRow("a later day than proposed")
        << h << good << Ymd{2026y / 8 / 27} << none << QString();
    // With no draws there is no earlier date to stay after, so a 1999 date is accepted.
    QTest::newRow("the first draw of an empty history")
        << DrawHistory{} << good << Ymd{1999y / 4 / 13} << none << QString();

    QTest::newRow("main number 1 empty") << h << with(0, "") << next << DrawField::MainNumber1
                                         << QStringLiteral("本数字1が入力されていません");
    QTest::newRow("main number 2 blank") << h << with(1, "  ") << next << DrawField::MainNumber2
                                         << QStringLiteral("本数字2が入力されていません");
    // 0 and 32 are whole numbers outside 1 to 31, and the message quotes the typed text.
    QTest::newRow("main number 3 is 0") << h << with(2, "0") << next << DrawField::MainNumber3
                                        << QStringLiteral("本数字3「0」は1から31までの整数");
    QTest::newRow("main number 4 is 32")
        << h << with(3, "32") << next << DrawField::MainNumber4 << QStringLiteral("本数字4「32」");
    QTest::newRow("main number 5 has a letter")
        << h << with(4, "2a") << next << DrawField::MainNumber5 << QStringLiteral("本数字5「2a」");
    // A fraction, a sign or a value too large to read is rejected as not an integer rather than as
    // out of range.
    QTest::newRow("a fraction") << h << with(0, "2.5") << next << DrawField::MainNumber1
                                << QStringLiteral("整数ではありません");
    QTest::newRow("a sign") << h << with(1, "-3") << next << DrawField::MainNumber2
                            << QStringLiteral("整数ではありません");
    QTest::newRow("a huge number") << h << with(2, "99999999999") << next << DrawField::MainNumber3
                                   << QStringLiteral("整数ではありません");
    // A repeat is reported on the later field and names the earlier one: field 4 repeats field 2.
    QTest::newRow("main number 4 repeats main number 2")
        << h << QStringList{"3", "8", "15", "8", "29", "11"} << next << DrawField::MainNumber4
        << QStringLiteral("本数字4の 8 は本数字2と同じです");
    QTest::newRow("bonus empty") << h << with(5, "") << next << DrawField::Bonus
                                 << QStringLiteral("ボーナス数字が入力されていません");
    QTest::newRow("bonus 32") << h << with(5, "32") << next << DrawField::Bonus
                              << QStringLiteral("ボーナス数字「32」");
    // A bonus equal to a main number points at the bonus field and names the position where that
    // main number was typed.
    QTest::newRow("bonus is main number 3") << h << with(5, "15") << next << DrawField::Bonus
                                            << QStringLiteral("ボーナス数字の 15 は本数字3と同じ");

    // The date must be strictly after the latest draw's date and not after today, which typedDraw
    // fixes at 2026-12-13.
    QTest::newRow("on the latest draw's day")
        << h << good << Ymd{2026y / 8 / 18} << DrawField::Date
        << QStringLiteral("抽せん日（2026/08/18）は、最新の第3回の抽せん日（2026/08/18）より後");
    QTest::newRow("before the latest draw")
        << h << good << Ymd{2026y / 8 / 1} << DrawField::Date << QStringLiteral("より後の日付");
    QTest::newRow("after today") << h << good << Ymd{2026y / 12 / 14} << DrawField::Date
                                 << QStringLiteral("今日（2026/12/13）より後です");
    QTest::newRow("no real day") << h << good << Ymd{2026y / 9 / 31} << DrawField::Date
                                 << QStringLiteral("正しい日付ではありません");
    // An undecodable latest code leaves no date to compare with, so the error points at the date
    // field and quotes that code.
    QTest::newRow("latest date code unreadable")
        << withLatestCode("381332") << good << next << DrawField::Date
        << QStringLiteral("抽せん日コード「381332」");
    // With both a bad date and a bad number, the date is reported, so the date is checked before
    // the numbers.
    QTest::newRow("the date is checked first") << h << with(0, "x") << Ymd{2026y / 8 / 18}
                                               << DrawField::Date << QStringLiteral("抽せん日");
}

void TestDrawEntry::typedDraw()
{
    QFETCH(DrawHistory, history);
    QFETCH(QStringList, numbers);
    QFETCH(Ymd, date);
    QFETCH(DrawField, field);
    QFETCH(QString, message);

    // The first five strings fill the main fields in order, and the sixth fills the bonus.
    TypedDraw typed;
    for (std::size_t i = 0; i < 5; ++i)
        typed.mainNumbers[i] = numbers[static_cast<qsizetype>(i)].toStdString();
    typed.bonus = numbers[5].toStdString();
    typed.date = date;

    // today is fixed so the date checks do not depend on the clock.
    const auto checked = checkTypedDraw(typed, history, 2026y / December / 13d);
    if (message.isEmpty()) {
        const auto* error = std::get_if<EntryError>(&checked);
        QVERIFY2(!error, error ? error->message.c_str() : "");
        const DrawResult& result = std::get<DrawResult>(checked);
        // An accepted draw is numbered after the history's last draw, and its mains are sorted
        // ascending.
        QCOMPARE(result.number, history.drawCount() + 1);
        QCOMPARE(text(result.date), text(date));
        QVERIFY(std::is_sorted(result.mainNumbers.begin(), result.mainNumbers.end()));
        QList<int> expected;
        for (qsizetype i = 0; i < 5; ++i)
            expected << numbers[i].trimmed().toInt();
        std::sort(expected.begin(), expected.end());
        QCOMPARE(QList<int>(result.mainNumbers.begin(), result.mainNumbers.end()), expected);
        QCOMPARE(result.bonus, numbers[5].trimmed().toInt());

        // toRecord stores the date as a Heisei code and the bonus negated; toResult must rebuild
        // the same result from the record and its number.
        const DrawRecord record = toRecord(result);
        QCOMPARE(record.firstItem, result.number);
        QCOMPARE(QByteArray::fromStdString(record.dateCode),
                 QByteArray::fromStdString(testsupport::heiseiCodeOf(date)));
        QCOMPARE(record.bonus, -result.bonus);
        QCOMPARE(toResult(record, result.number), std::optional<DrawResult>(result));
    } else {
        const auto* error = std::get_if<EntryError>(&checked);
        QVERIFY(error);
        QCOMPARE(error->field, field);
        const QString shown = QString::fromStdString(error->message);
        QVERIFY2(shown.contains(message), qPrintable(shown));
        // A field error must also contain the text fieldName gives for that field.
        if (field != DrawField::None)
            QVERIFY2(shown.contains(QString::fromStdString(fieldName(field))), qPrintable(shown));
    }
}

void TestDrawEntry::fullHistoryTakesNoMore()
{
    DrawHistory full;
    // Capacity draws fill the history, and the typed draw is valid in itself, so the refusal comes
    // from the full history and points at no field.
    for (int d = 1; d <= DrawHistory::Capacity; ++d)
        full.append(DrawRecord{static_cast<std::int16_t>(d), "380818", {1, 2, 3, 4, 5}, -6});
    const TypedDraw typed{{"3", "8", "15", "22", "29"}, "11", 2026y / 8 / 25};
    const auto checked = checkTypedDraw(typed, full, 2026y / December / 13d);
    const auto* error = std::get_if<EntryError>(&checked);
    QVERIFY(error);
    QCOMPARE(error->field, DrawField::None);
    QVERIFY2(error->message.find("9999") != std::string::npos, error->message.c_str());
}

void TestDrawEntry::correctedDraw_data()
{
    QTest::addColumn<DrawHistory>("history");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("bonus");
    QTest::addColumn<Ymd>("date");
    QTest::addColumn<DrawField>("field"); // None with an empty message: accepted
    QTest::addColumn<QString>("message");

    // Draws on 2026-08-04, 08-11 and 08-18.
    const DrawHistory h = threeDraws();
    const DrawField none = DrawField::None;
    // A corrected middle draw may take any date strictly between its neighbours' dates, here from
    // 08-05 to 08-17.
    QTest::newRow("middle draw, its own date")
        << h << 2 << "11" << Ymd{2026y / 8 / 11} << none << QString();
    QTest::newRow("middle draw, the day after the draw before")
        << h << 2 << "11" << Ymd{2026y / 8 / 5} << none << QString();
    QTest::newRow("middle draw, the day before the draw after")
        << h << 2 << "11" << Ymd{2026y / 8 / 17} << none << QString();
    // The first draw has no earlier neighbour, and the latest has no later one, only today as its
    // limit.
    QTest::newRow("first draw, any earlier date")
        << h << 1 << "11" << Ymd{1999y / 4 / 13} << none << QString();
    QTest::newRow("latest draw, later up to today")
        << h << 3 << "11" << Ymd{2026y / 12 / 13} << none << QString();
    QTest::newRow("on the draw before's day")
        << h << 2 << "11" << Ymd{2026y / 8 / 4} << DrawField::Date
        << QStringLiteral("抽せん日（2026/08/04）は、第1回の抽せん日（2026/08/04）より後");
    QTest::newRow("on the draw after's day")
        << h << 2 << "11" << Ymd{2026y / 8 / 18} << DrawField::Date
        << QStringLiteral("抽せん日（2026/08/18）は、第3回の抽せん日（2026/08/18）より前");
    QTest::newRow("first draw after the second")
        << h << 1 << "11" << Ymd{2026y / 8 / 12} << DrawField::Date
        << QStringLiteral("第2回の抽せん日（2026/08/11）より前");
    // The latest draw still may not move past today.
    QTest::newRow("latest draw after today")
        << h << 3 << "11" << Ymd{2026y / 12 / 14} << DrawField::Date << QStringLiteral("今日");
    QTest::newRow("no real day") << h << 3 << "11" << Ymd{2026y / 2 / 30} << DrawField::Date
                                 << QStringLiteral("正しい日付ではありません");
    // The first draws were held in 1999 (Heisei 11): every code the file can hold is a date.
    const DrawHistory first = testsupport::weeklyHistory(3, 1999y / April / 27d);
    QTest::newRow("a draw of 1999 beside 1999 neighbours, its own date")
        << first << 2 << "11" << Ymd{1999y / 4 / 20} << none << QString();
    QTest::newRow("a draw of 1999 moved onto its neighbour's day")
        << first << 2 << "11" << Ymd{1999y / 4 / 13} << DrawField::Date
        << QStringLiteral("第1回の抽せん日（1999/04/13）より後");
    // An undecodable code in a neighbour blocks the check with a date error that quotes that code.
    QTest::newRow("a neighbour's date code unreadable")
        << withLatestCode("381332") << 2 << "11" << Ymd{2026y / 8 / 11} << DrawField::Date
        << QStringLiteral("抽せん日コード「381332」");
    QTest::newRow("numbers checked as typed entry checks them")
        << h << 2 << "15" << Ymd{2026y / 8 / 11} << DrawField::Bonus
        << QStringLiteral("ボーナス数字の 15 は本数字5と同じ");
    // A number past the history is refused with no field to point at.
    QTest::newRow("no such draw") << h << 4 << "11" << Ymd{2026y / 8 / 25} << none
                                  << QStringLiteral("第4回の抽せん結果はありません");
}

// A draw typed again keeps its number and its place among its neighbours' dates.
void TestDrawEntry::correctedDraw()
{
    QFETCH(DrawHistory, history);
    QFETCH(int, number);
    QFETCH(QString, bonus);
    QFETCH(Ymd, date);
    QFETCH(DrawField, field);
    QFETCH(QString, message);

    // The mains are typed unsorted, so a bonus of 15 clashes with main number 5, the position
    // where 15 was typed.
    const TypedDraw typed{{"29", "3", "22", "8", "15"}, bonus.toStdString(), date};
    // number picks the draw being corrected; its date must stay strictly between the dates of the
    // draws before and after it.
    const auto checked = checkCorrectedDraw(typed, history, number, 2026y / December / 13d);
    if (message.isEmpty()) {
        const auto* error = std::get_if<EntryError>(&checked);
        QVERIFY2(!error, error ? error->message.c_str() : "");
        const DrawResult& result = std::get<DrawResult>(checked);
        QCOMPARE(result.number, number);
        QCOMPARE(text(result.date), text(date));
        // A corrected draw keeps its number and has its mains sorted.
        QCOMPARE(result.mainNumbers, (std::array<int, 5>{3, 8, 15, 22, 29}));
        QCOMPARE(result.bonus, bonus.toInt());
        return;
    }
    const auto* error = std::get_if<EntryError>(&checked);
    QVERIFY(error);
    QCOMPARE(error->field, field);
    QVERIFY2(QString::fromStdString(error->message).contains(message), error->message.c_str());
}

QTEST_GUILESS_MAIN(TestDrawEntry)
#include "tst_drawentry.moc"
