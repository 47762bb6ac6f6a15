// Today's date is the user's local date, which in Japan turns nine hours before UTC's.

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>

#include "services/local_clock.h"

using namespace std::chrono;

namespace {

QDate toQDate(const year_month_day& date)
{
    // chrono's month and day convert to an int only through unsigned, hence the two casts.
    return QDate(int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())));
}

std::time_t utc(int year, int month, int day, int hour, int minute, int second)
{
    // Builds seconds since the epoch for a wall time read as UTC, whatever the TZ variable holds.
    return std::time_t(
        QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc())
            .toSecsSinceEpoch());
}

} // namespace

class TestLocalClock : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function, putting the process back on Tokyo time and making the C
    // library re-read TZ.
    void cleanup()
    {
        qputenv("TZ", "Asia/Tokyo");
        tzset();
    }
    void localDate_data();
    void localDate();
    void todayIsTheLocalDate();
};

void TestLocalClock::localDate_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("instant");
    QTest::addColumn<QDate>("expected");

    // 14:59:59 UTC plus nine hours is 23:59:59 on 4 March in Tokyo, one second short of the turn
    // the next row checks.
    QTest::newRow("Tokyo, a second before local midnight")
        << QByteArray("Asia/Tokyo") << qint64(utc(2024, 3, 4, 14, 59, 59)) << QDate(2024, 3, 4);
    QTest::newRow("Tokyo, local midnight while UTC is still on the day before")
        << QByteArray("Asia/Tokyo") << qint64(utc(2024, 3, 4, 15, 0, 0)) << QDate(2024, 3, 5);
    QTest::newRow("Tokyo, new year before UTC's")
        << QByteArray("Asia/Tokyo") << qint64(utc(2023, 12, 31, 15, 0, 0)) << QDate(2024, 1, 1);
    QTest::newRow("Tokyo, leap day")
        << QByteArray("Asia/Tokyo") << qint64(utc(2024, 2, 28, 23, 30, 0)) << QDate(2024, 2, 29);
    QTest::newRow("zone changed to UTC while running")
        << QByteArray("UTC") << qint64(utc(2024, 3, 4, 15, 0, 0)) << QDate(2024, 3, 4);
    // In early March Los Angeles is at UTC−8, so 07:59 UTC on the 5th is 23:59 on the 4th.
    QTest::newRow("zone west of UTC") << QByteArray("America/Los_Angeles")
                                      << qint64(utc(2024, 3, 5, 7, 59, 0)) << QDate(2024, 3, 4);
}

void TestLocalClock::localDate()
{
    QFETCH(QByteArray, zone);
    QFETCH(qint64, instant);
    QFETCH(QDate, expected);
    // TZ is changed here without a tzset call, so localDateAt has to pick up a zone changed while
    // the process runs.
    qputenv("TZ", zone);
    QCOMPARE(toQDate(services::localDateAt(std::time_t(instant))), expected);
    // Qt's own zone conversion must agree, which checks the table rows themselves.
    QCOMPARE(QDateTime::fromSecsSinceEpoch(instant, QTimeZone(zone)).date(), expected);
}

void TestLocalClock::todayIsTheLocalDate()
{
    const services::LocalClock clock;
    QDate before;
    QDate today;
    do { // a day may turn between the two readings
        before = QDateTime::currentDateTime().date();
        today = toQDate(clock.today());
    } while (before != QDateTime::currentDateTime().date());
    QCOMPARE(today, before);
}

QTEST_GUILESS_MAIN(TestLocalClock)
#include "tst_local_clock.moc"
