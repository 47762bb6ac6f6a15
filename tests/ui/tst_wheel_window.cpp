// 組み合わせ保証: the pool and the guarantees it allows, a wheel built on a worker, proved and
// priced, cancelled on request, and copied; a proof that fails is never shown as kept.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <numeric>

#include "fakes.h"
#include "formats/proposal_log.h"
#include "pdf_tools.h"
#include "ui/wheel/wheel_window.h"
#include "ui/widgets/message_box.h"
#include "wheel/proof.h"

namespace {

// std::iota fills from 1, so firstNumbers(5) is {1, 2, 3, 4, 5} and a count of 0 gives an empty
// pool.
QList<int> firstNumbers(int count)
{
    QList<int> pool(count);
    std::iota(pool.begin(), pool.end(), 1);
    return pool;
}

// Finds a child by type and object name. A missing part ends the whole run with qFatal instead of
// failing one test.
template <class T> T* part(const QWidget& window, const char* name)
{
    auto* widget = window.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

QString text(const QWidget& window, const char* label)
{
    return part<QLabel>(window, label)->text();
}

// The limit for each wait on a build; the slowest one here is the 31-number pool.
constexpr int BuildTimeoutMs = 60000;

} // namespace

class TestWheelWindow : public QObject
{
    Q_OBJECT

private slots:
    void buildsProvesAndShows();
    void keptPrintedAndSaved();
    void keepingForAPastDrawAsksFirst_data();
    void keepingForAPastDrawAsksFirst();
    void brokenProofIsNeverKept();
    void cancelStopsTheBuild();
    void poolLimits_data();
    void poolLimits();
    void tooLargeSaysItsBound();
    void keyboard();

private:
    // Shared by every test; printing records each document's title in printedDocuments.
    testsupport::FakePrinter printer_;
};

void TestWheelWindow::buildsProvesAndShows()
{
    ui::WheelWindow window(firstNumbers(10), printer_);
    window.show();
    // {3, 4}: some set must match 3 numbers whenever 4 winning numbers fall in the pool, as the
    // result title below states.
    window.setGuarantee({3, 4});
    window.build();
    // build returns while the work is still running, so isBuilding is true right after it.
    QVERIFY(window.isBuilding());
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBuilding(), BuildTimeoutMs);

    // C(10, 4) = 210 ways for four winning numbers to fall in the pool.
    QCOMPARE(text(window, "proofLabel"), QStringLiteral("保証を全通りで確認しました（210通り）"));
    const auto* sets = part<QTableWidget>(window, "setsTable");
    const int count = sets->rowCount();
    QVERIFY(count > 0);
    QCOMPARE(text(window, "costLabel"), QStringLiteral("%1組　%1×200円＝%2円")
                                            .arg(count)
                                            .arg(QLocale(QLocale::Japanese).toString(count * 200)));
    QVERIFY(text(window, "resultTitle")
                .contains(QStringLiteral(
                    "当せん数字が4個プールに入れば、どれかの組で3個一致（4等以上）")));

    // The copied text, the table and what a screen reader hears all name the same sets, and
    // those sets keep the promise.
    QTest::keySequence(&window, QKeySequence::Copy);
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied, window.copyText());
    // copyText ends with a newline. Dropping it leaves one line per set, with the numbers split by
    // single spaces.
    const QStringList lines = copied.chopped(1).split(u'\n');
    QCOMPARE(lines.size(), count);
    std::vector<stats::NumberSet> kept;
    // This is the table interface a screen reader uses; queryAccessibleInterface takes a non-const
    // object, hence the cast.
    QAccessibleTableInterface* read =
        QAccessible::queryAccessibleInterface(const_cast<QTableWidget*>(sets))->tableInterface();
    QVERIFY(read);
    for (int row = 0; row < count; ++row) {
        const QStringList numbers = lines.at(row).split(u' ');
        QCOMPARE(numbers.size(), game::SetSize);
        stats::NumberSet set{};
        for (int i = 0; i < game::SetSize; ++i) {
            // Column 0 holds the row's number, so the set's numbers sit in columns 1 to SetSize.
            QCOMPARE(sets->item(row, i + 1)->text(), numbers.at(i));
            set[static_cast<std::size_t>(i)] = numbers.at(i).toInt();
        }
        kept.push_back(set);
        // A selected row is read cell by cell, so each cell says only its own number: the set is
        // heard once, under the row's name.
        QCOMPARE(read->rowDescription(row), QStringLiteral("組 %1").arg(row + 1));
        QStringList heard;
        // Runs from column 0 to SetSize: the row-number cell, then each number cell, each naming
        // only itself and with no description.
        for (int column = 0; column <= game::SetSize; ++column) {
            QAccessibleInterface* cell = read->cellAt(row, column);
            heard << cell->text(QAccessible::Name);
            QCOMPARE(cell->text(QAccessible::Description), QString());
        }
        QCOMPARE(heard, QStringList{QString::number(row + 1)} + numbers);
    }
    // A separate check with the proof routine, over the pool 1 to 10 with the same guarantee.
    QVERIFY(wheel::prove({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {3, 4}, kept).holds());

    const auto* odds = part<QTableWidget>(window, "oddsTable");
    QCOMPARE(odds->item(0, 0)->text(), QStringLiteral("1等"));
    QCOMPARE(odds->item(0, 3)->text(), QStringLiteral("約1,000万円"));
    // Row 0 is the first prize at about ten million yen, and row 3 pays about 1,000 yen.
    QCOMPARE(odds->item(3, 3)->text(), QStringLiteral("約1,000円"));
    // Each set is one chance in 169,911 of 1等, shown to three significant digits.
    const double expected1st = count / 169911.0;
    // Rounding to three significant digits can move a value by up to 0.5%, which is the tolerance
    // here.
    QVERIFY2(qAbs(odds->item(0, 2)->text().toDouble() / expected1st - 1.0) < 0.005,
             qPrintable(odds->item(0, 2)->text()));
    QVERIFY(text(window, "returnLabel").contains(QStringLiteral("理論値")));

    // What the guarantee is worth: four or more winning numbers among ten in 4,662 of the
    // 169,911 draws.
    const QString chances = text(window, "chanceLabel");
    // 2.74% is 4,662 / 169,911 rounded, and 36.4 is the reciprocal, 169,911 / 4,662 ≈ 36.45.
    for (const QString& expected :
         {QStringLiteral(
              "当せん数字が4個以上プールに入るときだけで、その確率は2.74%（約36.4回に1回）"),
          QStringLiteral("無作為に選んだ%1組なら").arg(count)})
        QVERIFY2(chances.contains(expected), qPrintable(chances));
    QVERIFY(text(window, "methodLabel").startsWith(QStringLiteral("作り方: ")));
}

void TestWheelWindow::keepingForAPastDrawAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    // The answer is an int column and is cast back to the button type when queued.
    QTest::addColumn<bool>("kept");
    QTest::newRow("declined") << int(QMessageBox::No) << false;
    QTest::newRow("accepted") << int(QMessageBox::Yes) << true;
}

// As with a run in the results window: a wheel for a draw already held is kept only knowingly.
void TestWheelWindow::keepingForAPastDrawAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("proposals.jsonl"));
    ui::WheelWindow window(firstNumbers(8), printer_);
    window.setGuarantee({2, 2});
    window.build();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBuilding(), BuildTimeoutMs);
    // The log and the draw are set only after building; keeping needs both, as keptPrintedAndSaved
    // checks.
    window.setProposalLog(log);
    // The last field marks the draw as already held, which makes keeping ask first;
    // keptPrintedAndSaved passes false and gets no question.
    window.setDrawTarget({1401, std::chrono::year(2026) / std::chrono::August / 25, true});

    // The first answer goes to the question. When it is Yes, an Ok is queued for the notice that
    // the sets were kept.
    ui::MessageBoxes::queueAnswer(static_cast<QMessageBox::StandardButton>(answer));
    if (kept)
        ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    QTest::mouseClick(part<QPushButton>(window, "keepButton"), Qt::LeftButton);

    const QList<ui::MessageRequest> shown = ui::MessageBoxes::takeShown();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown[0].buttons, ui::MessageButtons::NoYes);
    QVERIFY2(shown[0].text.contains(
                 QStringLiteral("第1401回（2026/08/25）分の抽せんはもう終わっています")),
             qPrintable(shown[0].text));
    // When declined, only the question was shown.
    QCOMPARE(shown.size(), kept ? 2 : 1);
    // The log file exists only if the wheel was kept.
    QCOMPARE(QFileInfo::exists(log), kept);
}

// A wheel over several pages: kept in the log with its pool and guarantee, printed and saved
// whole.
void TestWheelWindow::keptPrintedAndSaved()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("proposals.jsonl"));
    ui::WheelWindow window(firstNumbers(12), printer_);
    // 12 numbers with 4/4 give C(12, 4) = 495 cases to prove, the count the PDF text is checked
    // for.
    window.setGuarantee({4, 4});
    window.build();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBuilding(), BuildTimeoutMs);
    auto* keep = part<QPushButton>(window, "keepButton");
    QVERIFY2(!keep->isEnabled(), "kept with no log and no draw");
    window.setProposalLog(log);
    // A draw not yet held, so keeping asks nothing and shows only its notice.
    window.setDrawTarget({301, std::chrono::year(2026) / std::chrono::December / 15, false});
    QVERIFY(keep->isEnabled());

    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    QTest::mouseClick(keep, Qt::LeftButton);
    const QList<ui::MessageRequest> told = ui::MessageBoxes::takeShown();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].text.startsWith(QStringLiteral("第301回（2026/12/15）分の組")),
             qPrintable(told[0].text));
    QVERIFY2(!keep->isEnabled(), "the same wheel kept twice would count its cost twice");

    const formats::ProposalLogReading reading = formats::readProposalLog(log);
    QVERIFY(reading.error.isEmpty());
    QCOMPARE(reading.contents.records.size(), 1);
    const formats::ProposalRecord& record = reading.contents.records.constFirst();
    QCOMPARE(record.mode, game::Method::Wheel);
    QCOMPARE(record.guarantee, QStringLiteral("4/4"));
    QCOMPARE(record.drawNumber, 301);
    QCOMPARE(record.drawDate, QDate(2026, 12, 15));
    QCOMPARE(record.pool.size(), 12);
    // The pool admits 12, its highest number, and not 13.
    QVERIFY(record.pool.isAllowed(12) && !record.pool.isAllowed(13));
    QStringList keptLines;
    for (const formats::ProposalSet& set : record.sets) {
        QStringList numbers;
        for (int n : set)
            numbers << QString::number(n);
        keptLines << numbers.join(u' ');
    }
    // The log holds the same sets in the same order as copyText: one per line, with a trailing
    // newline.
    QCOMPARE(keptLines.join(u'\n') + u'\n', window.copyText());

    QTest::mouseClick(part<QPushButton>(window, "printButton"), Qt::LeftButton);
    // The fake printer records the document's title rather than printing it.
    QCOMPARE(printer_.printedDocuments, QStringList{QStringLiteral("組み合わせ保証")});

    // The log and print checks above still count when the PDF tools are missing; only the rest is
    // skipped.
    if (const QString missing = testsupport::missingPdfTool(); !missing.isEmpty())
        QSKIP(qPrintable(missing + QStringLiteral(" (poppler-utils) is not installed")));
    const QString pdf = dir.filePath(QStringLiteral("wheel.pdf"));
    window.saveAsPdf(pdf);
    // No message box was shown, so the save reported no failure.
    QVERIFY(ui::MessageBoxes::takeShown().isEmpty());
    QVERIFY(testsupport::pdfPageCount(pdf) > 1);
    const QString text = testsupport::pdfText(pdf);
    for (const QString& expected : {QStringLiteral("第301回（2026/12/15）分"),
                                    QStringLiteral("プール（12個）: 1 2 3 4 5 6 7 8 9 10 11 12"),
                                    QStringLiteral("保証を全通りで確認しました（495通り）"),
                                    QStringLiteral("%1組").arg(record.sets.size())})
        QVERIFY2(text.contains(expected), qPrintable(expected + u'\n' + text));
    QVERIFY(text.contains(QStringLiteral("保証が働くのは当せん数字が4個以上")));
    // The last set, under its number, on the last page.
    const QString last =
        QStringLiteral("%1\\s+%2\\s*$")
            .arg(record.sets.size())
            .arg(QString(keptLines.constLast()).replace(u' ', QStringLiteral("\\s+")));
    QVERIFY2(text.contains(QRegularExpression(last, QRegularExpression::MultilineOption)),
             qPrintable(last));

    // On application cards, five sets a card.
    const QString cards = dir.filePath(QStringLiteral("cards.pdf"));
    // Only the card title is checked here; tst_sets_document checks the card rows.
    window.saveAsPdf(cards, ui::SetsDocument::Layout::Cards);
    QVERIFY(ui::MessageBoxes::takeShown().isEmpty());
    const QString cardText = testsupport::pdfText(cards);
    QVERIFY2(cardText.contains(QStringLiteral("申込カード")), qPrintable(cardText.left(400)));
}

// Should the construction ever hand over sets that fail the proof, the window says which draw
// breaks the guarantee and offers the sets for nothing.
void TestWheelWindow::brokenProofIsNeverKept()
{
    // Built with no third argument and proven to hold before it is broken.
    ui::WheelResult result = ui::makeWheel({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {3, 4}, {});
    QVERIFY(result.built() && result.proof.holds());
    // Dropping the first set is expected to leave some draw uncovered; checkWheel runs the proof
    // again on the remaining sets.
    result.wheel.sets.erase(result.wheel.sets.begin());
    ui::checkWheel(result);
    QVERIFY(!result.proof.holds());

    ui::WheelWindow window(firstNumbers(10), printer_);
    // showResult takes a finished result directly, with no build.
    window.showResult(result);
    const QString proof = text(window, "proofLabel");
    QVERIFY2(proof.startsWith(QStringLiteral("保証が成り立ちません: 当せん数字 ")),
             qPrintable(proof));
    QVERIFY(!proof.contains(QStringLiteral("確認しました")));
    // A broken wheel offers nothing to copy, by key or by button.
    QVERIFY(window.copyText().isEmpty());
    QVERIFY(!part<QPushButton>(window, "copyButton")->isEnabled());
}

void TestWheelWindow::cancelStopsTheBuild()
{
    // 31 numbers with 3/4: two searches of seconds each, from parts and alone.
    ui::WheelWindow window(firstNumbers(31), printer_);
    window.show();
    window.setGuarantee({3, 4});
    window.build();
    const auto* progress = part<QProgressBar>(window, "progress");
    QVERIFY(progress->isVisible());
    // While building, starting again and changing the pool are both blocked.
    QVERIFY(!part<QPushButton>(window, "buildButton")->isEnabled());
    QVERIFY(!window.numberButton(1)->isEnabled());
    // Waits for real progress so the cancel lands in the middle of the search, not before it
    // starts.
    QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, BuildTimeoutMs);
    QTest::mouseClick(part<QPushButton>(window, "cancelButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBuilding(), BuildTimeoutMs);

    QCOMPARE(text(window, "resultTitle"), QStringLiteral("作成を中止しました。"));
    QCOMPARE(part<QTableWidget>(window, "setsTable")->rowCount(), 0);
    QVERIFY(window.copyText().isEmpty());
    QVERIFY(!progress->isVisible());
    // After the cancel the window is ready to build again.
    QVERIFY(part<QPushButton>(window, "buildButton")->isEnabled());
}

void TestWheelWindow::poolLimits_data()
{
    QTest::addColumn<QList<int>>("pool");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("buildable");

    QTest::newRow("none") << QList<int>{}
                          << "プールには6個以上の数字を選んでください（いまは0個）。" << false;
    QTest::newRow("five") << firstNumbers(5)
                          << "プールには6個以上の数字を選んでください（いまは5個）。" << false;
    QTest::newRow("six") << firstNumbers(6)
                         << "6個の数字。どう組んでも、この保証には1組以上が要ります（下限）。"
                         << true;
    // The note gives the least number of sets the selected guarantee can need, 3 of 4 by default,
    // as the list's current item below shows.
    QTest::newRow("all 31") << firstNumbers(31)
                            << "31個の数字。どう組んでも、この保証には119組以上が要ります（下限）。"
                            << true;
}

void TestWheelWindow::poolLimits()
{
    QFETCH(QList<int>, pool);
    QFETCH(QString, note);
    QFETCH(bool, buildable);

    // Built with 12 numbers; setPool then replaces them, even with too few.
    ui::WheelWindow window(firstNumbers(12), printer_);
    window.setPool(pool);
    QCOMPARE(window.pool(), pool);
    for (int n = 1; n <= 31; ++n)
        QCOMPARE(window.numberButton(n)->isChecked(), pool.contains(n));
    QCOMPARE(text(window, "poolNote"), note);
    QCOMPARE(part<QPushButton>(window, "buildButton")->isEnabled(), buildable);

    const auto* list = part<QListWidget>(window, "guaranteeList");
    // Ten rows, the count of pairs with 2 ≤ matched ≤ in pool ≤ 5 (4 + 3 + 2 + 1), and none when
    // the pool is too small.
    QCOMPARE(list->count(), buildable ? 10 : 0);
    if (buildable) {
        QCOMPARE(list->currentItem()->text(),
                 QStringLiteral("当せん数字が4個プールに入れば、どれかの組で3個一致（4等以上）"));
        QCOMPARE(list->item(0)->text(),
                 QStringLiteral("当せん数字が2個プールに入れば、どれかの組で2個一致"));
        QCOMPARE(list->item(9)->text(),
                 QStringLiteral("当せん数字が5個プールに入れば、どれかの組で5個一致（1等）"));
    }
}

void TestWheelWindow::tooLargeSaysItsBound()
{
    ui::WheelWindow window(firstNumbers(31), printer_);
    // 5/5 over 31 numbers would need every possible set, C(31, 5) = 169,911; the title states that
    // count and the table stays empty.
    window.setGuarantee({5, 5});
    window.build();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBuilding(), BuildTimeoutMs);
    QVERIFY2(text(window, "resultTitle").contains(QStringLiteral("169,911組")),
             qPrintable(text(window, "resultTitle")));
    QCOMPARE(part<QTableWidget>(window, "setsTable")->rowCount(), 0);
}

// Tab leaves the tables and comes round to them, Ctrl+C copies from inside the table, Esc closes.
void TestWheelWindow::keyboard()
{
    ui::WheelWindow window(firstNumbers(8), printer_);
    window.show();
    // The window must be active for its keys and focus to work.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Alt+P reaches the numbers and leaves the pool as it was.
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), part<QWidget>(window, "numberButton1"));
    QTest::qWait(300); // a pressed button would let go, and count, after 100 ms
    QCOMPARE(window.pool(), firstNumbers(8));
    // Alt+B starts the build from the keyboard, and the build is then waited out.
    QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBuilding(), BuildTimeoutMs);

    // Cleared first so the check below cannot pass on text left by an earlier copy.
    QGuiApplication::clipboard()->clear();
    auto* sets = part<QTableWidget>(window, "setsTable");
    sets->setFocus();
    QTest::keySequence(sets, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), window.copyText());

    for (QWidget* table : {static_cast<QWidget*>(sets), part<QWidget>(window, "oddsTable")}) {
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY2(!table->hasFocus(), "Tab stayed in the table");
        // Up to 100 Tabs around the window's focus chain before giving up.
        for (int step = 0; step < 100 && !table->hasFocus(); ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(table->hasFocus(), "Tab never came back round to the table");
    }
    // Esc pressed inside the table closes the whole window.
    QTest::keyClick(sets, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestWheelWindow)
#include "tst_wheel_window.moc"
