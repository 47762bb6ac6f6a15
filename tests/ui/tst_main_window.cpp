// The main window: start-up, the pool bound to its check boxes, Enter, runs, menus, closing.

#include <QAction>
#include <QApplication>
#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <random>

#include "every_window.h"
#include "fakes.h"
#include "formats/usual_sets.h"
#include "history_fixtures.h"
#include "modal.h"
#include "predict/notices.h"
#include "services/data_locations.h"
#include "services/maker.h"
#include "services/program_dir.h"
#include "stats/engine_adapter.h"
#include "stats/popularity.h"
#include "ui/look/app_info.h"
#include "ui/look/dates.h"
#include "ui/look/japanese_setup.h"
#include "ui/main/main_window.h"
#include "ui/main/side_windows.h"
#include "ui/widgets/message_box.h"
#include "widgets.h"

using namespace std::chrono;
using ui::MainWindow;

// Registers year_month_day with Qt's meta-type system so historyAgeBar_data can use it in
// QTest::addColumn and historyAgeBar can read it back with QFETCH.
Q_DECLARE_METATYPE(std::chrono::year_month_day)

namespace {

using testsupport::RecordingSideWindows;

// The form's inner area below the menu bar.
constexpr QSize DesignedBody(344, 402);

// 300 weekly draws, the latest on 2026-12-08.
QByteArray sampleHistory()
{
    // The Fixture's default today comes four days after this history's latest draw, so tests built
    // on it start with fresh data: data narrowing is enabled and no age bar or stale warning
    // appears.
    return testsupport::historyText(testsupport::weeklyHistory(300, 2026y / December / 8));
}

// A folder holding `history` (none when null), the model loaded from it as start-up does, and
// the main window on that model, showing the faults that start-up met.
struct Fixture
{
    // Members are built in declaration order, so the fakes exist before `platform` is built from
    // them; `clock(today)` fixes the date that every date rule in the window reads.
    explicit Fixture(const QByteArray& history, year_month_day today = 2026y / December / 12)
        : clock(today), platform{clock, random, links, mail, printer, secrets}
    {
        // Start-up reads this one file name. A null `history` leaves no file at all, while
        // QByteArray("") is not null and writes an empty file; withoutHistoryOnlyWhimMode uses
        // these as separate rows.
        const QString file = dir.filePath(QStringLiteral("MVMLDB.MVD"));
        if (!history.isNull()) {
            // `out` is a local, so the QFile closes and flushes when the block ends, before
            // loadHistoryFile opens the same path.
            QFile out(file);
            out.open(QIODevice::WriteOnly);
            out.write(history);
        }
        // Loading returns its fault texts instead of showing them. The window is built next and
        // then shows them through reportFaults, so a warning box pops up during Fixture
        // construction; tests that expect one must queue its answer before building the Fixture.
        const QStringList faults = model.loadHistoryFile(file);
        form = std::make_unique<MainWindow>(model, platform, sideWindows);
        // With zero milliseconds a click on the start button finishes the whole run before it
        // returns, so tests can check the results on the next line; only animatedRunKeepsItsOrder
        // turns the timer back on.
        form->setAnimationMilliseconds(0);
        form->reportFaults(faults);
    }

    template <typename T> T* find(const QString& name) const
    {
        // Looks the child up by object name on the form; childOrFail gets the widget or makes the
        // test fail.
        return testsupport::childOrFail<T>(*form, name);
    }
    QString status() const { return find<QLabel>(QStringLiteral("statusLabel"))->text(); }
    QString frameCaption() const
    {
        return find<QGroupBox>(QStringLiteral("progressGroup"))->title();
    }
    // The pool is the set of checked boxes, so 31 minus this count is the pool size; 16 unchecked
    // boxes leave a pool of 15, the smallest the window allows.
    int uncheckedBoxes() const
    {
        int count = 0;
        for (int n = 1; n <= 31; ++n)
            count += form->numberBox(n)->isChecked() ? 0 : 1;
        return count;
    }

    // Members are destroyed in reverse order, so `form` goes first, before the model and side
    // windows it was built on; `dir` goes last and takes the history file and prize file with it.
    QTemporaryDir dir;
    testsupport::FakeClock clock;
    testsupport::ScriptedRandom random;
    testsupport::FakeLinks links;
    testsupport::FakeMail mail;
    testsupport::FakePrinter printer;
    testsupport::FakeSecretStore secrets;
    app::Platform platform;
    app::AppModel model;
    RecordingSideWindows sideWindows;
    std::unique_ptr<MainWindow> form;
};

// A prize file for every draw of `history` whose 1等 winners favour 1..12, as birthdays do.
QByteArray prizeFile(const history::DrawHistory& history)
{
    // A fixed seed writes the same prize file on every run, so popularity is always measured from
    // the same payouts.
    std::mt19937 engine(34);
    QByteArray text =
        "draw,winners1,prize1,winners2,prize2,winners3,prize3,winners4,prize4,sales\n";
    const stats::Draws draws = stats::engine::drawsFrom(history);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        double favour = 1.0;
        // Each main number from 1 to 12 scales the first-tier rate by 1.3 and each higher one by
        // 0.85; a draw with two low and three high numbers gets 1.69 × 0.614 ≈ 1.04.
        for (int n : draws[i].mains)
            favour *= n <= 12 ? 1.3 : 0.85;
        // Rows are numbered from 1 in the order drawsFrom returns the draws.
        text += QByteArray::number(static_cast<int>(i) + 1);
        for (int t = 0; t < 4; ++t) {
            // The expected winner count if 2,600,000 tickets were spread evenly over the tier's
            // chance; only tier 0 is skewed by `favour`, so lower tiers show no birthday bias.
            const double uniform = 2'600'000.0 * stats::tierChance(stats::tierAt(t));
            const int winners =
                std::poisson_distribution<int>(t == 0 ? uniform * favour : uniform)(engine);
            text += ',' + QByteArray::number(winners) + ',';
            // The prize pool shrinks by tier and is split among the winners: tier 1 (t == 1) with
            // 3 winners pays 30,000,000 / 2 / 3 = 5,000,000. With no winners the prize field stays
            // empty, and the row keeps all ten columns of the header.
            if (winners > 0)
                text += QByteArray::number(30'000'000 / (t + 1) / winners);
        }
        text += ",520000000\n";
    }
    return text;
}

// Turns a notice into the text the label shows, with Windows line ends folded to "\n", so it
// compares equal to the status label and the announced text.
QString shownText(const std::string& text)
{
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test function. standardButtonsReadJapanese relies on it for the
    // Japanese texts of the standard buttons.
    void initTestCase() { ui::installJapaneseLook(*qApp); }
    // Clears the queued answers and the record of shown boxes before each test function, so
    // takeShown returns only that test's boxes.
    void init() { ui::MessageBoxes::reset(); }
    void cleanup() { testsupport::verifyNothingLeftOver(); }

    void startUpState()
    {
        Fixture f(sampleHistory());
        QVERIFY(f.find<QRadioButton>(QStringLiteral("whimModeButton"))->isChecked());
        QVERIFY(!f.find<QRadioButton>(QStringLiteral("narrowingModeButton"))->isChecked());
        // Narrowing is enabled here because a history was loaded; withoutHistoryOnlyWhimMode
        // checks the opposite.
        QVERIFY(f.find<QRadioButton>(QStringLiteral("narrowingModeButton"))->isEnabled());
        QVERIFY(f.find<QPushButton>(QStringLiteral("selectAllButton"))->isEnabled());
        QVERIFY(f.find<QPushButton>(QStringLiteral("autoPickButton"))->isEnabled());
        for (int n = 1; n <= 31; ++n) {
            QVERIFY(f.form->numberBox(n)->isChecked());
            QVERIFY(f.form->numberBox(n)->isEnabled());
            QCOMPARE(f.form->numberBox(n)->text(), QString::number(n));
        }
        QVERIFY(f.status().isEmpty());
        QCOMPARE(f.find<QProgressBar>(QStringLiteral("progressBar"))->value(), 0);
        QCOMPARE(f.frameCaption(), QStringLiteral("解析中！！！"));
        QCOMPARE(f.form->windowTitle(), QStringLiteral("ポコタ君のヨミカズ！！！"));
        // A fresh history opens no side window at start-up: no stale warning and no results.
        QCOMPARE(f.sideWindows.calls, QStringList{});
        QCOMPARE(f.model.history().drawCount(), 300);
        // With 300 draws loaded, the analysis window starts at 300.
        QCOMPARE(f.model.history().analysisWindowStart(), 300);
        QVERIFY(f.model.calendar().has_value());
        // Start-up has already filled the companion table from the history, so a lookup on the
        // latest draw's first main number is nonzero.
        QVERIFY(f.model.companions().at(f.model.history().latest().mainNumbers[0], 1) != 0);
    }

    void labelsShowTheirWholeText()
    {
        Fixture f(sampleHistory());
        for (const char* name : {"instructionLabel", "makerPanel", "datePanel", "timePanel"}) {
            QVERIFY2(testsupport::showsWholeText(f.find<QLabel>(QString::fromLatin1(name))), name);
        }
        // The status bar lies along the bottom edge, and stays there when the window grows;
        // nothing else moves.
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        auto* start = f.find<QPushButton>(QStringLiteral("startButton"));
        const QPoint startAt = start->pos();
        auto* bar = f.find<QWidget>(QStringLiteral("statusStrip"));
        const QWidget* body = f.form->centralWidget();
        // QSize(0, 0) checks the size the window first shows at, and the second pass checks after
        // growing by 40 × 30. The bar must stay 17 pixels high, flush with the bottom and as wide
        // as the body; with the 344 × 402 body that is QRect(0, 385, 344, 17).
        for (const QSize grown : {QSize(0, 0), QSize(40, 30)}) {
            f.form->resize(f.form->size() + grown);
            // Waits, because the layout settles only after the resize events have been handled.
            QTRY_COMPARE(bar->geometry(), QRect(0, body->height() - 17, body->width(), 17));
            QCOMPARE(start->pos(), startAt);
        }
        f.form->hide();
    }

    void standardButtonsReadJapanese()
    {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // `contains` allows other characters around the word, such as a mnemonic marker, in the
        // button text.
        QVERIFY2(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("はい")),
                 qPrintable(box.button(QMessageBox::Yes)->text()));
        QVERIFY(box.button(QMessageBox::No)->text().contains(QStringLiteral("いいえ")));
    }

    void statusBarPanels()
    {
        Fixture f(sampleHistory());
        QCOMPARE(f.find<QLabel>(QStringLiteral("makerPanel"))->text(),
                 QStringLiteral("morvane studio"));
        const QString time = f.find<QLabel>(QStringLiteral("timePanel"))->text();
        // One or two digits for the hour and exactly two for the minutes.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d{2}$")).match(time).hasMatch(),
                 qPrintable(time));
        // Japanese whatever the locale; the tests run under C.UTF-8, which writes 13 Dec 2026.
        const QString date = f.find<QLabel>(QStringLiteral("datePanel"))->text();
        // Four-digit year, two-digit month and two-digit day separated by slashes, whatever the
        // locale.
        QVERIFY2(
            QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$")).match(date).hasMatch(),
            qPrintable(date));
    }

    void withoutHistoryOnlyWhimMode_data()
    {
        QTest::addColumn<QByteArray>("history");
        // A null array: Fixture writes no file.
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("empty file") << QByteArray("");
        // Blank lines and spaces count as no draws, the same as an empty file.
        QTest::newRow("white space only") << QByteArray("\r\n  \r\n");
    }
    void withoutHistoryOnlyWhimMode()
    {
        QFETCH(QByteArray, history);
        Fixture f(history);
        QCOMPARE(f.model.history().drawCount(), 0);
        QVERIFY(!f.model.calendar().has_value());
        QVERIFY(!f.find<QRadioButton>(QStringLiteral("narrowingModeButton"))->isEnabled());
        // Without a history, おまかせ設定 leaves every box checked.
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("autoPickButton")), Qt::LeftButton);
        QCOMPARE(f.uncheckedBoxes(), 0);
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("startButton")), Qt::LeftButton);
        // Start still runs in whim mode, shows the whim notice and opens Results exactly once.
        QCOMPARE(f.status(), shownText(predict::whimNotice()));
        QCOMPARE(f.frameCaption(), QStringLiteral("Good Luck!!!"));
        QCOMPARE(f.sideWindows.calls.count(QStringLiteral("Results")), 1);
    }

    void malformedHistoryWarnsThenWhimMode_data()
    {
        QTest::addColumn<QByteArray>("history");
        QTest::addColumn<QString>("mentions");
        // Each row pairs bad file text with a part the warning must quote: the bad field, the file
        // name for a short record, or the date code that names no day.
        QTest::newRow("letters in a main number")
            << QByteArray("1,160622,3,8,x5,22,29,-11\r\n") << QStringLiteral("x5");
        QTest::newRow("cut-off record")
            << QByteArray("1,160622,3,8,15\r\n") << QStringLiteral("MVMLDB.MVD");
        QTest::newRow("latest date code names no day")
            << QByteArray("1,161331,3,8,15,22,29,-11\r\n") << QStringLiteral("161331");
    }
    void malformedHistoryWarnsThenWhimMode()
    {
        QFETCH(QByteArray, history);
        QFETCH(QString, mentions);
        // Queued before the Fixture because the warning is shown while the window is being built.
        ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
        Fixture f(history);
        const auto shown = ui::MessageBoxes::takeShown();
        // One box in all: the bad file gives a single warning, and no further one follows about
        // the empty history.
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains(mentions), qPrintable(shown[0].text));
        QCOMPARE(shown[0].icon, ui::MessageIcon::Warning);
        QCOMPARE(shown[0].title, ui::applicationTitle());
        QCOMPARE(f.model.history().drawCount(), 0);
        QVERIFY(!f.find<QRadioButton>(QStringLiteral("narrowingModeButton"))->isEnabled());
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("startButton")), Qt::LeftButton);
        QCOMPARE(f.status(), shownText(predict::whimNotice()));
        QCOMPARE(f.sideWindows.calls.count(QStringLiteral("Results")), 1);
    }

    void poolRuleThroughTheCheckBoxes()
    {
        Fixture f(sampleHistory());
        // Unchecking boxes 1 to 16 brings the pool down to 15, still allowed, so no box is shown.
        for (int n = 1; n <= 16; ++n)
            QTest::mouseClick(f.form->numberBox(n), Qt::LeftButton);
        QCOMPARE(f.uncheckedBoxes(), 16);
        QVERIFY(ui::MessageBoxes::takeShown().isEmpty());

        ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
        // A 17th uncheck would leave 14 numbers. It is refused: the box stays checked, the count
        // stays at 16 and one plain OK box is shown.
        QTest::mouseClick(f.form->numberBox(20), Qt::LeftButton);
        const auto shown = ui::MessageBoxes::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("最大値を超えています！"));
        QCOMPARE(shown[0].icon, ui::MessageIcon::None);
        QCOMPARE(shown[0].buttons, ui::MessageButtons::Ok);
        QCOMPARE(shown[0].title, ui::applicationTitle());
        QVERIFY(f.form->numberBox(20)->isChecked());
        QCOMPARE(f.uncheckedBoxes(), 16);

        // The keyboard meets the same rule.
        ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
        f.form->numberBox(21)->setFocus();
        QTest::keyClick(f.form->numberBox(21), Qt::Key_Space);
        QCOMPARE(ui::MessageBoxes::takeShown().size(), 1);
        QVERIFY(f.form->numberBox(21)->isChecked());

        // すべて選択 checks every box again, lifting the pool from 15 to 31.
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("selectAllButton")), Qt::LeftButton);
        QCOMPARE(f.uncheckedBoxes(), 0);
    }

    // Every way a box can change meets the pool rule, and a run from what is left always works.
    void poolRuleOnEveryPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("a screen reader's toggle action") << QStringLiteral("accessible toggle");
        QTest::newRow("a screen reader's press action") << QStringLiteral("accessible press");
        QTest::newRow("toggle()") << QStringLiteral("toggle");
        QTest::newRow("setChecked(false)") << QStringLiteral("setChecked");
    }
    void poolRuleOnEveryPath()
    {
        QFETCH(QString, path);
        Fixture f(sampleHistory());
        // 31 attempts: the first 16 leave a pool of 15, and each of the remaining 15 is refused
        // with one box, so exactly 15 answers are needed.
        for (int refused = 0; refused < 15; ++refused)
            ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
        for (int n = 1; n <= 31; ++n) {
            QCheckBox* box = f.form->numberBox(n);
            if (path.startsWith(QLatin1String("accessible"))) {
                // The interface comes from Qt's accessibility layer, the same one a screen reader
                // uses, so these paths reach the box without a mouse or key event.
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
                QVERIFY(accessible && accessible->actionInterface());
                accessible->actionInterface()->doAction(
                    path.endsWith(QLatin1String("toggle"))
                        ? QAccessibleActionInterface::toggleAction()
                        : QAccessibleActionInterface::pressAction());
                // The press action clicks after a moment, as a mouse would.
                QTRY_VERIFY(!box->isDown());
            } else if (path == QLatin1String("toggle")) {
                box->toggle();
            } else {
                box->setChecked(false);
            }
        }
        // Waits because press actions land later; only the count matters, since the refusals
        // depend on the order the boxes were reached in.
        QTRY_COMPARE(f.uncheckedBoxes(), 16);
        const auto shown = ui::MessageBoxes::takeShown();
        QCOMPARE(shown.size(), 15);
        QCOMPARE(shown.constLast().text, QStringLiteral("最大値を超えています！"));

        // Data narrowing, which draws nothing at random: the scripted random values would miss a
        // pool this small for ever.
        f.find<QRadioButton>(QStringLiteral("narrowingModeButton"))->click();
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("startButton")), Qt::LeftButton);
        QCOMPARE(f.sideWindows.calls.count(QStringLiteral("Results")), 1);
        QVERIFY(f.model.lastRun());
        // The run's pool matches the 15 boxes left checked.
        QCOMPARE(f.model.lastRun()->pool.size(), 15);
        // Every number in all 15 rows of 5 places must come from that pool.
        for (int row = 1; row <= 15; ++row)
            for (int place = 1; place <= 5; ++place)
                QVERIFY(f.model.lastRun()->pool.isAllowed(
                    f.model.lastRun()->predictions.at(row, place)));

        // おまかせ設定 from the smallest pool passes through no smaller one on the way.
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("autoPickButton")), Qt::LeftButton);
        QVERIFY(ui::MessageBoxes::takeShown().isEmpty());
        // At most 15 unchecked means the new pool holds at least 16 numbers.
        QVERIFY(f.uncheckedBoxes() <= 15);
    }

    // The designed click areas: a click near the right edge of a box still toggles it.
    void clickAreasAreTheDesignedOnes()
    {
        Fixture f(sampleHistory());
        for (int n : {1, 8, 9, 31}) {
            QCheckBox* box = f.form->numberBox(n);
            // Boxes 8 and 9 are 33 pixels wide and the rest 41, all 17 high, so the click lands at
            // x = 39 on box 1 and x = 31 on box 8, at mid height.
            QCOMPARE(box->size(), QSize(n == 8 || n == 9 ? 33 : 41, 17));
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 2, 8));
            QVERIFY2(!box->isChecked(), qPrintable(QString::number(n)));
        }
        auto* narrowing = f.find<QRadioButton>(QStringLiteral("narrowingModeButton"));
        QCOMPARE(narrowing->size(), QSize(133, 18));
        // The option button is 133 × 18, so the click lands at (131, 9), two pixels inside its
        // right edge.
        QTest::mouseClick(narrowing, Qt::LeftButton, {}, QPoint(narrowing->width() - 2, 9));
        QVERIFY(narrowing->isChecked());
        f.sideWindows.calls.clear();
    }

    void enterKey_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<bool>("runs");
        // Each row names the widget that gets focus, whether keypad Enter or Return is pressed,
        // and whether a run must follow.
        QTest::newRow("check box") << QStringLiteral("numberBox5") << false << true;
        QTest::newRow("check box, keypad Enter") << QStringLiteral("numberBox5") << true << true;
        QTest::newRow("option button") << QStringLiteral("whimModeButton") << false << true;
        QTest::newRow("start button") << QStringLiteral("startButton") << false << true;
        // Enter on either of these two buttons presses that button and starts no run.
        QTest::newRow("すべて選択") << QStringLiteral("selectAllButton") << false << false;
        QTest::newRow("おまかせ設定") << QStringLiteral("autoPickButton") << false << false;
    }
    void enterKey()
    {
        QFETCH(QString, focus);
        QFETCH(bool, keypad);
        QFETCH(bool, runs);
        Fixture f(sampleHistory());
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        // Without this uncheck every box would already be checked, and the check on すべて選択 below
        // could not tell whether it ran.
        QTest::mouseClick(f.form->numberBox(30), Qt::LeftButton); // so すべて選択 shows its effect
        auto* target = f.find<QWidget>(focus);
        target->setFocus();
        if (keypad)
            QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(f.sideWindows.calls.count(QStringLiteral("Results")), runs ? 1 : 0);
        if (focus == QLatin1String("selectAllButton"))
            QCOMPARE(f.uncheckedBoxes(), 0);
        if (focus == QLatin1String("autoPickButton"))
            QVERIFY(f.uncheckedBoxes() >= 5);
    }

    void runInEachMode_data()
    {
        QTest::addColumn<bool>("dataNarrowing");
        QTest::addColumn<int>("daysAfterLastDraw");
        QTest::addColumn<QString>("status");
        // The date as Japanese settings write it, though the tests run under C.UTF-8.
        const QString next = QStringLiteral("第 301回　大予想分！\n＜次回　2026/12/15（火）分＞");
        // Whim mode shows its own notice both 4 and 8 days after the last draw; only data
        // narrowing depends on how old the data is.
        QTest::newRow("whim, fresh") << false << 4 << shownText(predict::whimNotice());
        QTest::newRow("whim, stale") << false << 8 << shownText(predict::whimNotice());
        // Seven days after the last draw narrowing still announces draw 301, the next weekly draw,
        // with its date and weekday.
        QTest::newRow("narrowing, 7 days") << true << 7 << next;
        // One day more and narrowing shows the stale notice instead.
        QTest::newRow("narrowing, stale") << true << 8 << shownText(predict::staleNotice());
    }
    void runInEachMode()
    {
        QFETCH(bool, dataNarrowing);
        QFETCH(int, daysAfterLastDraw);
        QFETCH(QString, status);
        // Counts days from the latest draw of sampleHistory.
        const auto today = year_month_day(sys_days(2026y / December / 8) + days(daysAfterLastDraw));
        Fixture f(sampleHistory(), today);
        if (dataNarrowing)
            f.find<QRadioButton>(QStringLiteral("narrowingModeButton"))->click();
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("startButton")), Qt::LeftButton);
        QCOMPARE(f.status(), status);
        // The status text is also announced, and the two must be the same text.
        QCOMPARE(testsupport::announced(*f.form), status);
        QCOMPARE(f.frameCaption(), QStringLiteral("Good Luck!!!"));
        // The bar ends at this value in both modes.
        QCOMPARE(f.find<QProgressBar>(QStringLiteral("progressBar"))->value(), 7230);
        QCOMPARE(f.sideWindows.calls.last(), QStringLiteral("Results"));
        QVERIFY(f.model.lastRun());
        QCOMPARE(f.model.lastRun()->mode,
                 dataNarrowing ? game::Method::DataNarrowing : game::Method::Whim);
        const predict::PredictionTable& table = f.model.lastRun()->predictions;
        // In each row the value at every place is larger than at the next, so a row holds five
        // different numbers in descending order.
        for (int row = 1; row <= 15; ++row)
            for (int position = 1; position < 5; ++position)
                QVERIFY(table.at(row, position) > table.at(row, position + 1));
    }

    void option6WarnsOnlyWhenStale_data()
    {
        QTest::addColumn<int>("daysAfterLastDraw");
        QTest::addColumn<bool>("warns");
        QTest::newRow("7 days") << 7 << false;
        QTest::newRow("8 days") << 8 << true;
    }
    // Selecting narrowing opens StaleWarning only once the data is older than a week: 7 days does
    // not warn, 8 does.
    void option6WarnsOnlyWhenStale()
    {
        QFETCH(int, daysAfterLastDraw);
        QFETCH(bool, warns);
        const auto today = year_month_day(sys_days(2026y / December / 8) + days(daysAfterLastDraw));
        Fixture f(sampleHistory(), today);
        f.find<QRadioButton>(QStringLiteral("narrowingModeButton"))->click();
        QCOMPARE(f.sideWindows.calls.contains(QStringLiteral("StaleWarning")), warns);
    }

    void inputDuringARunIsDropped()
    {
        Fixture f(sampleHistory());
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        // Queued before the run starts, delivered while the bar fills: it must not start a
        // second run nor reach the results window.
        QCoreApplication::postEvent(
            f.form.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        f.find<QPushButton>(QStringLiteral("startButton"))->click();
        // Delivers the posted Return after the click. A Results count of 1 shows the key neither
        // started a second run nor reached the results window.
        QCoreApplication::processEvents();
        QCOMPARE(f.sideWindows.calls.count(QStringLiteral("Results")), 1);
    }

    // A real animation: the captions and the status come first, the bar fills on a timer while
    // input is dropped, and only then are the predictions made and the results shown.
    void animatedRunKeepsItsOrder()
    {
        Fixture f(sampleHistory());
        // 300 ms makes the run really wait on the timer, unlike the zero set in Fixture.
        f.form->setAnimationMilliseconds(300);
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        auto* bar = f.find<QProgressBar>(QStringLiteral("progressBar"));
        QList<int> values;
        connect(bar, &QProgressBar::valueChanged, bar, [&values](int v) { values << v; });
        f.find<QPushButton>(QStringLiteral("startButton"))->click();
        // Right after the click the caption still reads as analysing and the status is already
        // set, but no prediction exists and no window has opened.
        QCOMPARE(f.frameCaption(), QStringLiteral("解析中！！！"));
        QCOMPARE(f.status(), shownText(predict::whimNotice()));
        QVERIFY(!f.model.lastRun());
        QVERIFY(f.sideWindows.calls.isEmpty());
        // A click on the start button while the bar fills is dropped.
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("startButton")), Qt::LeftButton);
        // Waits up to 5 seconds for the timer to finish the run.
        QTRY_COMPARE_WITH_TIMEOUT(f.sideWindows.calls.count(QStringLiteral("Results")), 1, 5000);
        // The extra 50 ms gives a wrongly queued second run time to show up, and the count must
        // still be 1.
        QTest::qWait(50);
        QCOMPARE(f.sideWindows.calls.count(QStringLiteral("Results")), 1);
        QCOMPARE(f.frameCaption(), QStringLiteral("Good Luck!!!"));
        QVERIFY(f.model.lastRun());
        // The bar starts at 1 and ends at the run's final value, with 3 to 60 updates that never
        // go back.
        QCOMPARE(values.first(), 1);
        QCOMPARE(values.last(), 7230);
        QVERIFY2(values.size() >= 3 && values.size() <= 60,
                 qPrintable(QString::number(values.size())));
        QVERIFY(std::is_sorted(values.begin(), values.end()));
    }

    // A draw written through the model lands in the file as one more record, and the windows use
    // it at once: data narrowing becomes available and announces the draw after it.
    void aDrawAddedReachesTheWindows()
    {
        // No history file, so narrowing starts disabled.
        Fixture f(QByteArray(), 2026y / August / 20);
        auto* narrowing = f.find<QRadioButton>(QStringLiteral("narrowingModeButton"));
        QVERIFY(!narrowing->isEnabled());
        history::DrawHistory next = f.model.history();
        next.append(history::DrawRecord{1, "380818", {3, 9, 14, 22, 30}, -5});
        // An empty optional means the write succeeded; a failure would carry a message.
        QCOMPARE(f.model.replaceHistory(next), std::optional<QString>{});

        QFile file(f.dir.filePath(QStringLiteral("MVMLDB.MVD")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file did not exist before, so one line ending shows exactly one record was written.
        QCOMPARE(file.readAll().count('\n'), 1);
        QVERIFY(narrowing->isEnabled());
        narrowing->click();
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("startButton")), Qt::LeftButton);
        // The announcement names the draw after the only record, draw 1.
        QVERIFY2(f.status().startsWith(QStringLiteral("第 2回")), qPrintable(f.status()));
    }

    // A set played every week that won at the latest draw is said in a bar, at start and as
    // draws arrive; a set added after that draw is not checked against it.
    void usualSetsWinningAreSaid()
    {
        QTemporaryDir data;
        // Points the program folder at the temporary one while `programDir` lives, so
        // usualSetsFile is created there and removed afterwards.
        const services::ScopedProgramDir programDir(data.path());
        const history::DrawHistory draws = testsupport::weeklyHistory(300, 2026y / December / 8);
        formats::ProposalSet latest{};
        std::copy(draws.latest().mainNumbers.begin(), draws.latest().mainNumbers.end(),
                  latest.begin());
        formats::ProposalSet fourMatching = latest;
        // Replaces the first number with the highest number from 31 down that is not in the latest
        // draw. If the latest draw held 31 and 30, it ends at 29, so the set shares exactly four
        // numbers with the latest draw.
        for (int n = 31;
             std::find(latest.begin(), latest.end(), fourMatching[0]) != latest.end() && n >= 1;
             --n)
            fourMatching[0] = n;
        // Sorted so the set keeps ascending order after the swap.
        std::sort(fourMatching.begin(), fourMatching.end());
        const QDateTime saved(QDate(2026, 12, 1), QTime(20, 0));
        // Saved with draw 300, so it is checked against draw 300.
        QVERIFY(formats::addUsualSet(services::usualSetsFile(), {saved, 300, latest}));
        // Saved a minute later with draw 301, so draw 300, the latest at start-up, is not checked
        // against it; only the first set appears in the label below.
        QVERIFY(formats::addUsualSet(services::usualSetsFile(),
                                     {saved.addSecs(60), 301, fourMatching}));

        Fixture f(sampleHistory());
        auto* bar = f.find<QToolBar>(QStringLiteral("usualWinBar"));
        QVERIFY(!bar->isHidden());
        QStringList numbers;
        for (int n : latest)
            numbers << QString::number(n);
        // The label names the draw, then the set's numbers and the tier it won.
        QCOMPARE(f.find<QLabel>(QStringLiteral("usualWinLabel"))->text(),
                 QStringLiteral("いつもの数字が第300回で当せんしました。\n%1（1等）")
                     .arg(numbers.join(u' ')));

        // The next draw is the second set: it wins 1等, the first 3等 with four of five.
        history::DrawHistory next = f.model.history();
        // A copy of the latest record, changed into the next draw.
        history::DrawRecord record = next.latest();
        record.dateCode = "381215";
        std::copy(fourMatching.begin(), fourMatching.end(), record.mainNumbers.begin());
        // Picks the smallest number in neither set as the bonus, so the bonus cannot raise either
        // set's tier; it is stored negated, like the other bonus fields in this file.
        for (std::int16_t n = 1; n <= 31; ++n) {
            const auto in = [n](const formats::ProposalSet& set) {
                return std::find(set.begin(), set.end(), n) != set.end();
            };
            if (!in(latest) && !in(fourMatching)) {
                record.bonus = static_cast<std::int16_t>(-n);
                break;
            }
        }
        next.append(record);
        QCOMPARE(f.model.replaceHistory(next), std::optional<QString>{});
        QStringList second;
        for (int n : fourMatching)
            second << QString::number(n);
        // Both sets won at draw 301: the first with four of five numbers, the second with all
        // five.
        QCOMPARE(f.find<QLabel>(QStringLiteral("usualWinLabel"))->text(),
                 QStringLiteral("いつもの数字が第301回で当せんしました。\n%1（3等）、%2（1等）")
                     .arg(numbers.join(u' '), second.join(u' ')));
        QVERIFY(!bar->isHidden());
    }

    // Draws held since the history's latest, said at start above the designed body, which keeps
    // its size, with the two ways of adding them.
    void historyAgeBar_data()
    {
        QTest::addColumn<year_month_day>("lastDraw");
        QTest::addColumn<year_month_day>("today");
        // The number of draws held since the latest one and not yet in the history; for 0 the bar
        // must stay hidden.
        QTest::addColumn<int>("missed"); // 0: no bar
        QTest::newRow("up to date")
            << year_month_day(2026y / December / 8) << year_month_day(2026y / December / 12) << 0;
        // Exactly a week on, that day's draw is not yet counted as missing.
        QTest::newRow("the draw day a week on")
            << year_month_day(2026y / December / 1) << year_month_day(2026y / December / 8) << 0;
        // A week and a day on, one draw is missing.
        QTest::newRow("one draw missing")
            << year_month_day(2026y / December / 1) << year_month_day(2026y / December / 9) << 1;
        QTest::newRow("the shipped history today")
            << year_month_day(2026y / August / 18) << year_month_day(2026y / December / 13) << 16;
        QTest::newRow("across a year end")
            << year_month_day(2025y / December / 23) << year_month_day(2026y / January / 7) << 2;
        // When the only gap spans the New Year break, no draw counts as missing.
        QTest::newRow("only the New Year break")
            << year_month_day(2024y / December / 24) << year_month_day(2025y / January / 4) << 0;
    }
    void historyAgeBar()
    {
        QFETCH(year_month_day, lastDraw);
        QFETCH(year_month_day, today);
        QFETCH(int, missed);
        // 300 weekly draws ending on the row's last draw, loaded with the row's date as today.
        Fixture f(testsupport::historyText(testsupport::weeklyHistory(300, lastDraw)), today);
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        auto* bar = f.find<QWidget>(QStringLiteral("historyAgeBar"));
        QCOMPARE(bar->isVisible(), missed > 0);
        // The bar is added above the body and the body keeps its designed 344 × 402 size, so the
        // window grows to fit; the wait lets the layout settle.
        QTRY_COMPARE(f.form->centralWidget()->size(), DesignedBody);
        if (missed > 0) {
            const QString text = f.find<QLabel>(QStringLiteral("historyAgeLabel"))->text();
            QVERIFY2(text.contains(QStringLiteral("抽せん結果が%1回分入っていません").arg(missed)),
                     qPrintable(text));
            const QString latest =
                QStringLiteral("最新は第300回（%1）です")
                    .arg(ui::toQDate(lastDraw).toString(QStringLiteral("yyyy/MM/dd")));
            QVERIFY2(text.contains(latest), qPrintable(text));
            // The number of missing draws is also in the bar's accessible description for screen
            // readers.
            QVERIFY(bar->accessibleDescription().contains(QStringLiteral("%1回分").arg(missed)));
            QTest::mouseClick(f.find<QPushButton>(QStringLiteral("historyAgeAddButton")),
                              Qt::LeftButton);
            QTest::mouseClick(f.find<QPushButton>(QStringLiteral("historyAgeImportButton")),
                              Qt::LeftButton);
            // The bar's two buttons open the add and import windows, in that order.
            QCOMPARE(f.sideWindows.calls, (QStringList{"AddDraw", "ImportDraws"}));
        }
        f.form->hide();
    }

    // The bar is first on screen, so first for the keyboard, ahead of the body's designed order.
    void historyAgeBarComesFirstForTheKeyboard()
    {
        // One draw is missing, so the bar is shown.
        Fixture f(testsupport::historyText(testsupport::weeklyHistory(300, 2026y / December / 1)),
                  2026y / December / 9);
        f.form->show();
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        // The first focus lands on the bar's add button, and three Tab presses record the next
        // three widgets.
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int step = 0; step < 3; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"historyAgeAddButton", "historyAgeImportButton",
                                       "startButton", "whimModeButton"}));
        f.form->hide();
    }

    // The bar follows the history: the missing draw added, it goes, and the window shrinks back.
    void historyAgeBarFollowsTheHistory()
    {
        Fixture f(testsupport::historyText(testsupport::weeklyHistory(300, 2026y / December / 1)),
                  2026y / December / 9);
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        auto* bar = f.find<QWidget>(QStringLiteral("historyAgeBar"));
        QVERIFY(bar->isVisible());
        // The body size with the bar shown, to compare after the bar goes.
        const QSize body = f.form->centralWidget()->size();
        history::DrawHistory next = f.model.history();
        // The draw a week after the latest fills the one missing.
        next.append(history::DrawRecord{
            301, testsupport::heiseiCodeOf(2026y / December / 8), {3, 9, 14, 22, 30}, -5});
        QCOMPARE(f.model.replaceHistory(next), std::optional<QString>{});
        // The bar hides as soon as replaceHistory returns, while the size change needs the wait
        // below.
        QVERIFY(!bar->isVisible());
        QTRY_COMPARE(f.form->centralWidget()->size(), body);
        f.form->hide();
    }

    void closeBoxIsRefusedSilently()
    {
        Fixture f(sampleHistory());
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        // close() returns false when the window ignores the close event, and the window stays
        // shown.
        QVERIFY(!f.form->close());
        QVERIFY(f.form->isVisible());
    }

    void endEndsTheEventLoopAtOnce()
    {
        Fixture f(sampleHistory());
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        auto* fin = f.form->findChild<QAction*>(QStringLiteral("quitAction"));
        QCOMPARE(fin->text(), QStringLiteral("終了"));
        QCOMPARE(fin->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
        // Triggered from the event loop, so exec below is already running when the quit action
        // fires.
        QTimer::singleShot(0, fin, &QAction::trigger);
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // fails rather than hangs
        // Only the quit action ends exec with 0; the 5-second timer ends it with 1.
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(f.form->isVisible()); // no close handling ran on the way out
    }

    void menuCommands_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("opens");
        // Each row gives the action's object name, its menu text, its shortcut and the side window
        // it opens.
        QTest::newRow("drawCheckerAction") << "drawCheckerAction"
                                           << "抽選番号チェッカー"
                                           << "Ctrl+H"
                                           << "DrawChecker";
        QTest::newRow("scheduleAction") << "scheduleAction"
                                        << "スケジュール"
                                        << "Ctrl+S"
                                        << "Schedule";
        QTest::newRow("aboutAction") << "aboutAction"
                                     << "バージョン情報"
                                     << "Ctrl+J"
                                     << "About";
        QTest::newRow("addDrawAction") << "addDrawAction"
                                       << "抽せん結果の入力(&N)"
                                       << "Ctrl+N"
                                       << "AddDraw";
        QTest::newRow("importDrawsAction") << "importDrawsAction"
                                           << "抽せん結果の取り込み(&I)…"
                                           << "Ctrl+I"
                                           << "ImportDraws";
        QTest::newRow("drawListAction") << "drawListAction"
                                        << "抽せん結果一覧(&L)…"
                                        << "Ctrl+L"
                                        << "DrawList";
        QTest::newRow("analysisAction") << "analysisAction"
                                        << "データ分析(&D)"
                                        << "Ctrl+D"
                                        << "Analysis";
        QTest::newRow("proposalCheckAction") << "proposalCheckAction"
                                             << "当せん照合(&T)"
                                             << "Ctrl+T"
                                             << "ProposalCheck";
        QTest::newRow("wheelAction") << "wheelAction"
                                     << "組み合わせ保証(&G)…"
                                     << "Ctrl+G"
                                     << "Wheel";
        // The only command without a shortcut, so the test triggers it directly.
        QTest::newRow("memberLoginAction") << "memberLoginAction"
                                           << "ダウロードコーナー会員の方へ"
                                           << ""
                                           << "Login";
    }
    void menuCommands()
    {
        QFETCH(QString, action);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(QString, opens);
        Fixture f(sampleHistory());
        f.form->show();
        // Shortcuts work only in the active window, so this waits for activation rather than just
        // exposure.
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        auto* command = f.form->findChild<QAction*>(action);
        QVERIFY(command);
        QCOMPARE(command->text(), caption);
        QCOMPARE(command->shortcut(), QKeySequence(shortcut));
        if (shortcut.isEmpty())
            command->trigger();
        else
            QTest::keySequence(f.form.get(), QKeySequence(shortcut));
        QCOMPARE(f.sideWindows.calls.last(), opens);
        // The wheel window gets the pool from the checked boxes; at start-up all 31 are checked.
        if (opens == QLatin1String("Wheel")) {
            QList<int> pool;
            for (int n = 1; n <= 31; ++n)
                if (f.form->numberBox(n)->isChecked())
                    pool << n;
            QCOMPARE(f.sideWindows.wheelPool, pool);
        }
    }

    void whimCanPreferUnpopularSets()
    {
        Fixture f(sampleHistory());
        auto* action = f.form->findChild<QAction*>(QStringLiteral("popularityAction"));
        QVERIFY(action);
        // Without payouts there is nothing to measure popularity by.
        QVERIFY(!action->isEnabled());
        QVERIFY(!action->isChecked());

        QFile prizes(f.dir.filePath(QStringLiteral("prizes.csv")));
        QVERIFY(prizes.open(QIODevice::WriteOnly));
        prizes.write(prizeFile(f.model.history()));
        prizes.close();
        // Loading the prizes starts the popularity measurement, and the menu action is enabled
        // once it ends.
        f.model.loadPrizeFile(prizes.fileName());
        // Measured off the GUI thread; the menu follows once it is done.
        QTRY_VERIFY_WITH_TIMEOUT(action->isEnabled(), 60000);
        QVERIFY(f.model.popularity().model());
        QVERIFY(!action->isChecked()); // whim mode stays as designed until asked

        // Checked directly, as a menu toggle would do.
        action->setChecked(true);
        QTest::mouseClick(f.form->numberBox(3), Qt::LeftButton); // a pool without 3
        QVERIFY(!f.form->numberBox(3)->isChecked());
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("startButton")), Qt::LeftButton);
        QVERIFY(f.model.lastRun());
        const stats::PopularityModel& model = *f.model.popularity().model();
        const predict::PredictionTable& table = f.model.lastRun()->predictions;
        for (int row = 1; row <= 15; ++row) {
            stats::NumberSet set{};
            for (int position = 1; position <= 5; ++position) {
                // Places 1 to 5 fill set indexes 0 to 4.
                set[static_cast<std::size_t>(position - 1)] = table.at(row, position);
                QVERIFY(table.at(row, position) != 3);
            }
            // Each of the 15 rows must keep the pool, without 3, and still lie in the least
            // popular fifth by the measured model.
            QVERIFY2(model.inLeastPopularFifth(set), qPrintable(QString::number(row)));
        }
    }

    void webPagesAndMail()
    {
        Fixture f(sampleHistory());
        const QStringList pages{QStringLiteral("updatePageAction"),
                                QStringLiteral("memberSignupAction"),
                                QStringLiteral("homePageAction")};
        // Triggered in this order, so the opened links must come in the same order.
        for (const QString& name : pages)
            f.form->findChild<QAction*>(name)->trigger();
        const QList<QUrl> expected{services::makerPageUrl(services::MakerPage::Update),
                                   services::makerPageUrl(services::MakerPage::Member),
                                   services::makerPageUrl(services::MakerPage::Home)};
        QCOMPARE(f.links.opened, expected);

        // Makes the next mail fail with code 3 and a message.
        f.mail.failure = services::MailFailure{3, QStringLiteral("失敗")};
        // Queued before the trigger because the warning is shown during it.
        ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
        f.form->findChild<QAction*>(QStringLiteral("inquiryAction"))->trigger();
        const auto shown = ui::MessageBoxes::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].icon, ui::MessageIcon::Warning);
        QCOMPARE(shown[0].title, ui::applicationTitle());
        // The warning text starts with the failure code and a line break.
        QVERIFY(shown[0].text.startsWith(QStringLiteral("3\n")));
        // The mail is composed exactly once, for the support address, even though sending fails.
        QCOMPARE(f.mail.composed, 1);
        QCOMPARE(f.mail.recipient, services::supportAddress());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
