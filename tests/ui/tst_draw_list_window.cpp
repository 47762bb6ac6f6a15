// 抽せん結果一覧: every draw listed and sorted, the search, a correction landing in the file with
// its backup or refused leaving the file as it was, undoing the last change, and the keyboard.

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "app/app_model.h"
#include "fakes.h"
#include "formats/history_file.h"
#include "history_fixtures.h"
#include "modal.h"
#include "test_files.h"
#include "ui/draw_list/correct_draw_dialog.h"
#include "ui/draw_list/draw_list_window.h"
#include "ui/look/japanese_setup.h"
#include "ui/widgets/message_box.h"

using namespace std::chrono;
using testsupport::readAll;
using Answers = QList<QMessageBox::StandardButton>;

namespace {

// Five weekly draws, the latest on Tuesday 2026-08-18. 5 and 12 are main numbers of draws 1, 2
// and 4; draw 3 has 5 as its bonus and draw 5 has 12.
history::DrawHistory fiveDraws()
{
    history::DrawHistory draws;
    // The bonus field holds the bonus negated: draw 5 stores -12, and the table shows 12 in the
    // ボーナス column, as checked in listsEveryDrawNewestFirst.
    draws.append({1, "380721", {1, 5, 12, 20, 27}, -3});
    draws.append({2, "380728", {2, 5, 9, 12, 31}, -7});
    draws.append({3, "380804", {3, 6, 12, 18, 25}, -5});
    draws.append({4, "380811", {5, 12, 19, 27, 30}, -1});
    draws.append({5, "380818", {4, 8, 15, 16, 23}, -12});
    return draws;
}

// Returns a copy of `draws` with only draw `number`'s bonus changed. It takes the history by
// value, so the caller's history stays as it was. For example, withBonus(fiveDraws(), 3, 9) turns
// draw 3's stored -5 into -9, giving the history the correction and undo tests expect.
history::DrawHistory withBonus(history::DrawHistory draws, int number, int bonus)
{
    history::DrawRecord record = draws.draw(number);
    // Stored negated, as in the fixture records.
    record.bonus = static_cast<std::int16_t>(-bonus);
    draws.replace(number, record);
    return draws;
}

// Each test gets its own temporary folder holding one history file, a model loaded from that file,
// and a window built over the model and a fake clock.
struct Fixture
{
    // By default the file is the text of fiveDraws(); damagedHistoryIsReadOnly passes altered
    // bytes instead. `original` keeps those bytes so tests can check that nothing was written. The
    // clock reads 2026-12-13, which is why a draw dated 2026-12-15 counts as after today.
    explicit Fixture(const QByteArray& file = testsupport::historyText(fiveDraws()))
        : path(dir.filePath(QStringLiteral("MVMLDB.MVD"))), original(file),
          clock(2026y / December / 13d)
    {
        // The file must exist before the model loads it.
        testsupport::writeAll(path, file);
        model.loadHistoryFile(path);
        // The window is built after the load, so it opens on the history already in the model.
        window = std::make_unique<ui::DrawListWindow>(model, clock);
    }

    // qFatal ends the whole run, so this never returns null and callers can use the widget
    // directly.
    template <typename T> T* find(const QString& name) const
    {
        auto* widget = window->findChild<T*>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }
    QTableView* table() const { return find<QTableView>(QStringLiteral("drawTable")); }
    QString label(const char* name) const { return find<QLabel>(QLatin1String(name))->text(); }
    // Tests check this path for presence or absence to learn whether a write made a backup.
    QString backup() const { return formats::historyBackupPath(path); }

    // The draw numbers the table shows, top to bottom.
    QList<int> shownDraws() const
    {
        QList<int> numbers;
        // This is the model the view displays, so the order and the rows reflect the current sort
        // and search.
        const QAbstractItemModel* rows = table()->model();
        for (int row = 0; row < rows->rowCount(); ++row)
            numbers << rows->index(row, 0).data().toInt();
        return numbers;
    }

    // Opens the form on draw `number`, types `date` and the six numbers, and presses 修正,
    // with `answers` queued for the boxes that follow. A form that refuses is cancelled.
    void correct(int number, QDate date, const QStringList& numbers, const Answers& answers)
    {
        // correctCurrentDraw acts on whatever draw is current, so the draw is selected first.
        window->selectDraw(number);
        // Answers are consumed in order by the boxes shown after 修正. For example,
        // correctionAfterAHandEdit queues Yes for the confirmation and Ok for the report that
        // follows it.
        for (QMessageBox::StandardButton answer : answers)
            ui::MessageBoxes::queueAnswer(answer);
        testsupport::onNextModal([date, numbers](QWidget* modal) {
            auto* form = qobject_cast<ui::CorrectDrawDialog*>(modal);
            if (!form)
                qFatal("the form did not open");
            form->dateEdit()->setDate(date);
            // Fields 1 to 5 take the main numbers and field 6 takes the bonus. Typing
            // {"25","3","18","6","12","9"} yields the main numbers 3 6 12 18 25 with bonus 9.
            for (int field = 1; field <= 6; ++field)
                form->numberField(field)->setText(numbers[field - 1]);
            form->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
            // A form still visible after 修正 has refused its input. Rejecting it closes the form,
            // so correctCurrentDraw returns instead of waiting.
            if (form->isVisible())
                form->reject();
        });
        // Returns only after the form has closed, so the file and the model can be checked right
        // after.
        window->correctCurrentDraw();
    }

    // `dir` is declared before `path` because members initialise in declaration order and `path`
    // is built from `dir`.
    QTemporaryDir dir;
    QString path;
    QByteArray original;
    testsupport::FakeClock clock;
    app::AppModel model;
    // Declared last, so it is destroyed first, while the model and clock it was built with still
    // exist.
    std::unique_ptr<ui::DrawListWindow> window;
};

} // namespace

class TestDrawListWindow : public QObject
{
    Q_OBJECT

private slots:
    // Installed once for the whole run.
    void initTestCase() { ui::installJapaneseLook(*qApp); }
    // Clears queued answers and recorded boxes, so every takeShown() count starts from zero.
    void init() { ui::MessageBoxes::reset(); }
    void cleanup() { testsupport::verifyNothingLeftOver(); }

    void listsEveryDrawNewestFirst();
    void sortsByKeyboard();
    void search_data();
    void search();
    void correctionLandsWithItsBackup();
    void correctionRefused_data();
    void correctionRefused();
    void correctionAfterAHandEdit();
    void prizesAloneAreCorrectedWithoutAQuestion();
    void undo_data();
    void undo();
    void undoWithoutBackup();
    void damagedHistoryIsReadOnly();
    void keyboard();
};

void TestDrawListWindow::listsEveryDrawNewestFirst()
{
    Fixture f;
    f.window->show();
    QCOMPARE(f.window->windowTitle(), QStringLiteral("抽せん結果一覧"));
    // The default order is newest first, so row 0 is draw 5.
    QCOMPARE(f.shownDraws(), (QList<int>{5, 4, 3, 2, 1}));
    const QAbstractItemModel* rows = f.table()->model();
    QStringList headers;
    for (int column = 0; column < rows->columnCount(); ++column)
        headers << rows->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"回", "抽せん日", "本数字1", "本数字2", "本数字3", "本数字4",
                                   "本数字5", "ボーナス"}));
    QStringList newest;
    for (int column = 0; column < rows->columnCount(); ++column)
        newest << rows->index(0, column).data().toString();
    // The date is shown as yyyy/MM/dd and the bonus as a positive number.
    QCOMPARE(newest, (QStringList{"5", "2026/08/18", "4", "8", "15", "16", "23", "12"}));
    QCOMPARE(f.label("countLabel"), QStringLiteral("5回分を表示しています。"));
    // With nothing chosen, the current draw is the top row.
    QCOMPARE(f.window->currentDraw(), std::optional<int>(5));
    f.window->close();
}

// The column and the direction are chosen from the keyboard, and the header follows; a screen
// reader names every row by its draw, wherever sorting puts it.
void TestDrawListWindow::sortsByKeyboard()
{
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    auto* column = f.find<QComboBox>(QStringLiteral("sortColumnChoice"));
    auto* order = f.find<QComboBox>(QStringLiteral("sortOrderChoice"));
    column->setFocus();
    // End jumps to the column list's last entry, ボーナス, which is column 7.
    QTest::keyClick(column, Qt::Key_End); // ボーナス
    QTest::keyClick(order, Qt::Key_Down); // 小さい順
    // The bonuses of draws 1 to 5 are 3, 7, 5, 1 and 12. Ascending gives 1 (draw 4), 3 (draw 1), 5
    // (draw 3), 7 (draw 2) and 12 (draw 5).
    QCOMPARE(f.shownDraws(), (QList<int>{4, 1, 3, 2, 5}));
    QCOMPARE(f.table()->horizontalHeader()->sortIndicatorSection(), 7);
    QCOMPARE(f.table()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    // This is the accessibility view of the table that a screen reader queries.
    QAccessibleTableInterface* read =
        QAccessible::queryAccessibleInterface(f.table())->tableInterface();
    QVERIFY(read);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(read->rowDescription(row), QStringLiteral("第%1回").arg(f.shownDraws()[row]));
    // A row is read once, cell by cell: no cell repeats the whole draw.
    QStringList heard;
    // The loop walks the top row, which is draw 4 after the sort.
    for (int cellColumn = 0; cellColumn < f.table()->model()->columnCount(); ++cellColumn) {
        QAccessibleInterface* cell = read->cellAt(0, cellColumn);
        heard << cell->text(QAccessible::Name);
        QCOMPARE(cell->text(QAccessible::Description), QString());
    }
    QCOMPARE(heard, (QStringList{"4", "2026/08/11", "5", "12", "19", "27", "30", "1"}));

    // Sorting from the header moves both choices back into line, so the sync runs both ways.
    f.table()->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(column->currentText(), QStringLiteral("抽せん日"));
    QCOMPARE(order->currentIndex(), 0);
    QCOMPARE(f.shownDraws(), (QList<int>{5, 4, 3, 2, 1}));
    f.window->close();
}

void TestDrawListWindow::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QString>("count");
    // An empty search shows every draw.
    QTest::newRow("nothing typed") << "" << QList<int>{5, 4, 3, 2, 1} << "5回分を表示";
    QTest::newRow("a draw") << "3回" << QList<int>{3} << "5回分のうち、1回分が見つかりました。";
    // Surrounding spaces and the 第 and 回 marks are accepted around a draw number.
    QTest::newRow("a draw, written out") << " 第 2 回 " << QList<int>{2} << "1回分";
    // A lone value above 31 yields an empty list rather than a refusal. Contrast "32 5" below,
    // which is refused.
    QTest::newRow("a draw beyond the numbers") << "40" << QList<int>{} << "0回分";
    // 12 is a main number of draws 1 to 4. Draw 5 has 12 only as its bonus, so it is left out.
    QTest::newRow("one number") << "12" << QList<int>{4, 3, 2, 1} << "4回分";
    // Every value must be a main number: draws 1, 2 and 4 hold both 5 and 12, while draw 3 has 5
    // only as its bonus.
    QTest::newRow("every number, bonus not counted") << "5 12" << QList<int>{4, 2, 1} << "3回分";
    // The search accepts full-width digits, with full-width commas and 、 as separators. Only draws
    // 1 and 4 hold 5, 12 and 27 as main numbers.
    QTest::newRow("full-width, commas") << "５，１２、２７" << QList<int>{4, 1} << "2回分";
    // A token that is not a number is named in the message, and every draw stays shown.
    QTest::newRow("not a number") << "5 x" << QList<int>{5, 4, 3, 2, 1}
                                  << "「x」は数字ではありません。すべての回を表示";
    // Among several values, one above 31 is refused rather than read as a draw.
    QTest::newRow("beyond 31 among numbers")
        << "32 5" << QList<int>{5, 4, 3, 2, 1} << "32は1〜31の外です";
    QTest::newRow("a date") << "2026/08/04" << QList<int>{3} << "1回分が見つかりました";
    QTest::newRow("a date with dashes, no leading zeros")
        << "2026-8-11" << QList<int>{4} << "1回分";
    // 令和8年 is 2026, so this finds draw 5.
    QTest::newRow("a date in the era") << "令和8年8月18日" << QList<int>{5} << "1回分";
    QTest::newRow("a date in full-width digits")
        << "２０２６／０８／０４" << QList<int>{3} << "1回分";
    // A real date with no draw on it finds nothing, without a message.
    QTest::newRow("a day without a draw") << "2026/08/05" << QList<int>{} << "0回分";
    // An impossible date is reported, and every draw stays shown.
    QTest::newRow("a day that does not exist")
        << "2026/02/30" << QList<int>{5, 4, 3, 2, 1}
        << "「2026/02/30」は実在しない日付です。すべての回を表示";
}

void TestDrawListWindow::search()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, shown);
    QFETCH(QString, count);
    Fixture f;
    f.window->show();
    // Setting the text filters at once; the test waits for nothing before checking.
    f.find<QLineEdit>(QStringLiteral("searchEdit"))->setText(typed);
    QCOMPARE(f.shownDraws(), shown);
    QVERIFY2(f.label("countLabel").contains(count), qPrintable(f.label("countLabel")));
    // 修正 is enabled only while at least one draw is shown.
    QCOMPARE(f.find<QPushButton>(QStringLiteral("correctButton"))->isEnabled(), !shown.isEmpty());
    // The current draw follows the filter to the first row shown, or to none when nothing is
    // shown.
    QCOMPARE(f.window->currentDraw(),
             shown.isEmpty() ? std::nullopt : std::optional<int>(shown.first()));
    f.window->close();
}

// The corrected draw replaces its record in one step: the file holds the new history and the
// backup the file as it was; the table and the model follow.
void TestDrawListWindow::correctionLandsWithItsBackup()
{
    Fixture f;
    f.window->show();
    // The main numbers are typed out of order but form the same set as before, so only the bonus
    // changes, from 5 to 9.
    f.correct(3, QDate(2026, 8, 4), {"25", "3", "18", "6", "12", "9"}, {QMessageBox::Yes});

    const QList<ui::MessageRequest> shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].buttons, ui::MessageButtons::NoYes);
    QVERIFY2(shown[0].text.contains(
                 QStringLiteral("修正前：第3回（2026/08/04）本数字 3 6 12 18 25・ボーナス数字 5")),
             qPrintable(shown[0].text));
    QVERIFY2(shown[0].text.contains(QStringLiteral("修正後：第3回（2026/08/04）本数字 3 6 12 "
                                                   "18 25・ボーナス数字 9")),
             qPrintable(shown[0].text));
    // 2026/08/04 is a Tuesday, so no weekday warning is added.
    QVERIFY(!shown[0].text.contains(QStringLiteral("火曜日ではありません")));

    // The history expected in the file after the correction.
    const history::DrawHistory expected = withBonus(fiveDraws(), 3, 9);
    QCOMPARE(readAll(f.path), testsupport::historyText(expected));
    // The backup holds the bytes as they were before the write.
    QCOMPARE(readAll(f.backup()), f.original);
    QCOMPARE(f.model.history().draw(3), expected.draw(3));
    QCOMPARE(f.window->currentDraw(), std::optional<int>(3));
    // The selection stays on draw 3 and its ボーナス cell shows the new value.
    QCOMPARE(f.table()->currentIndex().siblingAtColumn(7).data().toString(), QStringLiteral("9"));
    QCOMPARE(f.label("statusLabel"), QStringLiteral("第3回の抽せん結果を修正しました。"));
    f.window->close();
}

// The form shows the draw's prizes as the file has them; changing only those writes the prize
// file, leaves the history and its backup alone, and asks nothing: the numbers stay as they were.
void TestDrawListWindow::prizesAloneAreCorrectedWithoutAQuestion()
{
    Fixture f;
    const QString prizes = f.dir.filePath(QStringLiteral("prizes.csv"));
    const QByteArray header =
        "draw,winners1,prize1,winners2,prize2,winners3,prize3,winners4,prize4,sales\n";
    // Draw 3 has 0 first-prize winners with no amount, 12 second-prize winners at 1234500, and
    // empty fields after that.
    testsupport::writeAll(prizes, header + "3,0,,12,1234500,,,,,\n");
    f.model.loadPrizeFile(prizes);
    f.window->show();
    f.window->selectDraw(3);
    QStringList shown;
    testsupport::onNextModal([&shown](QWidget* modal) {
        auto* form = qobject_cast<ui::CorrectDrawDialog*>(modal);
        if (!form)
            qFatal("the form did not open");
        const ui::PrizeFields& fields = form->prizeFields();
        // Zero winners read as 該当なし, and the amount gains thousands separators.
        shown << fields.winners[0]->text() << fields.winners[1]->text() << fields.prizes[1]->text();
        fields.winners[2]->setText(QStringLiteral("１，０９３"));
        fields.prizes[2]->setText(QStringLiteral("12,300円"));
        form->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        if (form->isVisible())
            form->reject();
    });
    f.window->correctCurrentDraw();

    QCOMPARE(shown, (QStringList{QStringLiteral("該当なし"), QStringLiteral("12"),
                                 QStringLiteral("1,234,500")}));
    // The numbers match the file, so no confirmation is asked.
    QVERIFY(ui::MessageBoxes::takeShown().isEmpty());
    QCOMPARE(readAll(prizes), header + "3,0,,12,1234500,1093,12300,,,\n");
    // Neither the history nor its backup is touched by a prize-only change.
    QCOMPARE(readAll(f.path), f.original);
    QVERIFY(!QFileInfo::exists(f.backup()));
    QCOMPARE(f.label("statusLabel"), QStringLiteral("第3回の賞金を修正しました。"));
    f.window->close();
}

void TestDrawListWindow::correctionRefused_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QString>("said");

    const QStringList good{"3", "6", "12", "18", "25", "9"};
    const Answers ok{QMessageBox::Ok};
    const Answers no{QMessageBox::No};
    // The bonus 12 repeats the third main number.
    QTest::newRow("bonus among the main numbers")
        << 3 << QDate(2026, 8, 4) << QStringList{"3", "6", "12", "18", "25", "12"} << ok
        << "ボーナス数字の 12 は本数字3と同じ";
    // The fifth field holds 32, outside 1 to 31.
    QTest::newRow("a main number beyond 31")
        << 3 << QDate(2026, 8, 4) << QStringList{"3", "6", "12", "18", "32", "9"} << ok
        << "本数字5「32」";
    // A date equal to the next draw's date is refused: it must be strictly earlier.
    QTest::newRow("on the next draw's day")
        << 3 << QDate(2026, 8, 11) << good << ok << "第4回の抽せん日（2026/08/11）より前";
    // Likewise, a date equal to the previous draw's date is refused: it must be strictly later.
    QTest::newRow("on the draw before's day")
        << 3 << QDate(2026, 7, 28) << good << ok << "第2回の抽せん日（2026/07/28）より後";
    // These are draw 5's own numbers, so only the date is at fault: 12-15 lies after the fake
    // clock's 12-13.
    QTest::newRow("after today") << 5 << QDate(2026, 12, 15)
                                 << QStringList{"4", "8", "15", "16", "23", "12"} << ok << "今日";
    QTest::newRow("declined") << 3 << QDate(2026, 8, 4) << good << no << "よろしいですか？";
    // Bonus 5 is draw 3's current one, so only the date changes. The question carries a note that
    // the date is a Wednesday, and the answer declines.
    QTest::newRow("not a Tuesday, declined")
        << 3 << QDate(2026, 8, 5) << QStringList{"3", "6", "12", "18", "25", "5"} << no
        << "※抽せん日 2026/08/05（水）は火曜日ではありません";
}

// Nothing is written: the file stays byte for byte, and no backup appears.
void TestDrawListWindow::correctionRefused()
{
    QFETCH(int, number);
    QFETCH(QDate, date);
    QFETCH(QStringList, numbers);
    QFETCH(Answers, answers);
    QFETCH(QString, said);
    Fixture f;
    f.window->show();
    f.correct(number, date, numbers, answers);

    const QList<ui::MessageRequest> shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.contains(said), qPrintable(shown[0].text));
    // Only declined rows reach a question; the other rows show one error box whose buttons are not
    // checked.
    if (answers == Answers{QMessageBox::No})
        QCOMPARE(shown[0].buttons, ui::MessageButtons::NoYes);
    // The file keeps its bytes, no backup appears, the model keeps the old record and the status
    // stays empty.
    QCOMPARE(readAll(f.path), f.original);
    QVERIFY(!QFileInfo::exists(f.backup()));
    QCOMPARE(f.model.history().draw(number), fiveDraws().draw(number));
    QVERIFY(f.label("statusLabel").isEmpty());
    f.window->close();
}

// The file changed behind the program's back: nothing is written, and the table shows the file
// as it now is.
void TestDrawListWindow::correctionAfterAHandEdit()
{
    Fixture f;
    f.window->show();
    history::DrawHistory edited = fiveDraws();
    edited.append({6, "380825", {7, 10, 13, 21, 29}, -2});
    const QByteArray handEdit = testsupport::historyText(edited);
    // The file now differs from what the model loaded: it holds a sixth draw.
    testsupport::writeAll(f.path, handEdit);

    // Yes passes the confirmation; Ok dismisses the report that follows.
    f.correct(3, QDate(2026, 8, 4), {"3", "6", "12", "18", "25", "9"},
              {QMessageBox::Yes, QMessageBox::Ok});
    const QList<ui::MessageRequest> shown = ui::MessageBoxes::takeShown();
    // Two boxes appear: the confirmation first, then the report.
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[1].text.contains(QStringLiteral("何も書き込んでいません")),
             qPrintable(shown[1].text));
    QCOMPARE(readAll(f.path), handEdit);
    QVERIFY(!QFileInfo::exists(f.backup()));
    // The table is reread from the file and so includes draw 6.
    QCOMPARE(f.shownDraws(), (QList<int>{6, 5, 4, 3, 2, 1}));
    QCOMPARE(f.model.history().draw(3), fiveDraws().draw(3));
    f.window->close();
}

void TestDrawListWindow::undo_data()
{
    QTest::addColumn<history::DrawHistory>("changed");
    QTest::addColumn<QString>("said");
    // Undoing the correction returns draw 3's bonus to 5.
    QTest::newRow("a correction")
        << withBonus(fiveDraws(), 3, 9)
        << "・第3回（2026/08/04）本数字 3 6 12 18 25・ボーナス数字 5 に戻ります";
    history::DrawHistory added = fiveDraws();
    added.append({6, "380825", {7, 10, 13, 21, 29}, -2});
    // Undoing the addition removes draw 6.
    QTest::newRow("an added draw") << added << "・第6回（1回分）がなくなります";
}

// 元に戻す asks, proposing いいえ; declined it writes nothing, accepted it puts the backup back and
// keeps what it replaced as the backup, so a second 元に戻す brings the change back.
void TestDrawListWindow::undo()
{
    QFETCH(history::DrawHistory, changed);
    QFETCH(QString, said);
    Fixture f;
    f.window->show();
    // The change goes through the model; the check expects replaceHistory to return a false value.
    QVERIFY(!f.model.replaceHistory(changed)); // as any window changes the history
    QCOMPARE(f.shownDraws().size(), changed.drawCount());
    // These are the bytes the backup will hold after the first undo that is accepted.
    const QByteArray changedFile = readAll(f.path);

    auto* undo = f.find<QPushButton>(QStringLiteral("undoButton"));
    // Declined first, so nothing is written.
    ui::MessageBoxes::queueAnswer(QMessageBox::No);
    undo->click();
    QList<ui::MessageRequest> shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].buttons, ui::MessageButtons::NoYes);
    QVERIFY2(shown[0].text.contains(said), qPrintable(shown[0].text));
    QCOMPARE(readAll(f.path), changedFile);

    // Accepted, the original file comes back and the table again shows five draws.
    ui::MessageBoxes::queueAnswer(QMessageBox::Yes);
    undo->click();
    QCOMPARE(ui::MessageBoxes::takeShown().size(), 1);
    QCOMPARE(readAll(f.path), f.original);
    // The bytes that were replaced become the backup.
    QCOMPARE(readAll(f.backup()), changedFile);
    QCOMPARE(f.shownDraws(), (QList<int>{5, 4, 3, 2, 1}));
    QCOMPARE(f.model.history().draw(3), fiveDraws().draw(3));
    QVERIFY2(f.label("statusLabel").contains(QStringLiteral("第5回まで")),
             qPrintable(f.label("statusLabel")));

    // Undoing again swaps back, restoring the change.
    ui::MessageBoxes::queueAnswer(QMessageBox::Yes);
    undo->click();
    QCOMPARE(ui::MessageBoxes::takeShown().size(), 1);
    QCOMPARE(readAll(f.path), changedFile);
    QCOMPARE(f.shownDraws().size(), changed.drawCount());
    f.window->close();
}

void TestDrawListWindow::undoWithoutBackup()
{
    // A fresh fixture has no backup, so undo only reports and creates nothing.
    Fixture f;
    f.window->show();
    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    f.find<QPushButton>(QStringLiteral("undoButton"))->click();
    const QList<ui::MessageRequest> shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.contains(QStringLiteral("がありません")), qPrintable(shown[0].text));
    QCOMPARE(readAll(f.path), f.original);
    QVERIFY(!QFileInfo::exists(f.backup()));
    f.window->close();
}

// A history that failed to load is shown as such and never written; 元に戻す offers its backup,
// keeping the damaged file beside it.
void TestDrawListWindow::damagedHistoryIsReadOnly()
{
    QByteArray damaged = testsupport::historyText(fiveDraws());
    // Draw 3's first main number becomes 3x, so the load fails.
    damaged.replace(",\"380804\",3,", ",\"380804\",3x,");
    Fixture f(damaged);
    // A readable backup is placed beside the damaged file.
    testsupport::writeAll(f.backup(), testsupport::historyText(fiveDraws()));
    f.window->show();
    QVERIFY(f.find<QLabel>(QStringLiteral("readOnlyLabel"))->isVisible());
    QVERIFY2(
        f.label("readOnlyLabel").contains(QStringLiteral("読み込めなかったため、変更しません")),
        qPrintable(f.label("readOnlyLabel")));
    // No rows and no 修正 while the history could not be read.
    QVERIFY(!f.find<QPushButton>(QStringLiteral("correctButton"))->isEnabled());
    QVERIFY(f.shownDraws().isEmpty());
    // Asking for a correction anyway shows one box, answered Ok, and the file keeps its damaged
    // bytes.
    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    f.window->correctCurrentDraw();
    QCOMPARE(ui::MessageBoxes::takeShown().size(), 1);
    QCOMPARE(readAll(f.path), damaged);

    // Accepting the undo restores the backup and leaves the read-only state.
    ui::MessageBoxes::queueAnswer(QMessageBox::Yes);
    f.find<QPushButton>(QStringLiteral("undoButton"))->click();
    const QList<ui::MessageRequest> shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].buttons, ui::MessageButtons::NoYes);
    QCOMPARE(readAll(f.path), testsupport::historyText(fiveDraws()));
    // The damaged bytes are kept under the file name plus .damaged.
    QCOMPARE(readAll(f.path + QStringLiteral(".damaged")), damaged);
    QVERIFY(!f.find<QLabel>(QStringLiteral("readOnlyLabel"))->isVisible());
    QVERIFY(f.find<QPushButton>(QStringLiteral("correctButton"))->isEnabled());
    QCOMPARE(f.shownDraws().size(), 5);
    f.window->close();
}

// Tab and Shift+Tab leave the table, Enter on a row opens its form, Esc closes.
void TestDrawListWindow::keyboard()
{
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTableView* table = f.table();
    table->setFocus();
    // Tab leaves the table for 修正 instead of moving between cells.
    QTest::keyClick(table, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("correctButton"));
    table->setFocus();
    // Shift+Tab goes back to the sort order choice.
    QTest::keyClick(table, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("sortOrderChoice"));

    table->setFocus();
    // One row down from draw 5 is draw 4.
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(f.window->currentDraw(), std::optional<int>(4));
    QString opened;
    // Esc closes the form without writing, and its title names the draw it opened on.
    testsupport::onNextModal([&opened](QWidget* modal) {
        opened = modal->windowTitle();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(opened, QStringLiteral("第4回の抽せん結果の修正"));
    QCOMPARE(readAll(f.path), f.original);

    // The offscreen platform gives the activation back to no window when a modal one closes.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // Esc on the table closes the window, so no close() follows.
    QTest::keyClick(table, Qt::Key_Escape);
    QVERIFY(!f.window->isVisible());
}

// QTEST_MAIN builds the application and runs every slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDrawListWindow)
#include "tst_draw_list_window.moc"
