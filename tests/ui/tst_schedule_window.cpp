/*
 * Tests the schedule dialog and the stale-data warning dialog by building an app::AppModel from
 * draw date codes, fixing "today" with a fake clock and then reading the dialog's child widgets by
 * object name. Each test builds its own model, clock and window, so nothing carries over between
 * tests except the fonts installed once at the start. The freshness label and the model's isStale
 * must agree, and the calendar must select the latest draw and bold exactly one next draw day.
 * After every test, cleanup fails if any top-level window is still showing, so tests that show a
 * window must close it.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextCharFormat>

#include "fakes.h"
#include "modal.h"
#include "ui/draws/schedule_window.h"
#include "ui/draws/warning_window.h"
#include "ui/look/dates.h"
#include "ui/look/look.h"
#include "widgets.h"

using namespace ui;
using namespace std::chrono;

// Needed so QTest data columns and QFETCH can carry std::chrono::year_month_day values.
Q_DECLARE_METATYPE(std::chrono::year_month_day)

namespace {

// A started program's model: one draw for each date code.
void startModel(app::AppModel& model, std::initializer_list<const char*> codes)
{
    history::DrawHistory draws;
    std::int16_t first = 1;
    for (const char* code : codes)
        draws.append(history::DrawRecord{first++, code, {1, 2, 3, 4, 5}, -6});
    model.setHistory(std::move(draws));
}

QString freshnessText(const QWidget* window)
{
    return window->findChild<QLabel*>(QStringLiteral("freshnessLabel"))->text();
}

QCalendarWidget* calendarOf(const QWidget* window)
{
    return window->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
}

void pressOk(QWidget* window)
{
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
}

// Fixed-size labels with wrapped text must show all of it.
void verifyTextFits(const QLabel* label)
{
    // The object name goes into the failure message so the failing label can be identified.
    QVERIFY2(testsupport::showsWholeText(label), qPrintable(label->objectName()));
}

const QString Fresh = QString::fromUtf8(FreshLine);
const QString Stale = QString::fromUtf8(StaleLine);

} // namespace

class TestScheduleWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test, so the Japanese label text is measured with the installed fonts
    // when verifyTextFits checks whether it fits.
    void initTestCase() { installJapaneseFonts(); }
    void cleanup();

    void freshness_data();
    void freshness();
    void opensOnTheLastDrawsMonth_data();
    void opensOnTheLastDrawsMonth();
    void lastDrawMarkedGrey();
    void nextDrawDayStandsOut_data();
    void nextDrawDayStandsOut();
    void emptyHistory();
    void followsTheModel();
    void keysAndClosing();
    void look();
    void warningText();
};

// QtTest calls this after each test function, so a test that shows a window without closing it
// fails here.
void TestScheduleWindow::cleanup()
{
    const QStringList open = testsupport::visibleTopLevelWindows();
    QVERIFY2(open.isEmpty(), qPrintable(open.join(u' ') + QStringLiteral(" left open")));
}

void TestScheduleWindow::freshness_data()
{
    QTest::addColumn<year_month_day>("today");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("stale");
    // The latest draw is 2004-06-22; start-up judged it on the 23rd.
    QTest::newRow("7 days after the draw") << year_month_day{2004y / June / 29} << Fresh << false;
    QTest::newRow("8 days after the draw") << year_month_day{2004y / June / 30} << Stale << true;
    QTest::newRow("next year") << year_month_day{2005y / January / 4} << Stale << true;
    // A clock set before the latest draw must not count as stale.
    QTest::newRow("clock before the draw") << year_month_day{2004y / June / 1} << Fresh << false;
}

void TestScheduleWindow::freshness()
{
    QFETCH(year_month_day, today);
    QFETCH(QString, line);
    QFETCH(bool, stale);
    app::AppModel model;
    startModel(model, {"160615", "160622"});
    const testsupport::FakeClock clock(today);
    ScheduleWindow window(model, clock);
    QCOMPARE(freshnessText(&window), line);
    // The label and the model's isStale are both checked against the same date, so they cannot
    // disagree.
    QCOMPARE(model.isStale(today), stale); // what the main window reads too
}

void TestScheduleWindow::opensOnTheLastDrawsMonth_data()
{
    QTest::addColumn<QByteArray>("latestCode");
    QTest::addColumn<year_month_day>("today");
    QTest::addColumn<QDate>("marked");
    QTest::newRow("today months later")
        << QByteArray("160622") << year_month_day{2005y / March / 1} << QDate(2004, 6, 22);
    QTest::newRow("today in the same month")
        << QByteArray("160622") << year_month_day{2004y / June / 25} << QDate(2004, 6, 22);
    // Here today falls before the latest draw, yet the calendar still opens on the draw's month,
    // not on today's.
    QTest::newRow("first day of the rule's years")
        << QByteArray("120104") << year_month_day{1999y / December / 31} << QDate(2000, 1, 4);
}

void TestScheduleWindow::opensOnTheLastDrawsMonth()
{
    QFETCH(QByteArray, latestCode);
    QFETCH(year_month_day, today);
    QFETCH(QDate, marked);
    app::AppModel model;
    startModel(model, {"160608", latestCode.constData()});
    const testsupport::FakeClock clock(today);
    ScheduleWindow window(model, clock);
    const QCalendarWidget* calendar = calendarOf(&window);
    QCOMPARE(calendar->selectedDate(), marked);
    QCOMPARE(calendar->yearShown(), marked.year());
    QCOMPARE(calendar->monthShown(), marked.month());
}

void TestScheduleWindow::nextDrawDayStandsOut_data()
{
    QTest::addColumn<QByteArray>("latestCode");
    QTest::addColumn<year_month_day>("today");
    QTest::addColumn<QDate>("next");
    // Draws fall a week apart: after 2004-06-22 the next is 06-29, and with draws missing up to
    // 07-14 the next counted from today is 07-20.
    QTest::newRow("a week after the latest draw")
        << QByteArray("160622") << year_month_day{2004y / June / 23} << QDate(2004, 6, 29);
    QTest::newRow("draws missing: the next from today")
        << QByteArray("160622") << year_month_day{2004y / July / 14} << QDate(2004, 7, 20);
    // A draw day that has no entered draw yet is itself the next draw day.
    QTest::newRow("on a draw day not yet entered")
        << QByteArray("160622") << year_month_day{2004y / June / 29} << QDate(2004, 6, 29);
    // From 2019-12-25 the next draw is 2020-01-07, so the week on 2019-12-31 is passed over.
    QTest::newRow("over the New Year's break")
        << QByteArray("311224") << year_month_day{2019y / December / 25} << QDate(2020, 1, 7);
}

void TestScheduleWindow::nextDrawDayStandsOut()
{
    QFETCH(QByteArray, latestCode);
    QFETCH(year_month_day, today);
    QFETCH(QDate, next);
    app::AppModel model;
    startModel(model, {"160615", latestCode.constData()});
    const testsupport::FakeClock clock(today);
    ScheduleWindow window(model, clock);
    const QCalendarWidget* calendar = calendarOf(&window);
    const QMap<QDate, QTextCharFormat> marked = calendar->dateTextFormat();
    // Exactly one date in the calendar may carry a text format, and it must be the next draw day.
    QCOMPARE(marked.keys(), QList<QDate>{next});
    QCOMPARE(marked.value(next).fontWeight(), int(QFont::Bold));
    // Screen readers get the next draw as a Japanese-formatted date with its weekday.
    QVERIFY2(calendar->accessibleDescription().contains(
                 QLocale(QLocale::Japanese).toString(next, QStringLiteral("yyyy/MM/dd（ddd）"))),
             qPrintable(calendar->accessibleDescription()));
}

void TestScheduleWindow::lastDrawMarkedGrey()
{
    app::AppModel model;
    startModel(model, {"160622"});
    const testsupport::FakeClock clock(2004y / June / 23);
    ScheduleWindow window(model, clock);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The calendar's day grid is its internal item view, and that view holds the selected cell.
    auto* days = calendarOf(&window)->findChild<QAbstractItemView*>();
    QVERIFY(days);
    const QModelIndexList selected = days->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().data().toInt(), 22);
    const QRect cell = days->visualRect(selected.first());
    const QImage image = days->viewport()->grab(cell).toImage();
    const QColor mark = image.pixelColor(1, 1); // a corner, clear of the digits
    // The corner pixel of the selected cell must be a neutral grey between 0x80 and 0xE0, which
    // rules out white, black and any coloured highlight.
    QVERIFY2(mark.red() == mark.green() && mark.green() == mark.blue() && mark.red() >= 0x80 &&
                 mark.red() <= 0xE0,
             qPrintable(mark.name()));
    // Closing here keeps cleanup from failing.
    window.close();
}

void TestScheduleWindow::emptyHistory()
{
    app::AppModel model;
    const testsupport::FakeClock clock(2004y / June / 23);
    ScheduleWindow window(model, clock);
    // With no draws, the dialog shows a "no data" line, allows no selection, and the model is
    // neither stale nor has a calendar.
    QCOMPARE(freshnessText(&window), QStringLiteral("過去分析用データが見つかりません。"));
    QCOMPARE(calendarOf(&window)->selectionMode(), QCalendarWidget::NoSelection);
    QVERIFY(!model.calendar());
    QVERIFY(!model.isStale(clock.today()));
}

// Freshness is judged when the window opens, and again when draws are added while it is open.
void TestScheduleWindow::followsTheModel()
{
    app::AppModel model;
    startModel(model, {"160622"});
    testsupport::FakeClock clock(2004y / June / 29);
    ScheduleWindow fresh(model, clock);
    QCOMPARE(freshnessText(&fresh), Fresh);

    clock.set(2004y / June / 30); // past midnight: a new opening judges again
    ScheduleWindow stale(model, clock);
    QCOMPARE(freshnessText(&stale), Stale);

    // The new history reaches an already open window, which judges freshness again and moves its
    // selection to the new latest draw.
    startModel(model, {"160622", "160629"});
    QCOMPARE(freshnessText(&stale), Fresh);
    QCOMPARE(calendarOf(&stale)->selectedDate(), QDate(2004, 6, 29));
}

void TestScheduleWindow::keysAndClosing()
{
    app::AppModel model;
    startModel(model, {"160622"});
    const testsupport::FakeClock clock(2004y / June / 23);
    ScheduleWindow schedule(model, clock);
    StaleWarningWindow warning;
    // Both dialogs must handle keys and closing the same way.
    for (QDialog* window : {static_cast<QDialog*>(&schedule), static_cast<QDialog*>(&warning)}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Return must not act as OK, so the dialog stays open after it.
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY2(window->isVisible(), "Enter pressed OK");
        pressOk(window);
        QVERIFY(!window->isVisible());
        window->show();
        QVERIFY(window->close()); // the close box
        QVERIFY(!window->isVisible());
        window->show();
        // Escape closes the dialog the same way the close box does.
        QTest::keyClick(window, Qt::Key_Escape); // as the close box
        QVERIFY2(!window->isVisible(), "Esc left it open");
    }
}

void TestScheduleWindow::look()
{
    app::AppModel model;
    startModel(model, {"160622"});
    const testsupport::FakeClock clock(2004y / July / 23);
    ScheduleWindow window(model, clock);
    QCOMPARE(window.windowTitle(), QStringLiteral("スケジュール"));
    // Neither the minimize button nor the maximize button may be offered.
    QVERIFY(
        !(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // 2004-07-23 is a month past the draw, so the label shows the stale line, which is the longer
    // of the two, and the fit check covers the worst case.
    QCOMPARE(freshnessText(&window), Stale); // the longer of the two lines
    for (const char* name : {"noteLabel", "freshnessLabel"})
        verifyTextFits(window.findChild<QLabel*>(QString::fromLatin1(name)));
}

void TestScheduleWindow::warningText()
{
    StaleWarningWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("警告！！！"));
    auto* text = window.findChild<QLabel*>(QStringLiteral("messageLabel"));
    // The message is two lines split by an explicit newline, and the label must show both of them
    // in full.
    QCOMPARE(text->text(), QStringLiteral("過去分析用データを最新版のものに更新して下さい。\n"
                                          "大予想結果に影響する場合があります。"));
    verifyTextFits(text);
}

QTEST_MAIN(TestScheduleWindow)
#include "tst_schedule_window.moc"
