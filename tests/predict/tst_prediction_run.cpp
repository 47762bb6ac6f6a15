/*
 * Checks the two status texts of a prediction run, the one in the main window during the run and
 * the one in the results window, for each method against a fresh, stale or absent draw calendar.
 * It also checks that a run's result depends only on its inputs. makeCalendar fixes both the
 * calendar and the date taken as today, so which notice is chosen depends on the dates alone. The
 * narrowing run is compared with a direct narrowingPredictions call, and verifyRows checks every
 * row of both runs against the pool.
 */
#include <QStringList>
#include <QTest>

#include <optional>

#include "fake_random.h"
#include "predict/narrowing_generator.h"
#include "predict/notices.h"
#include "predict/prediction_run.h"
#include "predict_fixtures.h"

using namespace predict;
using testsupport::FrozenTicks;
using testsupport::ScriptedRandom;
using namespace std::chrono;

namespace {

// Formats a date as year/month/day with a two-digit month and day, so 2004-06-29 gives
// "2004/06/29". It is passed into RunSetting, and the expected notices use this same form.
std::string slashDate(year_month_day date)
{
    return QStringLiteral("%1/%2/%3")
        .arg(static_cast<int>(date.year()))
        .arg(static_cast<unsigned>(date.month()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(date.day()), 2, 10, QLatin1Char('0'))
        .toStdString();
}

QString toQString(const std::string& s)
{
    return QString::fromStdString(s);
}

// The calendar a status row uses: last draw a week before today, one day older than that, or none
// at all.
enum class CalendarKind { Fresh, Stale, Absent };

// The last draw on 2004-06-22: a week later is still fresh, a day more is stale.
std::optional<history::DrawCalendar> makeCalendar(CalendarKind kind, year_month_day& today)
{
    // today is set through the reference even for Absent, so the caller always gets a date:
    // 2004-06-29 for Fresh and Absent, 2004-06-30 for Stale.
    today = kind == CalendarKind::Stale ? 2004y / June / 30 : 2004y / June / 29;
    if (kind == CalendarKind::Absent)
        return std::nullopt;
    history::DrawCalendar calendar;
    calendar.lastDrawDate = 2004y / June / 22;
    calendar.nextDrawDate = 2004y / June / 29;
    return calendar;
}

} // namespace

class TestPredictionRun : public QObject
{
    Q_OBJECT

private slots:
    void statusTexts_data();
    void statusTexts();
    void runIsAFunctionOfItsInputs();
};

void TestPredictionRun::statusTexts_data()
{
    QTest::addColumn<game::Method>("mode");
    QTest::addColumn<CalendarKind>("calendar");
    QTest::addColumn<QString>("during");  // the main window's, during the run
    QTest::addColumn<QString>("results"); // the results window's

    // U+FF01 full-width exclamation marks, spelt as bytes: easily confused with "!".
    const QString goodLuck = QString::fromUtf8("\r\nGood Luck\xEF\xBC\x81\xEF\xBC\x81\xEF\xBC\x81");
    // The expected texts come from the same notice functions, so these rows check which notice is
    // chosen, not its wording.
    const QString whim = toQString(whimNotice());
    const QString stale = toQString(staleNotice());
    // Draw 4 is one past the three draws that statusTexts gives makeHistory.
    const QString next = toQString(nextDrawNotice(4, "2004/06/29"));
    // Whim shows the same notice during and after a run, whatever the calendar holds.
    QTest::newRow("whim") << game::Method::Whim << CalendarKind::Fresh << whim << whim;
    QTest::newRow("whim on stale data")
        << game::Method::Whim << CalendarKind::Stale << whim << whim;
    QTest::newRow("whim without a calendar")
        << game::Method::Whim << CalendarKind::Absent << whim << whim;
    // Only narrowing on a fresh calendar names the next draw, and only the results window adds the
    // good-luck line after a CR LF.
    QTest::newRow("narrowing") << game::Method::DataNarrowing << CalendarKind::Fresh << next
                               << next + goodLuck;
    QTest::newRow("narrowing on stale data")
        << game::Method::DataNarrowing << CalendarKind::Stale << stale << stale;
    // For narrowing, a missing calendar is treated like a stale one.
    QTest::newRow("narrowing without a calendar")
        << game::Method::DataNarrowing << CalendarKind::Absent << stale << stale;
}

void TestPredictionRun::statusTexts()
{
    QFETCH(game::Method, mode);
    QFETCH(CalendarKind, calendar);
    QFETCH(QString, during);
    QFETCH(QString, results);

    const auto h = makeHistory({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {3, 8, 15, 22, 30}});
    year_month_day today;
    const auto cal = makeCalendar(calendar, today);
    // One setting holds the history, the optional calendar, today and the date formatter, and it
    // feeds both status functions.
    const RunSetting setting{h, cal, today, slashDate};
    QCOMPARE(toQString(runStatusText(mode, setting)), during);
    QCOMPARE(toQString(resultsStatusText(mode, setting)), results);
}

void TestPredictionRun::runIsAFunctionOfItsInputs()
{
    const auto h = makeHistory({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {3, 8, 15, 22, 30}});
    // The companion table is built once, so the narrowing run and the direct call below see
    // identical inputs.
    const auto companions = history::buildCompanionTable(h);
    const CandidatePool pool = autoPickedPool(makeHistory({{1, 2, 3, 4, 5}}));
    FrozenTicks ticks;
    ClockSeededRandom random(ticks, 11);

    const PredictionRun whim = runPrediction(game::Method::Whim, pool, h, companions, random);
    QCOMPARE(whim.mode, game::Method::Whim);
    // The pool the run keeps is expected to hold 26 numbers when picked from the one-draw history
    // above.
    QCOMPARE(whim.pool.size(), 26);
    verifyRows(whim.predictions, pool);

    const PredictionRun narrowing =
        runPrediction(game::Method::DataNarrowing, pool, h, companions, random);
    QCOMPARE(narrowing.mode, game::Method::DataNarrowing);
    // The narrowing run shares the random source with the whim run, yet it must equal a call that
    // takes no random source at all.
    QCOMPARE(narrowing.predictions.rows, narrowingPredictions(h, pool, companions).rows);
    verifyRows(narrowing.predictions, pool);
}

QTEST_GUILESS_MAIN(TestPredictionRun)
#include "tst_prediction_run.moc"
