// 当せん照合: kept runs newest first, waiting for their draw and checked the moment the model
// gains it; each set's matched numbers and tier; a damaged log reported once; the user's own
// five numbers against one draw or the whole history.

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QTreeView>

#include "app/app_model.h"
#include "formats/proposal_log.h"
#include "modal.h"
#include "ui/look/dates.h"
#include "ui/look/look.h"
#include "ui/proposals/proposal_check_window.h"
#include "ui/widgets/message_box.h"
#include "widgets.h"

using formats::ProposalRecord;
using formats::ProposalSet;

// Lets ProposalSet travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(ProposalSet)

namespace {

// Column indexes of a set's row: the caption, then the five numbers in columns 1 to 5, the hit
// count, the tier and the prize.
enum Column { Caption = 0, FirstNumber = 1, Hits = 6, Tier = 7, Prize = 8 };

// One draw as written in the tests, with the bonus positive; historyOf stores it negated.
struct Draw
{
    const char* code; // Heisei YYMMDD
    std::array<std::int16_t, 5> mains;
    std::int16_t bonus;
};

// Weekly Tuesday draws; the third is the one the kept runs wait for.
const Draw Draw1{"301120", {1, 2, 3, 4, 5}, 6};
const Draw Draw2{"301127", {1, 2, 3, 4, 9}, 5};
const Draw Draw3{"301204", {3, 8, 15, 22, 29}, 11};
// Must agree with Draw3's code, so that runs kept with this date pass the date check and get
// checked.
const QDate Draw3Date(2018, 12, 4);

// Misses every draw above.
const ProposalSet Filler{16, 17, 18, 19, 20};

// Draws are numbered 1, 2, 3… in list order: {Draw1, Draw2} gives draws 1 and 2, and Draw2's bonus
// 5 is stored as -5.
history::DrawHistory historyOf(std::initializer_list<Draw> draws)
{
    history::DrawHistory history;
    std::int16_t first = 1;
    for (const Draw& draw : draws)
        history.append(history::DrawRecord{first++, draw.code, draw.mains,
                                           static_cast<std::int16_t>(-draw.bonus)});
    return history;
}

// Every run is saved on 2018-12-01 at 10:minute, so the minute sets the newest-first order; it has
// fifteen sets, with the given sets overwriting the leading Fillers. For example, run(3,
// Draw3Date, {{3,8,15,22,29}}) has that set first and Filler in sets 2 to 15. At most fifteen sets
// may be passed, and the minute must be 0 to 59.
ProposalRecord run(int draw, std::optional<QDate> date, std::initializer_list<ProposalSet> sets,
                   int minute = 0)
{
    ProposalRecord record;
    record.savedAt = QDateTime(QDate(2018, 12, 1), QTime(10, minute));
    record.drawNumber = draw;
    record.drawDate = date;
    record.mode = game::Method::DataNarrowing;
    record.pool = predict::CandidatePool::full();
    record.sets.assign(15, Filler);
    std::copy(sets.begin(), sets.end(), record.sets.begin());
    return record;
}

// The member order matters: dir is built before log, whose path depends on it, and model before
// window; the window is destroyed first, while the model it was given still exists.
struct Fixture
{
    QTemporaryDir dir;
    QString log = dir.filePath(QStringLiteral("proposals.jsonl"));
    app::AppModel model;
    std::unique_ptr<ui::ProposalCheckWindow> window;

    // The history is in place before any window opens, so open() checks against it.
    explicit Fixture(std::initializer_list<Draw> draws) { model.setHistory(historyOf(draws)); }

    // Stops the whole run with qFatal when the log cannot be written, because no test could mean
    // anything without its log.
    void keep(const ProposalRecord& record) const
    {
        const formats::Result saved = formats::appendProposal(log, record);
        if (!saved)
            qFatal("cannot write the test log: %s", qPrintable(saved.reason));
    }
    // Runs appear only after reloadLog; the large-log test builds its own window so that it can
    // set read limits before the first read.
    void open()
    {
        window = std::make_unique<ui::ProposalCheckWindow>(model, log);
        window->reloadLog();
    }
    void showOwnTab() const
    {
        find<QTabWidget>("tabs")->setCurrentWidget(find<QWidget>("ownPage"));
    }

    // Stops the run when the name is missing, so tests never dereference null.
    template <typename T> T* find(const char* name) const
    {
        auto* widget = window->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    QTreeView* tree() const { return find<QTreeView>("runsTree"); }
    int runCount() const { return tree()->model()->rowCount(); }
    // Runs are top-level rows of the tree; their sets are the child rows, as cell shows.
    QModelIndex runIndex(int run) const { return tree()->model()->index(run, Caption); }
    QString caption(int run) const { return runIndex(run).data().toString(); }
    // The cell of a set's row under run `run`.
    QModelIndex cell(int run, int set, int column) const
    {
        return tree()->model()->index(set, column, runIndex(run));
    }
    QString summary() const { return find<QLabel>("runsSummary")->text(); }
    QString ownResult() const { return find<QLabel>("ownResult")->text(); }
    // Returns null for a missing button instead of stopping, unlike find.
    QToolButton* pick(int n) const
    {
        return window->findChild<QToolButton*>(QStringLiteral("pickButton%1").arg(n));
    }
    // The tier text of each of the run's sets, in set order.
    QStringList tiers(int run) const
    {
        QStringList texts;
        for (int i = 0; i < tree()->model()->rowCount(runIndex(run)); ++i)
            texts << cell(run, i, Tier).data().toString();
        return texts;
    }
};

// A number counts as marked only when it is both bold and has a background brush.
bool marked(const QModelIndex& cell)
{
    return cell.data(Qt::FontRole).value<QFont>().bold() &&
           cell.data(Qt::BackgroundRole).value<QBrush>().style() != Qt::NoBrush;
}

// Used to compare the background of main matches with that of a deciding bonus.
QColor background(const QModelIndex& cell)
{
    return cell.data(Qt::BackgroundRole).value<QBrush>().color();
}

} // namespace

class TestProposalCheckWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ui::installJapaneseFonts(); }
    void init() { ui::MessageBoxes::reset(); }
    void cleanup();

    void waitsThenChecksWhenTheDrawIsAdded();
    void setsShowTheirMatchesAndTier_data();
    void setsShowTheirMatchesAndTier();
    void aDrawOfAnotherDayIsNotChecked();
    void runKeptAfterItsDrawIsMarked();
    void wheelRunShowsItsGuaranteeAndEverySet();
    void winsAreValuedAtTheRealPrizes();
    void emptyLogTellsHowToKeepRuns();
    void damagedLogIsReportedOnceAndTheRestShown();
    void unreadableLogSaysWhy();
    void olderRunsOfALargeLogAreReadOnRequest_data();
    void olderRunsOfALargeLogAreReadOnRequest();

    void ownNumbersAgainstOneDraw_data();
    void ownNumbersAgainstOneDraw();
    void ownNumbersOverTheWholeHistory();
    void ownNumbersThatAreNotFive_data();
    void ownNumbersThatAreNotFive();
    void pickingAndTypingAgree();
    void deletedRunCanComeBackUntilTheWindowCloses();
    void usualSetsAreCheckedAtEveryNewDraw();
};

// Fails a test that left a shown message box untaken or any top-level window visible, then resets
// the boxes for the next test.
void TestProposalCheckWindow::cleanup()
{
    QVERIFY2(ui::MessageBoxes::takeShown().isEmpty(), "a message box went unchecked");
    ui::MessageBoxes::reset();
    const QStringList open = testsupport::visibleTopLevelWindows();
    QVERIFY2(open.isEmpty(), qPrintable(open.join(u' ') + QStringLiteral(" left open")));
}

void TestProposalCheckWindow::waitsThenChecksWhenTheDrawIsAdded()
{
    Fixture f({Draw1, Draw2});
    // The run for draw 2 holds Draw2's numbers exactly, so it is 1等; the run for draw 3 is saved
    // five minutes later and is therefore listed first.
    f.keep(run(2, QDate(2018, 11, 27), {{1, 2, 3, 4, 9}}, 0));
    f.keep(run(3, Draw3Date,
               {{3, 8, 15, 22, 29}, {3, 8, 11, 15, 22}, {3, 8, 15, 22, 30}, {1, 2, 3, 8, 15}}, 5));
    f.open();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));

    // Newest first: the run for draw 3 waits, the one for draw 2 is checked.
    QCOMPARE(f.runCount(), 2);
    QVERIFY2(f.caption(0).contains(QStringLiteral("第3回")), qPrintable(f.caption(0)));
    QVERIFY(f.caption(0).contains(QStringLiteral("抽せん待ち")));
    QCOMPARE(f.tiers(0), QStringList(15, QStringLiteral("抽せん待ち")));
    QVERIFY(f.caption(1).contains(QStringLiteral("第2回")));
    QCOMPARE(f.tiers(1).first(), QStringLiteral("1等"));
    QVERIFY2(f.summary().contains(QStringLiteral("照合済み 1 回・抽せん待ち 1 回")),
             qPrintable(f.summary()));

    // Changing the model's history updates the open window without a reload.
    f.model.setHistory(historyOf({Draw1, Draw2, Draw3}));

    const QString caption = f.caption(0);
    QVERIFY2(!caption.contains(QStringLiteral("抽せん待ち")), qPrintable(caption));
    QVERIFY(caption.contains(QStringLiteral("当せん番号 3 8 15 22 29　ボーナス 11")));
    // Fifteen sets make 3,000 円, 200 円 each; the summary's 6,000 円 is the two checked runs.
    QVERIFY(caption.contains(QStringLiteral("購入額 3,000 円")));
    // Against draw 3 the four sets match 5 numbers, 4 and the bonus, 4, and 3 numbers, giving one
    // of each tier.
    QVERIFY2(caption.contains(QStringLiteral("1等 ×1、2等 ×1、3等 ×1、4等 ×1")),
             qPrintable(caption));
    QStringList expected{QStringLiteral("1等"), QStringLiteral("2等"), QStringLiteral("3等"),
                         QStringLiteral("4等")};
    expected << QStringList(11, QStringLiteral("はずれ"));
    QCOMPARE(f.tiers(0), expected);
    QVERIFY2(f.summary().contains(QStringLiteral("照合済み 2 回・抽せん待ち 0 回")),
             qPrintable(f.summary()));
    QVERIFY2(f.summary().contains(QStringLiteral("購入額 6,000 円")), qPrintable(f.summary()));

    // Taking the draw back out (a history replaced by an older one) puts the run back to waiting.
    f.model.setHistory(historyOf({Draw1, Draw2}));
    QVERIFY(f.caption(0).contains(QStringLiteral("抽せん待ち")));
    f.window->close();
}

void TestProposalCheckWindow::setsShowTheirMatchesAndTier_data()
{
    // Against draw 3: 3 8 15 22 29, bonus 11.
    QTest::addColumn<ProposalSet>("set");
    QTest::addColumn<QString>("tier");
    QTest::addColumn<QString>("hits");
    QTest::addColumn<QList<int>>("mainMarked"); // positions 1..5 in the row
    QTest::addColumn<int>("bonusMarked");       // position, 0 for none

    QTest::newRow("five main") << ProposalSet{3, 8, 15, 22, 29} << "1等"
                               << "5 個" << QList<int>{1, 2, 3, 4, 5} << 0;
    QTest::newRow("four main and the bonus") << ProposalSet{3, 8, 11, 15, 22} << "2等"
                                             << "4 個" << QList<int>{1, 2, 4, 5} << 3;
    QTest::newRow("four main") << ProposalSet{3, 8, 15, 22, 30} << "3等"
                               << "4 個" << QList<int>{1, 2, 3, 4} << 0;
    // The bonus counts only for 2等, so it is not marked beside three main numbers.
    QTest::newRow("three main and the bonus") << ProposalSet{3, 8, 11, 15, 31} << "4等"
                                              << "3 個" << QList<int>{1, 2, 4} << 0;
    QTest::newRow("two main and the bonus") << ProposalSet{3, 8, 11, 30, 31} << "はずれ"
                                            << "2 個" << QList<int>{1, 2} << 0;
    QTest::newRow("nothing") << Filler << "はずれ"
                             << "0 個" << QList<int>{} << 0;
}

// The set under test is the run's second set, so the row read is child 1, and its caption counts
// from 1: 予想出目 2.
void TestProposalCheckWindow::setsShowTheirMatchesAndTier()
{
    QFETCH(ProposalSet, set);
    QFETCH(QString, tier);
    QFETCH(QString, hits);
    QFETCH(QList<int>, mainMarked);
    QFETCH(int, bonusMarked);

    Fixture f({Draw1, Draw2, Draw3});
    f.keep(run(3, Draw3Date, {Filler, set}));
    f.open();
    const auto row = [&f](int column) { return f.cell(0, 1, column); };
    QCOMPARE(row(Caption).data().toString(), QStringLiteral("予想出目 2"));
    QCOMPARE(row(Tier).data().toString(), tier);
    QCOMPARE(row(Hits).data().toString(), hits);
    QList<QColor> mainColours;
    for (int position = 1; position <= 5; ++position) {
        // Position 1 maps to column 1, and position 5 to column 5.
        const int column = FirstNumber + position - 1;
        QCOMPARE(row(column).data().toString(),
                 QString::number(set[static_cast<std::size_t>(position - 1)]));
        // A cell is expected to be marked when it is a main match or the deciding bonus position.
        const bool expected = mainMarked.contains(position) || position == bonusMarked;
        QVERIFY2(marked(row(column)) == expected,
                 qPrintable(QStringLiteral("position %1").arg(position)));
        if (mainMarked.contains(position))
            mainColours << background(row(column));
    }
    // Main matches share one colour; a deciding bonus has another.
    for (const QColor& colour : mainColours)
        QCOMPARE(colour, mainColours.first());
    // Only the 2等 row has a bonus position, and it always has main matches too, so
    // mainColours.first() exists here.
    if (bonusMarked > 0)
        QVERIFY(background(row(FirstNumber + bonusMarked - 1)) != mainColours.first());
}

void TestProposalCheckWindow::aDrawOfAnotherDayIsNotChecked()
{
    // The history's draw 3 fell on 12/4; a run kept for a draw 3 on 12/11 came from a history
    // numbered otherwise and would be checked against the wrong numbers.
    Fixture f({Draw1, Draw2, Draw3});
    // The history has its draw 3 on 12/4, so this run is refused and none of its sets gets a tier.
    f.keep(run(3, QDate(2018, 12, 11), {{3, 8, 15, 22, 29}}));
    f.open();
    const QString caption = f.caption(0);
    QVERIFY2(caption.contains(QStringLiteral("照合できません")), qPrintable(caption));
    // The caption names the date the history gives for that draw.
    QVERIFY(caption.contains(ui::shortDate(Draw3Date)));
    QVERIFY(!f.tiers(0).contains(QStringLiteral("1等")));
    QVERIFY(f.summary().contains(QStringLiteral("照合できない 1 回")));
}

void TestProposalCheckWindow::runKeptAfterItsDrawIsMarked()
{
    Fixture f({Draw1, Draw2, Draw3});
    ProposalRecord late = run(3, Draw3Date, {{3, 8, 15, 22, 29}});
    // Saved at 09:00 the day after the draw, which also makes this the newest run, so it is listed
    // first.
    late.savedAt = QDateTime(Draw3Date.addDays(1), QTime(9, 0));
    f.keep(run(3, Draw3Date, {{3, 8, 15, 22, 29}}));
    f.keep(late);
    f.open();
    QVERIFY(f.caption(0).contains(QStringLiteral("抽せん日より後に保存")));
    QVERIFY(!f.caption(1).contains(QStringLiteral("抽せん日より後に保存")));
    // Both runs have the same draw and sets; only the late one carries the note.
    QCOMPARE(f.tiers(0).first(), QStringLiteral("1等")); // still checked: the user decides
}

void TestProposalCheckWindow::wheelRunShowsItsGuaranteeAndEverySet()
{
    Fixture f({Draw1, Draw2, Draw3});
    f.keep(run(2, QDate(2018, 11, 27), {{1, 2, 3, 4, 9}}, 0));
    // Called with no sets and then given twenty Fillers, so the wheel has twenty sets rather than
    // fifteen; set 18 (index 17) matches four main numbers of draw 3, which is 3等.
    ProposalRecord wheel = run(3, Draw3Date, {}, 5);
    wheel.mode = game::Method::Wheel;
    wheel.guarantee = QStringLiteral("3/4");
    wheel.sets.assign(20, Filler);
    wheel.sets[17] = {3, 8, 15, 22, 30};
    f.keep(wheel);
    f.open();

    const QString caption = f.caption(0);
    for (const QString& part :
         {QStringLiteral(
              "組み合わせ保証 3/4（当せん数字が4個プールに入れば、どれかの組で3個一致）"),
          QStringLiteral("当せん: 3等 ×1"), QStringLiteral("購入額 4,000 円（20 組）")})
        QVERIFY2(caption.contains(part), qPrintable(caption));
    QStringList expected(20, QStringLiteral("はずれ"));
    expected[17] = QStringLiteral("3等");
    QCOMPARE(f.tiers(0), expected);
    QCOMPARE(f.cell(0, 19, Caption).data().toString(), QStringLiteral("組 20"));
    // 7,000 円 is the draw-2 run's 3,000 plus the wheel's twenty sets at 4,000.
    QVERIFY2(f.summary().contains(QStringLiteral("照合済みの購入額 7,000 円")),
             qPrintable(f.summary()));
    // The 1等 comes from the draw-2 run, and the 3等 from the wheel.
    QVERIFY2(f.summary().contains(QStringLiteral("1等 ×1、3等 ×1")), qPrintable(f.summary()));

    // Thousands of sets would bury the other runs: a wheel opens when asked, the rest are open.
    QVERIFY(!f.tree()->isExpanded(f.runIndex(0)));
    QVERIFY(f.tree()->isExpanded(f.runIndex(1)));
}

void TestProposalCheckWindow::winsAreValuedAtTheRealPrizes()
{
    Fixture f({Draw1, Draw2, Draw3});
    // Draw 3: two 1等 winners, no 2等, the 3等 unknown.
    QFile prizes(f.dir.filePath(QStringLiteral("prizes.csv")));
    QVERIFY(prizes.open(QIODevice::WriteOnly));
    // The draw-3 row has two 1等 winners at 25,000,000, zero 2等 winners with no prize, no 3等
    // figures, and 4等 with 50000 winners at 1,100.
    prizes.write("draw,winners1,prize1,winners2,prize2,winners3,prize3,winners4,prize4,sales\n"
                 "3,2,25000000,0,,,,50000,1100,\n");
    prizes.close();
    f.model.loadPrizeFile(prizes.fileName());
    f.keep(run(3, Draw3Date, {{3, 8, 15, 22, 29}, {3, 8, 15, 22, 30}, {1, 2, 3, 8, 15}}));
    f.open();

    // The third set matches 3 main numbers (4等) and the fourth is Filler with no prize; the 3等 set
    // has no real figure, so the window shows 10,000 円 marked 理論値. The total is 25,000,000 +
    // 10,000 + 1,100 = 25,011,100; less 3,000 bought it is +25,008,100, and 25,011,100 / 3,000
    // gives 833,703.3%.
    QCOMPARE(f.cell(0, 0, Prize).data().toString(), QStringLiteral("25,000,000 円"));
    QCOMPARE(f.cell(0, 1, Prize).data().toString(), QStringLiteral("10,000 円（理論値）"));
    QCOMPARE(f.cell(0, 2, Prize).data().toString(), QStringLiteral("1,100 円"));
    QVERIFY(f.cell(0, 3, Prize).data().toString().isEmpty());
    for (const QString& part : {QStringLiteral("当せん金 25,011,100 円（理論値を含む）"),
                                QStringLiteral("収支 +25,008,100 円")})
        QVERIFY2(f.caption(0).contains(part), qPrintable(f.caption(0)));
    for (const QString& part :
         {QStringLiteral("購入額 3,000 円"), QStringLiteral("当せん金 25,011,100 円"),
          QStringLiteral("払戻率 833,703.3%")})
        QVERIFY2(f.summary().contains(part), qPrintable(f.summary()));
    const auto* ledger = f.find<QTableWidget>("runsLedger");
    // One row per year, here only 2018, plus the total row; column 3 holds the balance.
    QCOMPARE(ledger->rowCount(), 2);
    QCOMPARE(ledger->verticalHeaderItem(0)->text(), QStringLiteral("2018年"));
    QCOMPARE(ledger->verticalHeaderItem(1)->text(), QStringLiteral("合計"));
    QCOMPARE(ledger->item(1, 3)->text(), QStringLiteral("+25,008,100 円"));
    const QString note = f.find<QLabel>("runsLedgerNote")->text();
    QVERIFY2(note.contains(QStringLiteral("1 口は、理論値")), qPrintable(note));
}

void TestProposalCheckWindow::emptyLogTellsHowToKeepRuns()
{
    Fixture f({Draw1});
    f.open();
    QCOMPARE(f.runCount(), 0);
    QVERIFY2(f.summary().contains(QStringLiteral("記録に保存")), qPrintable(f.summary()));
    // With nothing in the log, the note about the log stays hidden and the summary explains how to
    // save a run.
    QVERIFY(!f.find<QLabel>("logNote")->isVisibleTo(f.window.get()));
}

void TestProposalCheckWindow::damagedLogIsReportedOnceAndTheRestShown()
{
    Fixture f({Draw1, Draw2});
    f.keep(run(2, QDate(2018, 11, 27), {{1, 2, 3, 4, 9}}, 0));
    {
        QFile out(f.log);
        QVERIFY(out.open(QIODevice::Append));
        out.write("{\"v\":1,\"saved\":\"2018-12-01T10:0\n");
    }
    f.keep(run(3, Draw3Date, {}, 5));

    // The queued Ok answers the single warning that open() is expected to raise.
    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    f.open();
    QList<ui::MessageRequest> shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].icon, ui::MessageIcon::Warning);
    QVERIFY2(shown[0].text.contains(QStringLiteral("2 行目")), qPrintable(shown[0].text));
    QVERIFY(shown[0].text.contains(QStringLiteral("書き換えていません")));
    // Both good records are still shown around the damaged line.
    QCOMPARE(f.runCount(), 2);
    QVERIFY(f.find<QLabel>("logNote")->isVisibleTo(f.window.get()));

    // Read again, and with a new run added: the same damage is not told twice.
    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    f.window->reloadLog();
    f.keep(run(3, Draw3Date, {}, 9));
    f.window->reloadLog();
    QVERIFY(ui::MessageBoxes::takeShown().isEmpty());
    QCOMPARE(f.runCount(), 3);
    ui::MessageBoxes::reset();
}

void TestProposalCheckWindow::unreadableLogSaysWhy()
{
    Fixture f({Draw1});
    // A directory at the log's path makes the read fail.
    QVERIFY(QDir().mkdir(f.log)); // a folder where the file should be
    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    f.open();
    const QList<ui::MessageRequest> shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    // The path appears in native separators, both in the box and in the log note.
    QVERIFY2(shown[0].text.contains(QDir::toNativeSeparators(f.log)), qPrintable(shown[0].text));
    QVERIFY(f.find<QLabel>("logNote")->text().contains(QDir::toNativeSeparators(f.log)));
}

void TestProposalCheckWindow::olderRunsOfALargeLogAreReadOnRequest_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::newRow("read to the end") << false;
    QTest::newRow("stopped with 中止") << true;
}

// A log over the first read's bound shows its newest runs and offers the older ones, read in the
// background up to a larger bound; 中止 leaves the window as it was.
void TestProposalCheckWindow::olderRunsOfALargeLogAreReadOnRequest()
{
    QFETCH(bool, stopped);
    Fixture f({Draw1, Draw2});
    // Twelve runs that differ only in minute, so each line is about the same size.
    for (int minute = 0; minute < 12; ++minute)
        f.keep(run(2, QDate(2018, 11, 27), {{1, 2, 3, 4, 9}}, minute));
    const qint64 size = QFileInfo(f.log).size();
    f.window = std::make_unique<ui::ProposalCheckWindow>(f.model, f.log);
    // The first read stops near a third of the file and the second may read all of it; with twelve
    // lines of L bytes the first bound is about 4L, so only part of the runs shows.
    f.window->setReadLimits(size / 3, size);
    f.window->reloadLog();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const int first = f.runCount();
    QVERIFY2(first > 0 && first < 12, qPrintable(QString::number(first)));
    auto* button = f.find<QPushButton>("olderRunsButton");
    QVERIFY(button->isVisible());
    QVERIFY(f.find<QLabel>("logNote")->text().contains(QStringLiteral("古い記録の一部")));

    button->click();
    // The progress dialog is looked up right after the click; only the stopped row needs it to
    // exist.
    auto* progress = f.window->findChild<QProgressDialog*>(QStringLiteral("olderRunsProgress"));
    if (stopped) {
        QVERIFY(progress);
        auto* stop = progress->findChild<QPushButton*>();
        QVERIFY(stop);
        QCOMPARE(stop->text(), QStringLiteral("中止(&A)"));
        stop->click();
        QTRY_VERIFY(button->isEnabled());
        QTest::qWait(100); // the read, finishing behind, changes nothing
        QCOMPARE(f.runCount(), first);
        QVERIFY(button->isVisible());
    } else {
        // QTRY waits for the background read to finish and hide the button.
        QTRY_VERIFY(!button->isVisible());
        QCOMPARE(f.runCount(), 12);
        QVERIFY(f.find<QLabel>("logNote")->isHidden());
    }
    f.window->close();
}

void TestProposalCheckWindow::ownNumbersAgainstOneDraw_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("draw"); // 0: the whole history
    QTest::addColumn<QString>("expected");

    // Typed any way a person might: commas, full-width digits and spaces, any order.
    QTest::newRow("latest draw, all five")
        << QStringLiteral("29, 3 ２２　8、15") << 3
        << QStringLiteral("一致5個（3 8 15 22 29） → <b>1等</b>");
    // Against draw 2 (1 2 3 4 9, bonus 5), the numbers 1 to 4 and the bonus 5 give 2等.
    QTest::newRow("four and the bonus")
        << QStringLiteral("1 2 3 4 5") << 2 << QStringLiteral("一致4個（1 2 3 4） → <b>2等</b>");
    QTest::newRow("one") << QStringLiteral("3 16 17 18 19") << 3
                         << QStringLiteral("一致1個（3） → <b>はずれ</b>");
}

void TestProposalCheckWindow::ownNumbersAgainstOneDraw()
{
    QFETCH(QString, typed);
    QFETCH(int, draw);
    QFETCH(QString, expected);

    Fixture f({Draw1, Draw2, Draw3});
    f.open();
    f.showOwnTab();
    auto* choice = f.find<QComboBox>("drawChoice");
    QCOMPARE(choice->currentData().toInt(), 3); // the latest draw first
    choice->setCurrentIndex(choice->findData(draw));
    f.find<QLineEdit>("ownNumbersEdit")->setText(typed); // keyClicks cannot type full-width
    QVERIFY2(f.ownResult().contains(expected), qPrintable(f.ownResult()));
    QVERIFY(f.ownResult().contains(QStringLiteral("第%1回").arg(draw)));
    // The announced text must equal the result label without its markup; QTRY allows the
    // announcement to arrive later.
    QTRY_COMPARE(testsupport::announced(*f.window),
                 QTextDocumentFragment::fromHtml(f.ownResult()).toPlainText());
    // The tier table is only for the whole history, so it stays hidden for a single draw.
    QVERIFY(!f.find<QTableWidget>("ownTierTable")->isVisibleTo(f.window.get()));
}

void TestProposalCheckWindow::ownNumbersOverTheWholeHistory()
{
    Fixture f({Draw1, Draw2, Draw3});
    f.open();
    f.showOwnTab();
    auto* choice = f.find<QComboBox>("drawChoice");
    choice->setCurrentIndex(choice->findData(0));
    f.find<QLineEdit>("ownNumbersEdit")->setText(QStringLiteral("1 2 3 4 5"));

    // Draw 1: 1等; draw 2: four and the bonus, 2等; draw 3: only the 3, はずれ.
    auto* table = f.find<QTableWidget>("ownTierTable");
    QVERIFY(table->isVisibleTo(f.window.get()));
    const QStringList rows{QStringLiteral("1等"), QStringLiteral("2等"), QStringLiteral("3等"),
                           QStringLiteral("4等"), QStringLiteral("はずれ")};
    const QStringList counts{QStringLiteral("1回"), QStringLiteral("1回"), QStringLiteral("0回"),
                             QStringLiteral("0回"), QStringLiteral("1回")};
    for (int row = 0; row < rows.size(); ++row) {
        QCOMPARE(table->verticalHeaderItem(row)->text(), rows[row]);
        QCOMPARE(table->item(row, 0)->text(), counts[row]);
    }
    QVERIFY2(f.ownResult().contains(QStringLiteral("までの3回に")), qPrintable(f.ownResult()));

    // A draw added while the window is open counts at once.
    f.model.setHistory(historyOf({Draw1, Draw2, Draw3, {"301211", {1, 2, 3, 4, 5}, 7}}));
    QCOMPARE(choice->currentData().toInt(), 0);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("2回"));
}

void TestProposalCheckWindow::ownNumbersThatAreNotFive_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("problem");
    QTest::newRow("three") << QStringLiteral("1 2 3") << QStringLiteral("いま3個");
    QTest::newRow("six") << QStringLiteral("1 2 3 4 5 6") << QStringLiteral("いま6個");
    QTest::newRow("32") << QStringLiteral("1 2 3 4 32") << QStringLiteral("32は1〜31の外");
    QTest::newRow("0") << QStringLiteral("0 2 3 4 5") << QStringLiteral("0は1〜31の外");
    QTest::newRow("twice") << QStringLiteral("1 2 3 4 4") << QStringLiteral("4が重なって");
    QTest::newRow("a word") << QStringLiteral("1 2 x 4 5") << QStringLiteral("「x」は数字では");
}

void TestProposalCheckWindow::ownNumbersThatAreNotFive()
{
    QFETCH(QString, typed);
    QFETCH(QString, problem);
    Fixture f({Draw1, Draw2, Draw3});
    f.open();
    // The own-numbers tab is not shown, so the result is checked without it.
    f.find<QLineEdit>("ownNumbersEdit")->setText(typed);
    QVERIFY2(f.ownResult().contains(problem), qPrintable(f.ownResult()));
    // A problem message never carries a tier.
    QVERIFY(!f.ownResult().contains(QStringLiteral("等")));
}

void TestProposalCheckWindow::pickingAndTypingAgree()
{
    Fixture f({Draw1, Draw2, Draw3});
    f.open();
    f.showOwnTab();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    auto* edit = f.find<QLineEdit>("ownNumbersEdit");
    // The numbers are clicked in any order, and the line edit lists them in ascending order.
    for (int n : {29, 3, 22, 8})
        QTest::mouseClick(f.pick(n), Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("3 8 22 29"));
    // With four chosen, the unchosen buttons stay enabled.
    QVERIFY(f.pick(1)->isEnabled());

    QTest::mouseClick(f.pick(15), Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("3 8 15 22 29"));
    // Five chosen: the rest wait until one is let go.
    QVERIFY(!f.pick(1)->isEnabled());
    QVERIFY(f.pick(15)->isEnabled());
    QVERIFY(f.ownResult().contains(QStringLiteral("1等")));

    // Typing updates the buttons: only 1 and 2 become checked, and all are enabled, since fewer
    // than five are chosen.
    edit->setText(QStringLiteral("1 2"));
    for (int n = 1; n <= 31; ++n) {
        QCOMPARE(f.pick(n)->isChecked(), n <= 2);
        QVERIFY(f.pick(n)->isEnabled());
    }
    f.window->close();
}

// A run goes only after a question, comes back in its place while the window is open, and the
// chosen set's row deletes the run it belongs to.
void TestProposalCheckWindow::deletedRunCanComeBackUntilTheWindowCloses()
{
    Fixture f({Draw1, Draw2});
    // The empty run (all Filler, minute 0) is older; the minute-1 run is newest and is listed
    // first.
    f.keep(run(3, Draw3Date, {}, 0));
    f.keep(run(3, Draw3Date, {{3, 8, 15, 22, 29}}, 1));
    // The log's bytes before any deletion, so that undo can be shown to restore the file exactly.
    const QByteArray before = [&] {
        QFile file(f.log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    f.open();
    auto* remove = f.find<QPushButton>("deleteRunButton");
    auto* undo = f.find<QPushButton>("undoDeletionButton");
    // With nothing selected, neither delete nor undo can be used.
    QVERIFY(!remove->isEnabled());
    QVERIFY(!undo->isEnabled());
    QCOMPARE(f.runCount(), 2);

    // A set's row under the newest run stands for that run.
    f.tree()->setCurrentIndex(f.cell(0, 0, FirstNumber));
    QVERIFY(remove->isEnabled());
    // No leaves both runs, and the question offers No and Yes.
    ui::MessageBoxes::queueAnswer(QMessageBox::No);
    remove->click();
    QList<ui::MessageRequest> shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].buttons, ui::MessageButtons::NoYes);
    // The question names the minute-1 run, the one the selected set's row belongs to.
    QVERIFY2(shown[0].text.contains(QStringLiteral("第3回（2018/12/04）のデータ絞込モードの予想"
                                                   "（2018/12/01 10:01に保存）")),
             qPrintable(shown[0].text));
    QCOMPARE(f.runCount(), 2);

    ui::MessageBoxes::queueAnswer(QMessageBox::Yes);
    remove->click();
    QCOMPARE(ui::MessageBoxes::takeShown().size(), 1);
    QCOMPARE(f.runCount(), 1);
    // The log is rewritten with only the older minute-0 run.
    QCOMPARE(formats::readProposalLog(f.log).contents.records.size(), 1);
    QVERIFY(formats::sameRun(formats::readProposalLog(f.log).contents.records[0],
                             run(3, Draw3Date, {}, 0)));
    QVERIFY(undo->isEnabled());

    undo->click();
    QCOMPARE(f.runCount(), 2);
    QFile after(f.log);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // Undo brings back both the row and the file, byte for byte.
    QCOMPARE(after.readAll(), before);
    QVERIFY(!undo->isEnabled());
}

// Five numbers played every week: kept from the next draw on, checked at each draw as it comes,
// removed after a question and back until the window closes.
void TestProposalCheckWindow::usualSetsAreCheckedAtEveryNewDraw()
{
    Fixture f({Draw1, Draw2});
    f.open();
    const QString file = f.dir.filePath(QStringLiteral("usual_sets.jsonl"));
    // The usual-sets file is set after open(), on a window that already shows draws 1 and 2.
    f.window->setUsualSetsFile(file);
    auto* table = f.find<QTableWidget>("usualTable");
    QCOMPARE(table->rowCount(), 0);

    // The numbers are entered out of order and stored sorted; the first draw to check is 3, the
    // one after the latest in history, so there are zero checks and the row is waiting.
    f.find<QLineEdit>("ownNumbersEdit")->setText(QStringLiteral("29 3 8 15 22"));
    f.find<QPushButton>("addUsualButton")->click();
    QVERIFY(ui::MessageBoxes::takeShown().isEmpty());
    QCOMPARE(table->rowCount(), 1);
    const auto row = [table] {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->item(0, column)->text();
        return cells;
    };
    QCOMPARE(row(), (QStringList{"3 8 15 22 29", "第3回", "0回", "抽せん待ち"}));

    // The same five again are refused, and the file keeps one line.
    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    f.find<QPushButton>("addUsualButton")->click();
    QCOMPARE(ui::MessageBoxes::takeShown().size(), 1);
    QCOMPARE(formats::readUsualSets(file).sets.size(), 1);

    // Once draw 3 exists, the set has been checked once and scored 1等.
    f.model.setHistory(historyOf({Draw1, Draw2, Draw3}));
    QCOMPARE(row(), (QStringList{"3 8 15 22 29", "第3回", "1回", "1等 ×1"}));

    // The row must be selected before removal, and Yes confirms the question.
    table->setCurrentCell(0, 0);
    ui::MessageBoxes::queueAnswer(QMessageBox::Yes);
    f.find<QPushButton>("removeUsualButton")->click();
    QCOMPARE(ui::MessageBoxes::takeShown().size(), 1);
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(formats::readUsualSets(file).sets.isEmpty());
    // Undo restores the row without asking anything.
    f.find<QPushButton>("undoUsualButton")->click();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(row().first(), QStringLiteral("3 8 15 22 29"));
}

QTEST_MAIN(TestProposalCheckWindow)
#include "tst_proposal_check_window.moc"
