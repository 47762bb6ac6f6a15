#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "fakes.h"
#include "modal.h"
#include "ui/dates.h"
#include "ui/look.h"
#include "ui/schedule_window.h"
#include "ui/warning_window.h"

using namespace ui;
using namespace std::chrono;

Q_DECLARE_METATYPE(std::chrono::year_month_day)

namespace {

// A started program: the history and the calendar start-up built from it on `startDay`.
AppModel startedModel(std::initializer_list<const char*> codes, year_month_day startDay)
{
    AppModel model;
    std::int16_t first = 1;
    for (const char* code : codes)
        model.history.append(history::DrawRecord{first++, code, {1, 2, 3, 4, 5}, -6});
    const testsupport::FakeClock startClock(startDay);
    model.calendar = std::get<std::optional<history::DrawCalendar>>(
        history::buildDrawCalendar(model.history, startClock, history::HistoryFileName));
    return model;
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
    const int needed = label->heightForWidth(label->width());
    QVERIFY2(needed <= label->height(), qPrintable(QStringLiteral("%1 needs %2 px, has %3")
                                                       .arg(label->objectName())
                                                       .arg(needed)
                                                       .arg(label->height())));
}

const QString Fresh = QString::fromUtf8(FreshLine);
const QString Stale = QString::fromUtf8(StaleLine);

} // namespace

class TestScheduleWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installJapaneseFonts(); }
    void cleanup();

    void freshness_data();
    void freshness();
    void opensOnTheLastDrawsMonth_data();
    void opensOnTheLastDrawsMonth();
    void lastDrawMarkedGrey();
    void emptyHistory();
    void firstOpeningShowsTheStartupWindow();
    void keysAndClosing();
    void look();
    void warningText();
};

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
    QTest::newRow("clock before the draw") << year_month_day{2004y / June / 1} << Fresh << false;
}

void TestScheduleWindow::freshness()
{
    QFETCH(year_month_day, today);
    QFETCH(QString, line);
    QFETCH(bool, stale);
    AppModel model = startedModel({"160615", "160622"}, 2004y / June / 23);
    const testsupport::FakeClock clock(today);
    ScheduleWindow window(model, clock);
    QCOMPARE(freshnessText(&window), line);
    QCOMPARE(model.isStale(), stale); // what the main and results windows read from now on
    QCOMPARE(model.calendar->todayDate, today);
    QCOMPARE(model.calendar->nextDrawDate, year_month_day{2004y / June / 29});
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
    QTest::newRow("first day of the rule's years")
        << QByteArray("120104") << year_month_day{1999y / December / 31} << QDate(2000, 1, 4);
}

void TestScheduleWindow::opensOnTheLastDrawsMonth()
{
    QFETCH(QByteArray, latestCode);
    QFETCH(year_month_day, today);
    QFETCH(QDate, marked);
    AppModel model = startedModel({"160608", latestCode.constData()}, today);
    const testsupport::FakeClock clock(today);
    ScheduleWindow window(model, clock);
    const QCalendarWidget* calendar = calendarOf(&window);
    QCOMPARE(calendar->selectedDate(), marked);
    QCOMPARE(calendar->yearShown(), marked.year());
    QCOMPARE(calendar->monthShown(), marked.month());
}

void TestScheduleWindow::lastDrawMarkedGrey()
{
    AppModel model = startedModel({"160622"}, 2004y / June / 23);
    const testsupport::FakeClock clock(2004y / June / 23);
    ScheduleWindow window(model, clock);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* days = calendarOf(&window)->findChild<QAbstractItemView*>();
    QVERIFY(days);
    const QModelIndexList selected = days->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().data().toInt(), 22);
    const QRect cell = days->visualRect(selected.first());
    const QImage image = days->viewport()->grab(cell).toImage();
    const QColor mark = image.pixelColor(1, 1); // a corner, clear of the digits
    QVERIFY2(mark.red() == mark.green() && mark.green() == mark.blue() && mark.red() >= 0x80 &&
                 mark.red() <= 0xE0,
             qPrintable(mark.name()));
    window.close();
}

void TestScheduleWindow::emptyHistory()
{
    AppModel model;
    const testsupport::FakeClock clock(2004y / June / 23);
    ScheduleWindow window(model, clock);
    QCOMPARE(freshnessText(&window), QStringLiteral("過去分析用データが見つかりません。"));
    QCOMPARE(calendarOf(&window)->selectionMode(), QCalendarWidget::NoSelection);
    QVERIFY(!model.calendar);
    QVERIFY(!model.isStale());
}

void TestScheduleWindow::firstOpeningShowsTheStartupWindow()
{
    AppModel model = startedModel({"160622"}, 2004y / June / 29);
    testsupport::FakeClock clock(2004y / June / 29);
    QWidget owner;
    ScheduleWindowKeeper keeper(model, clock);

    keeper.createHidden(&owner);
    QPointer<ScheduleWindow> startup = owner.findChild<ScheduleWindow*>();
    QVERIFY(startup);
    QVERIFY(!startup->isVisible());
    QCOMPARE(freshnessText(startup), Fresh);

    // Past midnight: the first opening still shows what start-up judged.
    clock.set(2004y / June / 30);
    QPointer<QWidget> shown;
    QString line;
    testsupport::onNextModal([&](QWidget* modal) {
        shown = modal;
        line = freshnessText(modal);
        pressOk(modal);
    });
    keeper.showModal(&owner);
    QCOMPARE(shown.data(), static_cast<QWidget*>(startup.data()));
    QVERIFY(!startup); // OK destroyed it
    QCOMPARE(line, Fresh);
    QVERIFY(!model.isStale());

    // A later opening builds a new window, which judges again; the close box ends it this time.
    testsupport::onNextModal([&](QWidget* modal) {
        shown = modal;
        line = freshnessText(modal);
        modal->close();
    });
    keeper.showModal(&owner);
    QVERIFY(!shown);
    QCOMPARE(line, Stale);
    QVERIFY(model.isStale());
    QVERIFY(owner.findChildren<ScheduleWindow*>().isEmpty());
}

void TestScheduleWindow::keysAndClosing()
{
    AppModel model = startedModel({"160622"}, 2004y / June / 23);
    const testsupport::FakeClock clock(2004y / June / 23);
    ScheduleWindow schedule(model, clock);
    StaleWarningWindow warning;
    for (QDialog* window : {static_cast<QDialog*>(&schedule), static_cast<QDialog*>(&warning)}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY2(window->isVisible(), "Esc closed it");
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY2(window->isVisible(), "Enter pressed OK");
        pressOk(window);
        QVERIFY(!window->isVisible());
        window->show();
        QVERIFY(window->close()); // the close box
        QVERIFY(!window->isVisible());
    }
}

void TestScheduleWindow::look()
{
    AppModel model = startedModel({"160622"}, 2004y / June / 23);
    const testsupport::FakeClock clock(2004y / July / 23);
    ScheduleWindow window(model, clock);
    QCOMPARE(window.windowTitle(), QStringLiteral("スケジュール"));
    QVERIFY(
        !(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(freshnessText(&window), Stale); // the longer of the two lines
    for (const char* name : {"noteLabel", "freshnessLabel"})
        verifyTextFits(window.findChild<QLabel*>(QString::fromLatin1(name)));
}

void TestScheduleWindow::warningText()
{
    StaleWarningWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("警告！！！"));
    auto* text = window.findChild<QLabel*>(QStringLiteral("messageLabel"));
    QCOMPARE(text->text(), QStringLiteral("過去分析用データを最新版のものに更新して下さい。\n"
                                          "大予想結果に影響する場合があります。"));
    verifyTextFits(text);
}

QTEST_MAIN(TestScheduleWindow)
#include "tst_schedule_window.moc"
