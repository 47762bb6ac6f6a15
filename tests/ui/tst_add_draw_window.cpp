// 抽せん結果の入力: the next draw proposed, typed draws landing in the file one record each, faults
// named by field before anything is written, keyboard use, and taking back the latest draw.

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/app_model.h"
#include "fakes.h"
#include "history_editors.h"
#include "history_fixtures.h"
#include "modal.h"
#include "test_files.h"
#include "ui/draws/add_draw_window.h"
#include "ui/look/japanese_setup.h"
#include "ui/widgets/message_box.h"
#include "widgets.h"

using namespace std::chrono;
using ui::AddDrawWindow;

using testsupport::readAll;

namespace {

// 1400 weekly draws, the latest on Tuesday 2026-08-18, as the shipped history ends.
history::DrawHistory shippedLength()
{
    return testsupport::weeklyHistory(1400, 2026y / August / 18d);
}

// Wraps one AddDrawWindow with the fake clock it reads. The clock is declared before the window,
// and members are built in declaration order, so the clock exists before the window's constructor
// receives it.
struct Window
{
    // The default today, Sunday 2026-12-13, is months past the shipped history's last draw, so a
    // proposal a week after that draw is not refused as a future date. The "date after today" row
    // uses 2026-12-15, two days past this default.
    explicit Window(app::HistoryEditor& editor, year_month_day today = 2026y / December / 13d)
        : clock(today), window(editor, clock)
    {
    }

    template <typename T> T* find(const QString& name) const
    {
        // Widgets are looked up by object name, so the tests depend on those names and not on
        // layout positions.
        auto* widget = window.findChild<T*>(name);
        // A renamed or missing widget aborts the run here with its name, rather than failing later
        // on a null pointer.
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }
    QString drawNumber() const { return find<QLabel>(QStringLiteral("drawNumberLabel"))->text(); }
    QDate date() const { return find<QDateEdit>(QStringLiteral("drawDateEdit"))->date(); }
    void setDate(QDate date) { find<QDateEdit>(QStringLiteral("drawDateEdit"))->setDate(date); }
    QString status() const { return find<QLabel>(QStringLiteral("statusLabel"))->text(); }

    // Types into the six fields, each field reached with Tab from the one before. Text beyond
    // ASCII arrives as the input method commits it.
    void type(const QStringList& numbers)
    {
        // Typing always starts from the first main number field, wherever the focus was before.
        window.numberField(1)->setFocus();
        for (int i = 0; i < numbers.size(); ++i) {
            // A single character at or above 0x80 sends the whole entry as one input method
            // commit. For example, "１" and "３１" go as commits, while "29" goes as key clicks.
            bool ascii = true;
            for (QChar c : numbers[i])
                ascii = ascii && c.unicode() < 0x80;
            if (ascii) {
                QTest::keyClicks(QApplication::focusWidget(), numbers[i]);
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(numbers[i]);
                QApplication::sendEvent(QApplication::focusWidget(), &commit);
            }
            // Tab is pressed only between entries, so the focus stays in the last field typed and
            // pressEnter acts from there. With more than six entries, Tab carries on into the
            // winners and prize fields in their Tab order.
            if (i + 1 < numbers.size())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }
    void pressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
    // Reads back the six fields that type() fills first, so a test can check that typed text was
    // kept or cleared.
    QStringList fields() const
    {
        QStringList texts;
        for (int f = 1; f <= 6; ++f)
            texts << window.numberField(f)->text();
        return texts;
    }
    void show()
    {
        window.show();
        // Keys are sent to QApplication::focusWidget(), so the window must be active before typing
        // starts.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    testsupport::FakeClock clock;
    AddDrawWindow window;
};

} // namespace

class TestAddDrawWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ui::installJapaneseLook(*qApp); }
    void init() { ui::MessageBoxes::reset(); }
    void cleanup() { testsupport::verifyNothingLeftOver(); }

    void proposesTheNextDraw();
    void typedDrawsLandAsOneRecordEach();
    void faultsNameTheField_data();
    void faultsNameTheField();
    void failedSaveKeepsWhatWasTyped();
    void prizesGoWithTheDraw();
    void offDay_data();
    void offDay();
    void keyboardOnly();
    void removeLatest_data();
    void removeLatest();
    void emptyHistory();
    void refreshFollowsTheOwner();
    void retryAfterAConflictKeepsTheNumber();
    void refusalComesBeforeAnyQuestion_data();
    void refusalComesBeforeAnyQuestion();
    void layoutFitsItsTexts();
    void hiddenWidgetsTakeNoFocus();
};

void TestAddDrawWindow::proposesTheNextDraw()
{
    testsupport::FakeHistoryEditor editor(shippedLength());
    Window w(editor);
    w.show();
    QCOMPARE(w.window.windowTitle(), QStringLiteral("抽せん結果の入力"));
    // With 1400 draws on file the proposal is 1400 + 1, that is draw 1401.
    QCOMPARE(w.drawNumber(), QStringLiteral("第1401回"));
    // The proposed date is seven days after the latest draw: 2026-08-18 + 7 = 2026-08-25.
    QCOMPARE(w.date(), QDate(2026, 8, 25));
    QVERIFY(w.find<QDateEdit>(QStringLiteral("drawDateEdit"))->calendarPopup());
    QCOMPARE(QApplication::focusWidget(), w.window.numberField(1));
    QVERIFY2(w.find<QLabel>(QStringLiteral("latestDrawLabel"))
                 ->text()
                 .contains(QStringLiteral("第1400回")),
             qPrintable(w.find<QLabel>(QStringLiteral("latestDrawLabel"))->text()));
    w.window.close();
}

// Through the real file: each OK adds exactly one line, the draw in the established layout.
void TestAddDrawWindow::typedDrawsLandAsOneRecordEach()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MVMLDB.MVD"));
    const QByteArray before = testsupport::historyText(shippedLength());
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    testsupport::FileHistoryEditor editor(path);
    Window w(editor);
    w.show();

    w.type({"29", "3", "22", "8", "15", "11"}); // in draw order, not ascending
    w.pressEnter();
    // The record sorts the main numbers and stores the bonus negated. Typed 29,3,22,8,15 become
    // 3,8,15,22,29, and bonus 11 becomes -11. The line ends in CRLF.
    const QByteArray first = "1401,\"380825\",3,8,15,22,29,-11\r\n";
    QCOMPARE(readAll(path), before + first);
    // The backup holds the file exactly as it was before this write.
    QCOMPARE(readAll(path + QStringLiteral(".bak")), before);
    QCOMPARE(editor.writes, 1);
    QVERIFY(w.window.isVisible());
    QCOMPARE(w.status(), QStringLiteral("第1401回の抽せん結果を追加しました。"));
    QCOMPARE(testsupport::announced(w.window), w.status());
    // After a save the proposal moves on by one draw and one week (draw 1402, 2026-09-01). The
    // fields are emptied and focus returns to field 1, so the next draw can be typed at once.
    QCOMPARE(w.drawNumber(), QStringLiteral("第1402回"));
    QCOMPARE(w.date(), QDate(2026, 9, 1));
    QCOMPARE(w.fields(), QStringList(6, QString()));
    QCOMPARE(QApplication::focusWidget(), w.window.numberField(1));

    // Full-width digits, as typed with the input method on, and keypad Enter.
    w.type({QStringLiteral("１"), QStringLiteral("３１"), "2", "30", "16", "7"});
    // Keypad Enter carries Qt::KeypadModifier and must act the same as Return.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    // The full-width "１" and "３１" are stored as 1 and 31. Sorted, the main numbers give
    // 1,2,16,30,31, and bonus 7 becomes -7.
    QCOMPARE(readAll(path), before + first + "1402,\"380901\",1,2,16,30,31,-7\r\n");
    QCOMPARE(editor.writes, 2);
    QCOMPARE(w.drawNumber(), QStringLiteral("第1403回"));
    w.window.close();
}

// The prizes as a result sheet prints them, typed with the input method on; a slip in them keeps
// the draw from being added, so no draw is ever saved without the prizes typed with it.
void TestAddDrawWindow::prizesGoWithTheDraw()
{
    testsupport::FakeHistoryEditor editor(shippedLength());
    Window w(editor);
    w.show();
    // After the six numbers, Tab continues through winnersEdit1, prizeEdit1, winnersEdit2,
    // prizeEdit2, winnersEdit3 and prizeEdit3. Tier 1 gets 該当なし with an amount, tier 2 is left
    // empty, and tier 3 gets 1,093 winners at 12,300.
    w.type({"29", "3", "22", "8", "15", "11", QStringLiteral("該当なし"),
            QStringLiteral("１０，０００，０００"), "", "", QStringLiteral("１，０９３口"),
            QStringLiteral("１２，３００円")});
    // Dismisses the single warning. Neither the draw nor the prizes may be written while it
    // stands.
    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    w.pressEnter();
    const QList<ui::MessageRequest> shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.front().text.contains(QStringLiteral("1等は該当なし")),
             qPrintable(shown.front().text));
    // The fault is a tier 1 amount typed beside 該当なし, so the focus goes to that amount.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("prizeEdit1"));
    QCOMPARE(editor.writes, 0);
    QCOMPARE(editor.prizeWrites, 0);

    w.find<QLineEdit>(QStringLiteral("prizeEdit1"))->clear();
    // With the amount cleared, the same Enter saves the draw and its prizes together, one write
    // each.
    w.pressEnter();
    QCOMPARE(editor.writes, 1);
    QCOMPARE(editor.prizeWrites, 1);
    const history::DrawPrizes* saved = editor.prizeTable.find(1401);
    QVERIFY(saved);
    // 該当なし is stored as zero winners, not as an empty value.
    QCOMPARE(saved->tiers[0].winners, std::optional<std::int64_t>(0));
    // Tier 2 was left empty, so it holds no value at all.
    QVERIFY(!saved->tiers[1].winners);
    // Full-width digits with full-width commas and the units 口 and 円 are read as plain integers.
    QCOMPARE(saved->tiers[2].winners, std::optional<std::int64_t>(1093));
    QCOMPARE(saved->tiers[2].prize, std::optional<std::int64_t>(12'300));
    QCOMPARE(w.status(), QStringLiteral("第1401回の抽せん結果と賞金を追加しました。"));
    // Prize fields are emptied after a save, as the number fields are.
    QVERIFY(w.find<QLineEdit>(QStringLiteral("winnersEdit3"))->text().isEmpty());
    w.window.close();
}

void TestAddDrawWindow::faultsNameTheField_data()
{
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("field"); // object name of the field that gets the focus
    // Text that the warning must contain, naming the faulty field and, where there is one, the
    // value typed.
    QTest::addColumn<QString>("mentions");

    const QDate next(2026, 8, 25);
    QTest::newRow("main number 3 empty")
        << QStringList{"3", "8", "", "22", "29", "11"} << next << "mainNumberEdit3"
        << "本数字3";
    QTest::newRow("main number 5 out of range")
        << QStringList{"3", "8", "15", "22", "40", "11"} << next << "mainNumberEdit5"
        << "本数字5「40」";
    // Of two equal main numbers, the later field is the one blamed, so focus goes to
    // mainNumberEdit2.
    QTest::newRow("main number 2 repeats main number 1")
        << QStringList{"3", "3", "15", "22", "29", "11"} << next << "mainNumberEdit2"
        << "本数字2の 3 は本数字1と同じ";
    QTest::newRow("bonus not a number")
        << QStringList{"3", "8", "15", "22", "29", "x"} << next << "bonusEdit"
        << "ボーナス数字「x」";
    // 22 is the fourth entry typed, so the message names main number 4.
    QTest::newRow("bonus among the main numbers")
        << QStringList{"3", "8", "15", "22", "29", "22"} << next << "bonusEdit"
        << "ボーナス数字の 22 は本数字4と同じ";
    // A date equal to the latest draw's date is refused, not only dates before it.
    QTest::newRow("date of the latest draw")
        << QStringList{"3", "8", "15", "22", "29", "11"} << QDate(2026, 8, 18) << "drawDateEdit"
        << "抽せん日";
    QTest::newRow("date after today")
        << QStringList{"3", "8", "15", "22", "29", "11"} << QDate(2026, 12, 15) << "drawDateEdit"
        << "今日";
}

void TestAddDrawWindow::faultsNameTheField()
{
    QFETCH(QStringList, numbers);
    QFETCH(QDate, date);
    QFETCH(QString, field);
    QFETCH(QString, mentions);

    testsupport::FakeHistoryEditor editor(shippedLength());
    Window w(editor);
    w.show();
    // The date is set before typing, because type() moves the focus to field 1 anyway.
    w.setDate(date);
    w.type(numbers);
    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    w.pressEnter();

    const auto shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.contains(mentions), qPrintable(shown[0].text));
    QCOMPARE(shown[0].icon, ui::MessageIcon::Warning);
    // A refused draw writes nothing and leaves the history at its 1400 draws.
    QCOMPARE(editor.writes, 0);
    QCOMPARE(editor.draws.drawCount(), 1400);
    QCOMPARE(QApplication::focusWidget()->objectName(), field);
    // The fields keep exactly what was typed, including the faulty entry, so only that one needs
    // correcting.
    QCOMPARE(w.fields(), numbers);
    QCOMPARE(w.drawNumber(), QStringLiteral("第1401回"));
    w.window.close();
}

void TestAddDrawWindow::failedSaveKeepsWhatWasTyped()
{
    testsupport::FakeHistoryEditor editor(shippedLength());
    // The editor's own failure text is what the user sees, word for word.
    editor.failWith = QStringLiteral(
        "過去分析用データ「/x/MVMLDB.MVD」を保存できません。ディスクの空きが足りません");
    Window w(editor);
    w.show();
    const QStringList numbers{"3", "8", "15", "22", "29", "11"};
    w.type(numbers);
    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    w.pressEnter();

    const auto shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, *editor.failWith);
    // The write was attempted and counted even though it failed. The history still has 1400 draws,
    // and the proposal does not advance.
    QCOMPARE(editor.writes, 1);
    QCOMPARE(editor.draws.drawCount(), 1400);
    QCOMPARE(w.fields(), numbers);
    QCOMPARE(w.drawNumber(), QStringLiteral("第1401回"));
    // No success message is left in the status line after a failed save.
    QVERIFY(w.status().isEmpty());
    w.window.close();
}

void TestAddDrawWindow::offDay_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("declined") << QMessageBox::No;
    QTest::newRow("accepted") << QMessageBox::Yes;
}

// Through the real file: a draw dated on a Wednesday is named with its weekday before anything
// is written; declining leaves the file byte for byte and what was typed in place.
void TestAddDrawWindow::offDay()
{
    QFETCH(QMessageBox::StandardButton, answer);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MVMLDB.MVD"));
    const QByteArray before = testsupport::historyText(shippedLength());
    testsupport::writeAll(path, before);
    testsupport::FileHistoryEditor editor(path);
    Window w(editor);
    w.show();
    // 2026-08-26 is the Wednesday after the proposed Tuesday, so it triggers the weekday question.
    w.setDate(QDate(2026, 8, 26));
    const QStringList numbers{"3", "8", "15", "22", "29", "11"};
    w.type(numbers);
    ui::MessageBoxes::queueAnswer(answer);
    w.pressEnter();

    const auto shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text,
             QStringLiteral("第1401回の抽せん日（2026/08/26）は水曜日です。ミニロトの"
                            "抽せんは火曜日です。このまま追加しますか？"));
    // The question offers No and Yes, and the order is checked as given.
    QCOMPARE(shown[0].buttons, ui::MessageButtons::NoYes);
    if (answer == QMessageBox::Yes) {
        // Accepted, the record carries the Wednesday date, and the proposal moves on to draw 1402.
        QCOMPARE(readAll(path), before + "1401,\"380826\",3,8,15,22,29,-11\r\n");
        QCOMPARE(w.drawNumber(), QStringLiteral("第1402回"));
    } else {
        QCOMPARE(readAll(path), before);
        // Declined, not even a backup is made, and the focus goes to the date that caused the
        // question.
        QVERIFY(!QFile::exists(path + QStringLiteral(".bak")));
        QCOMPARE(editor.writes, 0);
        QCOMPARE(w.fields(), numbers);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("drawDateEdit"));
    }
    w.window.close();
}

void TestAddDrawWindow::keyboardOnly()
{
    testsupport::FakeHistoryEditor editor(shippedLength());
    Window w(editor);
    w.show();
    // Tab walks the fields in reading order; inside the date it first steps through year, month
    // and day, as Qt's date fields do, so each focus counts once.
    QStringList order{QApplication::focusWidget()->objectName()};
    // Forty presses bound the walk, so a focus chain that never returns to its start ends the loop
    // and fails the comparison below instead of hanging.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString name = QApplication::focusWidget()->objectName();
        // Returning to the first widget means the whole cycle has been seen.
        if (name == order.first())
            break;
        if (name != order.last())
            order << name;
    }
    // The date edit comes last only because the walk starts at main number 1 and wraps round after
    // the buttons.
    QCOMPARE(order,
             (QStringList{"mainNumberEdit1", "mainNumberEdit2", "mainNumberEdit3",
                          "mainNumberEdit4", "mainNumberEdit5", "bonusEdit", "winnersEdit1",
                          "prizeEdit1", "winnersEdit2", "prizeEdit2", "winnersEdit3", "prizeEdit3",
                          "winnersEdit4", "prizeEdit4", "salesEdit", "addButton", "closeButton",
                          "removeLatestButton", "drawDateEdit"}));

    // Enter in the date goes to OK as well: here it finds the numbers missing.
    w.find<QDateEdit>(QStringLiteral("drawDateEdit"))->setFocus();
    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    w.pressEnter();
    QCOMPARE(ui::MessageBoxes::takeShown().size(), 1);
    // The warning about missing numbers sends the focus to the first empty number field, here
    // field 1.
    QCOMPARE(QApplication::focusWidget(), w.window.numberField(1));

    // Escape closes the window, and nothing has been written.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!w.window.isVisible());
    QCOMPARE(editor.writes, 0);
}

void TestAddDrawWindow::removeLatest_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("drawsLeft");
    // Yes removes draw 1400 and leaves 1399. No leaves all 1400.
    QTest::newRow("yes") << QMessageBox::Yes << 1399;
    QTest::newRow("no") << QMessageBox::No << 1400;
}

void TestAddDrawWindow::removeLatest()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, drawsLeft);

    testsupport::FakeHistoryEditor editor(shippedLength());
    // The latest record is captured before the window opens, to prove that declining leaves it
    // untouched.
    const history::DrawRecord latest = editor.draws.latest();
    Window w(editor);
    w.show();
    w.type({"1", "2"}); // typed numbers survive the removal either way
    ui::MessageBoxes::queueAnswer(answer);
    w.find<QPushButton>(QStringLiteral("removeLatestButton"))->click();

    const auto shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].buttons, ui::MessageButtons::NoYes);
    // The question names the draw to be removed together with its date.
    QVERIFY2(shown[0].text.contains(QStringLiteral("第1400回（2026/08/18）")),
             qPrintable(shown[0].text));
    QCOMPARE(editor.draws.drawCount(), drawsLeft);
    QCOMPARE(editor.writes, answer == QMessageBox::Yes ? 1 : 0);
    // The proposal is always drawsLeft + 1: draw 1400 after removal, draw 1401 when declined.
    QCOMPARE(w.drawNumber(), QStringLiteral("第%1回").arg(drawsLeft + 1));
    // After removal the proposal takes the removed draw's place and date, 2026-08-18, one week
    // after the new latest draw.
    QCOMPARE(w.date(), answer == QMessageBox::Yes ? QDate(2026, 8, 18) : QDate(2026, 8, 25));
    if (answer == QMessageBox::Yes) {
        QCOMPARE(w.status(), QStringLiteral("第1400回の抽せん結果を削除しました。"));
        const history::DrawHistory before = shippedLength();
        // Every remaining draw is compared with a freshly built copy of the history, so the
        // removal touched only the last draw.
        for (int d = 1; d <= drawsLeft; ++d)
            QVERIFY(editor.draws.draw(d) == before.draw(d));
    } else {
        QVERIFY(editor.draws.latest() == latest);
    }
    // Only two fields were typed, and both survive the removal either way.
    QCOMPARE(w.fields().mid(0, 2), (QStringList{"1", "2"}));
    w.window.close();
}

void TestAddDrawWindow::emptyHistory()
{
    testsupport::FakeHistoryEditor editor;
    Window w(editor, 2026y / December / 13d);
    w.show();
    // With no draws at all, the proposal is draw 1 dated today.
    QCOMPARE(w.drawNumber(), QStringLiteral("第1回"));
    QCOMPARE(w.date(), QDate(2026, 12, 13));
    // Nothing can be taken back while the history is empty.
    QVERIFY(!w.find<QPushButton>(QStringLiteral("removeLatestButton"))->isEnabled());
    w.type({"3", "8", "15", "22", "29", "11"});
    ui::MessageBoxes::queueAnswer(QMessageBox::Yes); // today is a Sunday
    w.pressEnter();
    // The one box shown is the weekday question, answered Yes.
    QCOMPARE(ui::MessageBoxes::takeShown().size(), 1);
    QCOMPARE(editor.draws.drawCount(), 1);
    // The first record uses the same layout: draw 1, today's date string, sorted main numbers and
    // the negated bonus.
    QVERIFY(editor.draws.latest() == (history::DrawRecord{1, "381213", {3, 8, 15, 22, 29}, -11}));
    // Once a draw exists, removal becomes available.
    QVERIFY(w.find<QPushButton>(QStringLiteral("removeLatestButton"))->isEnabled());
    w.window.close();
}

// Another window changed the history: the proposal follows, the typed numbers stay.
void TestAddDrawWindow::refreshFollowsTheOwner()
{
    testsupport::FakeHistoryEditor editor(shippedLength());
    Window w(editor);
    w.show();
    w.type({"5"});
    // The history is changed behind the window's back, and nothing changes on screen until
    // refresh() is called.
    editor.draws.append(history::DrawRecord{1401, "380825", {3, 8, 15, 22, 29}, -11});
    w.window.refresh();
    QCOMPARE(w.drawNumber(), QStringLiteral("第1402回"));
    QCOMPARE(w.date(), QDate(2026, 9, 1));
    // Refreshing moves the proposal on but leaves field 1 as typed.
    QCOMPARE(w.window.numberField(1)->text(), QStringLiteral("5"));
    w.window.close();
}

// Two copies of the program on one folder: A takes draw 10 back while B's window proposes draw
// 11. B's 追加 is refused and B reads the file again; its window follows, and the numbers typed
// for draw 11 are not filed as draw 10 without a question.
void TestAddDrawWindow::retryAfterAConflictKeepsTheNumber()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MVMLDB.MVD"));
    const history::DrawHistory ten = testsupport::weeklyHistory(10, 2026y / August / 18d);
    testsupport::writeAll(path, testsupport::historyText(ten));
    // Both models read the same file. An empty string from loadHistoryFile means the load
    // succeeded.
    app::AppModel first;
    app::AppModel second;
    QVERIFY(first.loadHistoryFile(path).isEmpty());
    QVERIFY(second.loadHistoryFile(path).isEmpty());
    Window w(second);
    // Wires the refresh as the window's owner would, so a reread of the file updates the proposal.
    QObject::connect(&second, &app::AppModel::historyChanged, &w.window, &AddDrawWindow::refresh);
    w.show();
    QCOMPARE(w.drawNumber(), QStringLiteral("第11回"));
    const QStringList numbers{"3", "8", "15", "22", "29", "11"};
    w.type(numbers);

    history::DrawHistory nine = ten;
    nine.removeLatest();
    // A std::nullopt result means the first model's removal of draw 10 was written to the file.
    QCOMPARE(first.replaceHistory(nine), std::nullopt);
    // This snapshot lets the declined retry prove that the file is unchanged byte for byte.
    const QByteArray afterRemoval = readAll(path);

    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    // The second model still believes draw 10 exists, so its addition is refused and it rereads
    // the file.
    w.pressEnter();
    auto shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.contains(QStringLiteral("何も書き込んでいません")),
             qPrintable(shown[0].text));
    // After the reread the window proposes draw 10 and shows draw 9 as the latest.
    QCOMPARE(w.drawNumber(), QStringLiteral("第10回"));
    QVERIFY2(w.find<QLabel>(QStringLiteral("latestDrawLabel"))
                 ->text()
                 .startsWith(QStringLiteral("最新：第9回")),
             qPrintable(w.find<QLabel>(QStringLiteral("latestDrawLabel"))->text()));
    QCOMPARE(w.fields(), numbers);

    // The retry asks, proposing いいえ; declining writes nothing.
    ui::MessageBoxes::queueAnswer(QMessageBox::No);
    // The numbers were typed for draw 11, so filing them as draw 10 needs a question first.
    w.pressEnter();
    shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.contains(QStringLiteral("第11回")) &&
                 shown[0].text.contains(QStringLiteral("第10回として追加しますか")),
             qPrintable(shown[0].text));
    QCOMPARE(shown[0].buttons, ui::MessageButtons::NoYes);
    QCOMPARE(readAll(path), afterRemoval);
    QCOMPARE(w.fields(), numbers);

    // Said yes to, the draw goes in as the number shown, and the next one asks nothing more.
    ui::MessageBoxes::queueAnswer(QMessageBox::Yes);
    // Accepted, the draw is added as draw 10, and the proposal returns to draw 11.
    w.pressEnter();
    QCOMPARE(ui::MessageBoxes::takeShown().size(), 1);
    QCOMPARE(second.history().drawCount(), 10);
    QCOMPARE(w.drawNumber(), QStringLiteral("第11回"));
    w.type(numbers);
    ui::MessageBoxes::queueAnswer(QMessageBox::Ok); // should a box come, the test goes on
    w.pressEnter();
    // A draw typed after the reread, under the number now shown, raises no question.
    QCOMPARE(ui::MessageBoxes::takeShown().size(), 0);
    QCOMPARE(second.history().drawCount(), 11);
    w.window.close();
}

void TestAddDrawWindow::refusalComesBeforeAnyQuestion_data()
{
    QTest::addColumn<bool>("removing"); // else adding
    QTest::newRow("adding on a Sunday") << false;
    QTest::newRow("taking the latest back") << true;
}

// A history that cannot be changed (one that failed to load, a folder that may not be written)
// is said at once: no question about the date or the draw comes first.
void TestAddDrawWindow::refusalComesBeforeAnyQuestion()
{
    QFETCH(bool, removing);
    // Both cases would normally ask something first. An empty history with today a Sunday raises
    // the weekday question, and a full one raises the removal question.
    testsupport::FakeHistoryEditor editor(removing ? shippedLength() : history::DrawHistory{});
    editor.refusal = QStringLiteral("フォルダ「/x」を使えません（Read-only file system）。");
    Window w(editor, 2026y / December / 13d);
    w.show();
    w.type({"3", "8", "15", "22", "29", "11"});
    // Two Yes answers are queued, so any question asked before the refusal would be answered and
    // let the flow go on. The single-box check below then catches it.
    ui::MessageBoxes::queueAnswer(QMessageBox::Yes);
    ui::MessageBoxes::queueAnswer(QMessageBox::Yes);
    if (removing)
        w.find<QPushButton>(QStringLiteral("removeLatestButton"))->click();
    else
        w.pressEnter();
    const auto shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, *editor.refusal);
    QCOMPARE(editor.writes, 0);
    w.window.close();
}

void TestAddDrawWindow::layoutFitsItsTexts()
{
    testsupport::FakeHistoryEditor editor(shippedLength());
    Window w(editor);
    w.show();
    for (auto* label : w.window.findChildren<QLabel*>()) {
        // Wrapping labels are measured at their current width. Other labels must fit their size
        // hint in both height and width.
        const int needed =
            label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        QVERIFY2(needed <= label->height(), qPrintable(label->objectName()));
        QVERIFY2(label->wordWrap() || label->sizeHint().width() <= label->width(),
                 qPrintable(label->objectName()));
    }
    // Each button must be at least as wide as its size hint needs.
    for (auto* button : w.window.findChildren<QPushButton*>())
        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->objectName()));
    // Growing the window widens the number fields rather than leaving them as they were.
    const int before = w.window.numberField(1)->width();
    w.window.resize(w.window.width() + 200, w.window.height());
    // The layout settles after the resize events are handled, so the check is retried until it
    // holds or times out.
    QTRY_VERIFY(w.window.numberField(1)->width() > before);
    w.window.close();
}

namespace {

// Counts focus events that reach a widget nobody can see: a screen reader follows them, and
// would announce a calendar that is not there.
class HiddenFocusCounter : public QObject
{
public:
    // Class name and object name of each hidden widget that received or lost focus.
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only focus changes count, and only on widgets that are not visible at that moment.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && !widget->isVisible())
                seen << QString::fromLatin1(widget->metaObject()->className()) + u' ' +
                            widget->objectName();
        }
        // The filter only observes: every event continues to its target unchanged.
        return false;
    }
};

} // namespace

void TestAddDrawWindow::hiddenWidgetsTakeNoFocus()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MVMLDB.MVD"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(testsupport::historyText(shippedLength()));
    }
    testsupport::FileHistoryEditor editor(path);
    Window w(editor);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // The calendar, once opened and closed, is the hidden widget that could take the focus.
    auto* dateEdit = w.find<QDateEdit>(QStringLiteral("drawDateEdit"));
    // The click lands near the right edge of the date edit, where the calendar popup button sits.
    QTest::mouseClick(dateEdit, Qt::LeftButton, {},
                      QPoint(dateEdit->width() - 4, dateEdit->height() / 2));
    QTRY_VERIFY(dateEdit->calendarWidget()->isVisible());
    QTest::keyClick(dateEdit->calendarWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!dateEdit->calendarWidget()->isVisible());
    HiddenFocusCounter counter;
    // The filter is installed after the calendar has closed, so it counts focus moves during
    // typing, the click on add and the Shift+Tab that follows.
    qApp->installEventFilter(&counter);
    w.type({"29", "3", "22", "8", "15", "11"});
    QTest::mouseClick(w.find<QPushButton>(QStringLiteral("addButton")), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    qApp->removeEventFilter(&counter);
    QCOMPARE(w.status(), QStringLiteral("第1401回の抽せん結果を追加しました。"));
    // A draw was saved and focus moved several times, yet no hidden widget took or lost the focus.
    QCOMPARE(counter.seen, QStringList());
    w.window.close();
}

QTEST_MAIN(TestAddDrawWindow)
#include "tst_add_draw_window.moc"
