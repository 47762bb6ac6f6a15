#include <QStringList>
#include <QTest>

#include <optional>

#include "fake_random.h"
#include "predict/notices.h"
#include "predict/prediction_run.h"
#include "predict_fixtures.h"

using namespace predict;
using namespace std::chrono;

namespace {

struct NoReports final : PoolLimitReporter
{
    void reportPoolLimit() override { QFAIL("the pool rule reported during a run"); }
};

// Logs the window-side steps, and what the engine had done to the pool and the table by then.
struct RecordingView final : RunView
{
    const CandidatePool* pool = nullptr;
    const PredictionTable* table = nullptr;
    QStringList log;

    QString state() const
    {
        return QStringLiteral("[pool %1, table %2]")
            .arg(pool->size())
            .arg(table->at(15, 1) == 0 ? "empty" : "filled");
    }
    void setFrameCaption(const std::string& caption) override
    {
        log << "caption " + QString::fromStdString(caption);
    }
    void setStatusText(const std::string& text) override
    {
        log << "status " + QString::fromStdString(text) + " " + state();
    }
    void animateProgress() override { log << "animate " + state(); }
    void showResults() override { log << "results " + state(); }
};

std::string slashDate(year_month_day date)
{
    return QStringLiteral("%1/%2/%3")
        .arg(static_cast<int>(date.year()))
        .arg(static_cast<unsigned>(date.month()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(date.day()), 2, 10, QLatin1Char('0'))
        .toStdString();
}

std::optional<history::DrawCalendar> makeCalendar(bool stale)
{
    history::DrawCalendar calendar;
    calendar.lastDrawDate = 2004y / June / 22;
    calendar.nextDrawDate = 2004y / June / 29;
    calendar.dayOffset = stale ? -8 : -7;
    return calendar;
}

QString toQString(const std::string& s)
{
    return QString::fromStdString(s);
}

enum class CalendarKind { Fresh, Stale, Absent };

} // namespace

class TestPredictionRun : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void resultsStatusText_data();
    void resultsStatusText();
    void animationCountsUp();
};

void TestPredictionRun::order_data()
{
    QTest::addColumn<bool>("option4");
    QTest::addColumn<bool>("option6");
    QTest::addColumn<CalendarKind>("calendar");
    QTest::addColumn<QStringList>("steps");

    // Three draws in the history: the next is draw 4. The boxes hold 26 numbers.
    const QString opening = "caption |caption 解析中！！！";
    const QString closing = "caption Good Luck!!!|results [pool 26, table filled]";
    const QString next = toQString(nextDrawNotice(4, "2004/06/29"));
    const QString whim = opening + "|status " + toQString(whimNotice()) + " [pool 0, table empty]" +
                         "|animate [pool 0, table empty]|" + closing;
    QTest::newRow("whim") << true << false << CalendarKind::Fresh << whim.split('|');
    QTest::newRow("whim on stale data") << true << false << CalendarKind::Stale << whim.split('|');
    QTest::newRow("narrowing") << false << true << CalendarKind::Fresh
                               << (opening + "|status " + next + " [pool 0, table empty]" +
                                   "|animate [pool 26, table empty]|" + closing)
                                      .split('|');
    QTest::newRow("narrowing on stale data")
        << false << true << CalendarKind::Stale
        << (opening + "|status " + toQString(staleNotice()) + " [pool 0, table empty]" +
            "|animate [pool 26, table empty]|" + closing)
               .split('|');
    QTest::newRow("narrowing without a calendar")
        << false << true << CalendarKind::Absent
        << (opening + "|status " + toQString(staleNotice()) + " [pool 0, table empty]" +
            "|animate [pool 26, table empty]|" + closing)
               .split('|');
    QTest::newRow("neither option: narrowing, status untouched")
        << false << false << CalendarKind::Fresh
        << (opening + "|animate [pool 26, table empty]|" + closing).split('|');
}

void TestPredictionRun::order()
{
    QFETCH(bool, option4);
    QFETCH(bool, option6);
    QFETCH(CalendarKind, calendar);
    QFETCH(QStringList, steps);

    const auto h = makeHistory({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {3, 8, 15, 22, 30}});
    const auto companions = history::buildCompanionTable(h);
    const auto cal = calendar == CalendarKind::Absent
                         ? std::nullopt
                         : makeCalendar(calendar == CalendarKind::Stale);
    NoReports reports;
    PoolBoxes boxes(reports);
    boxes.autoSet(makeHistory({{1, 2, 3, 4, 5}}));
    FrozenTicks ticks;
    ClockSeededRandom random(ticks, 11);
    CandidatePool pool;
    PredictionTable table;
    RecordingView view;
    view.pool = &pool;
    view.table = &table;

    const RunContext context{h, cal, companions, boxes, random, slashDate};
    runPrediction({option4, option6}, context, view, pool, table);

    QCOMPARE(view.log, steps);
    verifyRows(table, readCandidatePool(boxes));
}

void TestPredictionRun::resultsStatusText_data()
{
    QTest::addColumn<bool>("option4");
    QTest::addColumn<bool>("option6");
    QTest::addColumn<CalendarKind>("calendar");
    QTest::addColumn<QString>("expected"); // null: the window keeps its text

    // U+FF01 full-width exclamation marks, spelt as bytes: easily confused with "!".
    const QString goodLuck = QString::fromUtf8("\r\nGood Luck\xEF\xBC\x81\xEF\xBC\x81\xEF\xBC\x81");
    QTest::newRow("whim") << true << false << CalendarKind::Fresh << toQString(whimNotice());
    QTest::newRow("whim on stale data")
        << true << false << CalendarKind::Stale << toQString(whimNotice());
    QTest::newRow("whim without a calendar")
        << true << false << CalendarKind::Absent << toQString(whimNotice());
    QTest::newRow("narrowing") << false << true << CalendarKind::Fresh
                               << toQString(nextDrawNotice(4, "2004/06/29")) + goodLuck;
    QTest::newRow("narrowing on stale data")
        << false << true << CalendarKind::Stale << toQString(staleNotice());
    QTest::newRow("narrowing without a calendar")
        << false << true << CalendarKind::Absent << toQString(staleNotice());
    QTest::newRow("neither option") << false << false << CalendarKind::Fresh << QString();
}

void TestPredictionRun::resultsStatusText()
{
    QFETCH(bool, option4);
    QFETCH(bool, option6);
    QFETCH(CalendarKind, calendar);
    QFETCH(QString, expected);

    const auto h = makeHistory({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {3, 8, 15, 22, 30}});
    const auto cal = calendar == CalendarKind::Absent
                         ? std::nullopt
                         : makeCalendar(calendar == CalendarKind::Stale);
    const auto text = predict::resultsStatusText({option4, option6}, h, cal, slashDate);
    QCOMPARE(text.has_value(), !expected.isNull());
    if (text)
        QCOMPARE(toQString(*text), expected);
}

void TestPredictionRun::animationCountsUp()
{
    QList<int> values;
    animateProgress([&values](int value) { values << value; });
    QCOMPARE(values.size(), 7230);
    QCOMPARE(values.first(), 1);
    for (int i = 1; i < values.size(); ++i)
        QCOMPARE(values[i], values[i - 1] + 1);
}

QTEST_GUILESS_MAIN(TestPredictionRun)
#include "tst_prediction_run.moc"
