// 抽せん結果の取り込み: read, merge, ask, and replace the history once, or say why not and write
// nothing.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include "fakes.h"
#include "history/draw_entry.h"
#include "history_editors.h"
#include "history_fixtures.h"
#include "modal.h"
#include "services/program_dir.h"
#include "test_files.h"
#include "ui/draws/import_draws.h"
#include "ui/look/japanese_setup.h"
#include "ui/widgets/message_box.h"

using namespace std::chrono;

using testsupport::readAll;
using testsupport::writeAll;

namespace {

// After every draw the cases make, except those dated ahead on purpose.
const testsupport::FakeClock Today(2026y / December / 31d);

history::DrawHistory shippedLength()
{
    return testsupport::weeklyHistory(1400, 2026y / August / 18d);
}

// Table rows in the shipped CSV's layout for draws `first`..`last` after shippedLength(), each a
// week after the one before; `known` draws of the history come first, as they stand there.
QByteArray tableOf(int first, int last, int known = 0)
{
    QByteArray text = "draw,date,n1,n2,n3,n4,n5,bonus\n";
    const history::DrawHistory history = shippedLength();
    for (int d = history.drawCount() - known + 1; d <= history.drawCount(); ++d) {
        const auto r = history::toResult(history.draw(d), d).value();
        text += QByteArray::number(d) + "," + QByteArray::fromStdString(history::dateText(r.date));
        for (int n : r.mainNumbers)
            text += "," + QByteArray::number(n);
        text += "," + QByteArray::number(r.bonus) + "\n";
    }
    for (int d = first; d <= last; ++d) {
        const year_month_day date{sys_days{2026y / August / 18d} + weeks{d - 1400}};
        text += QByteArray::number(d) + "," + QByteArray::fromStdString(history::dateText(date)) +
                "," + QByteArray::number(1 + d % 5) + ",8,15,22,29,31\n";
    }
    return text;
}

// The line the import question lists for draw `d` of tableOf().
QString listedLine(int d)
{
    const year_month_day date{sys_days{2026y / August / 18d} + weeks{d - 1400}};
    return QStringLiteral("第%1回（%2）本数字 %3 8 15 22 29・ボーナス数字 31")
        .arg(d)
        .arg(QString::fromStdString(history::dateText(date)))
        .arg(1 + d % 5);
}

// Holds the import's worker until the test lets it go on, so the progress dialog shows
// whatever the machine's speed.
class PausedWorker
{
public:
    PausedWorker()
    {
        ui::setImportPause([this] {
            // Bounded only so that a broken test fails instead of hanging.
            gate_.tryAcquire(1, 60000);
        });
    }
    ~PausedWorker() { ui::setImportPause({}); }
    void goOn() { gate_.release(); }

private:
    QSemaphore gate_;
};

} // namespace

class TestImportDraws : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ui::installJapaneseLook(*qApp); }
    void init() { ui::MessageBoxes::reset(); }
    void cleanup() { testsupport::verifyNothingLeftOver(); }

    void seventeenNewDrawsInOneWrite();
    void filesChosenInTheDialog();
    void declinedWritesNothing();
    void questionListsTheDraws_data();
    void questionListsTheDraws();
    void offDayDraws_data();
    void offDayDraws();
    void longImportShowsProgress();
    void cancelWritesNothing();
    void refused_data();
    void refused();
    void nothingNew();
    void failedSave();
    void theMakersHistoryFile_data();
    void theMakersHistoryFile();
};

// Through the real file: 17 new draws after six the history already holds, one write, one backup.
void TestImportDraws::seventeenNewDrawsInOneWrite()
{
    // The temporary folder and both files in it are removed when the case ends, so nothing is left
    // for the next case.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MVMLDB.MVD"));
    // The history file's exact bytes before the import; they are checked against the backup and
    // the start of the new file.
    const QByteArray before = testsupport::historyText(shippedLength());
    writeAll(path, before);
    const QString csv = dir.filePath(QStringLiteral("results.csv"));
    // With known = 6, the table holds draws 1395 to 1400 as the history has them, then 1401 to
    // 1417. The import checks the held rows against the history and adds only the 17 after draw
    // 1400.
    writeAll(csv, tableOf(1401, 1417, 6));
    // Unlike FakeHistoryEditor, this editor saves into the file at path, so the bytes on disk and
    // the .bak file can be checked.
    testsupport::FileHistoryEditor editor(path);

    // Answers are used in the order the boxes appear: Yes to the question, then Ok to the message
    // that says the draws were added.
    ui::MessageBoxes::queueAnswer(QMessageBox::Yes);
    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    QVERIFY(ui::importDraws(nullptr, editor, Today, {csv}));

    const auto shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 2);
    // The question's first line is followed by CRLF and the list of draws; questionListsTheDraws
    // checks that list in full.
    QVERIFY2(shown[0].text.startsWith(
                 QStringLiteral("第1401回～第1417回の17件を追加します。よろしいですか？\r\n")),
             qPrintable(shown[0].text));
    QCOMPARE(shown[0].buttons, ui::MessageButtons::NoYes);
    QCOMPARE(shown[0].title, QStringLiteral("抽せん結果の取り込み"));
    QCOMPARE(shown[1].text, QStringLiteral("第1401回～第1417回の17件を追加しました。"));
    QCOMPARE(editor.writes, 1);
    QCOMPARE(editor.history().drawCount(), 1417);
    // The backup holds the file as it stood before the one write.
    QCOMPARE(readAll(path + QStringLiteral(".bak")), before);

    const QByteArray after = readAll(path);
    // The old bytes stay as they were; the new draws are only appended after them.
    QVERIFY(after.startsWith(before));
    const QList<QByteArray> added = after.mid(before.size()).split('\n');
    QCOMPARE(added.size(), 18); // 17 lines and what follows the last line break
    // Each stored row keeps the carriage return of its CRLF ending after the split on '\n', quotes
    // its date and stores the bonus as a negative number. Draw 1401 gets 1 + 1401 % 5 = 2 as its
    // first main number.
    QCOMPARE(added.first(), QByteArray("1401,\"380825\",2,8,15,22,29,-31\r"));
    // Index 16 is the 17th line. Draw 1417 gets 1 + 1417 % 5 = 3 as its first number.
    QCOMPARE(added[16], QByteArray("1417,\"381215\",3,8,15,22,29,-31\r"));
}

// The file dialog takes several files at once; each of them is read.
void TestImportDraws::filesChosenInTheDialog()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.csv"));
    const QString second = dir.filePath(QStringLiteral("second.csv"));
    writeAll(first, tableOf(1401, 1402));
    writeAll(second, tableOf(1403, 1403));
    testsupport::FakeHistoryEditor editor(shippedLength());
    QTemporaryDir programFolder;
    // For this scope the program folder is a fresh temporary one, so the folder the dialog starts
    // in does not depend on the machine.
    const services::ScopedProgramDir programDir(programFolder.path());

    QString title;
    QString startedIn;
    // Anything shown that is not the file dialog is closed. This keeps the case from blocking on
    // an unexpected modal window.
    testsupport::onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        title = dialog->windowTitle();
        startedIn = dialog->directory().absolutePath();
        dialog->setDirectory(dir.path());
        // QFileDialog reads a space-separated list of quoted names as several selected files, here
        // both CSV files in dir.
        dialog->selectFile(QStringLiteral("\"first.csv\" \"second.csv\""));
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides its override
    });
    // Two answers for the two boxes: the question for draws 1401 to 1403, which come from both
    // files together, and the done message.
    ui::MessageBoxes::queueAnswer(QMessageBox::Yes);
    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    ui::chooseAndImportDraws(nullptr, editor, Today);

    QCOMPARE(title, QStringLiteral("抽せん結果の取り込み"));
    const auto shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[0].text.startsWith(
                 QStringLiteral("第1401回～第1403回の3件を追加します。よろしいですか？")),
             qPrintable(shown[0].text));
    QCOMPARE(editor.writes, 1);
    QCOMPARE(editor.draws.drawCount(), 1403);
    // A folder that exists, whatever the user's folders; the next dialog starts where this one
    // ended.
    QVERIFY2(QFileInfo(startedIn).isDir(), qPrintable(startedIn));
    // This time the dialog is only looked at and closed. The second call cancels the choice, so it
    // imports nothing and shows no box.
    testsupport::onNextModal([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal))
            startedIn = dialog->directory().absolutePath();
        modal->close();
    });
    ui::chooseAndImportDraws(nullptr, editor, Today);
    // The second dialog must open in the folder the first one was accepted in.
    QCOMPARE(startedIn, QDir(dir.path()).absolutePath());
}

void TestImportDraws::declinedWritesNothing()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("results.csv"));
    writeAll(csv, tableOf(1401, 1401));
    testsupport::FakeHistoryEditor editor(shippedLength());

    // No to the question, so importDraws returns false and the history keeps its 1400 draws.
    ui::MessageBoxes::queueAnswer(QMessageBox::No);
    QVERIFY(!ui::importDraws(nullptr, editor, Today, {csv}));
    const auto shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(
        shown[0].text.startsWith(QStringLiteral("第1401回の1件を追加します。よろしいですか？")),
        qPrintable(shown[0].text));
    QCOMPARE(editor.writes, 0);
    QCOMPARE(editor.draws.drawCount(), 1400);
}

void TestImportDraws::questionListsTheDraws_data()
{
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("expected");

    // Joins the listed line of each draw first..last with CRLF, the separator the question uses.
    const auto lines = [](int first, int last) {
        QStringList listed;
        for (int d = first; d <= last; ++d)
            listed << listedLine(d);
        return listed.join(QStringLiteral("\r\n"));
    };
    // With three new draws the list holds all three after a blank line.
    QTest::newRow("three draws, all listed")
        << 1403
        << QStringLiteral("第1401回～第1403回の3件を追加します。よろしいですか？\r\n\r\n") +
               lines(1401, 1403);
    // Twelve new draws: only the first ten, 1401 to 1410, are listed, and the remaining 12 - 10 =
    // 2 are counted as ほか2件.
    QTest::newRow("twelve draws, ten listed")
        << 1412
        << QStringLiteral("第1401回～第1412回の12件を追加します。よろしいですか？\r\n\r\n") +
               lines(1401, 1410) + QStringLiteral("\r\nほか2件");
}

// The question shows what the import adds, and proposes いいえ.
void TestImportDraws::questionListsTheDraws()
{
    QFETCH(int, last);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("results.csv"));
    // With known = 2, draws 1399 and 1400 come first in the table. They agree with the history and
    // must not show up in the list.
    writeAll(csv, tableOf(1401, last, 2));
    testsupport::FakeHistoryEditor editor(shippedLength());

    ui::MessageBoxes::queueAnswer(QMessageBox::No);
    QVERIFY(!ui::importDraws(nullptr, editor, Today, {csv}));
    const auto shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, expected);
    QCOMPARE(shown[0].buttons, ui::MessageButtons::NoYes);
    QCOMPARE(editor.writes, 0);
}

void TestImportDraws::offDayDraws_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("offDay");
    QTest::addColumn<QString>("listed"); // what the question lists after its first line

    // Draw 1402 falls on 2026/08/18 + 2 weeks = 2026/09/01. Moving it to 09/02 makes it the one
    // draw dated on a Wednesday.
    const QByteArray wednesday =
        tableOf(1401, 1403).replace("1402,2026/09/01,", "1402,2026/09/02,");
    const QString oneListed = QStringLiteral("第1402回 2026/09/02（水曜日）");
    QTest::newRow("a Wednesday, declined") << wednesday << QMessageBox::No << 1 << oneListed;
    QTest::newRow("a Wednesday, accepted") << wednesday << QMessageBox::Yes << 1 << oneListed;

    // Every draw a day late: the list stops at ten.
    QByteArray late = tableOf(1401, 1412);
    QStringList lateListed;
    for (int d = 1401; d <= 1412; ++d) {
        const year_month_day tuesday{sys_days{2026y / August / 18d} + weeks{d - 1400}};
        const year_month_day wednesdayAfter{sys_days{tuesday} + days{1}};
        // The draw number is part of the search text, so the replace matches only draw d's own row
        // and never a date elsewhere.
        late.replace(QByteArray::number(d) + "," + history::dateText(tuesday).c_str(),
                     QByteArray::number(d) + "," + history::dateText(wednesdayAfter).c_str());
        // All twelve rows are moved, but like the import question the warning lists only the first
        // ten.
        if (d <= 1410)
            lateListed << QStringLiteral("第%1回 %2（水曜日）")
                              .arg(d)
                              .arg(QString::fromStdString(history::dateText(wednesdayAfter)));
    }
    // offDay is 12: the count covers every off-day draw, while the list stops at ten and adds
    // ほか2件.
    QTest::newRow("twelve Wednesdays, declined")
        << late << QMessageBox::No << 12
        << lateListed.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nほか2件");
}

// Through the real file: draws not dated on a Tuesday are named in one question before the
// import's own; declining leaves the file byte for byte.
void TestImportDraws::offDayDraws()
{
    QFETCH(QByteArray, content);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, offDay);
    QFETCH(QString, listed);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MVMLDB.MVD"));
    const QByteArray before = testsupport::historyText(shippedLength());
    writeAll(path, before);
    const QString csv = dir.filePath(QStringLiteral("results.csv"));
    writeAll(csv, content);
    testsupport::FileHistoryEditor editor(path);

    const bool accepted = answer == QMessageBox::Yes;
    // The first answer goes to the off-day warning. Only when it is Yes do the import's own
    // question and done message follow, so they need Yes and Ok.
    ui::MessageBoxes::queueAnswer(answer);
    if (accepted) {
        ui::MessageBoxes::queueAnswer(QMessageBox::Yes);
        ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    }
    QCOMPARE(ui::importDraws(nullptr, editor, Today, {csv}), accepted);

    const auto shown = ui::MessageBoxes::takeShown();
    // Accepted: the warning, the question and the done message. Declined: the warning alone, with
    // no question after it.
    QCOMPARE(shown.size(), accepted ? 3 : 1);
    const QString first =
        QStringLiteral("抽せん日が火曜日でない回が%1件あります。ミニロトの抽せんは"
                       "火曜日です。このまま追加しますか？\r\n\r\n")
            .arg(offDay);
    QCOMPARE(shown[0].text, first + listed);
    QCOMPARE(shown[0].buttons, ui::MessageButtons::NoYes);
    QCOMPARE(shown[0].icon, ui::MessageIcon::Warning);
    if (accepted) {
        QVERIFY(shown[1].text.startsWith(QStringLiteral("第1401回～第1403回の3件を追加します。")));
        QCOMPARE(editor.history().drawCount(), 1403);
        // The Wednesday date is kept as given, not moved back to the Tuesday.
        QVERIFY(readAll(path).contains("1402,\"380902\""));
    } else {
        QCOMPARE(editor.writes, 0);
        QCOMPARE(readAll(path), before);
        // Declining before any write leaves no backup file behind either.
        QVERIFY(!QFile::exists(path + QStringLiteral(".bak")));
    }
}

// An import that takes a while shows its progress in a modal dialog, then goes on as a quick one.
void TestImportDraws::longImportShowsProgress()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MVMLDB.MVD"));
    writeAll(path, testsupport::historyText(shippedLength()));
    const QString csv = dir.filePath(QStringLiteral("results.csv"));
    // About 1400 rows to read make this an import that reports progress. The pause below still
    // makes sure the dialog appears however fast the machine is.
    writeAll(csv, tableOf(1401, 1417, 1400)); // every draw the history holds, then 17 more
    testsupport::FileHistoryEditor editor(path);

    // Holds the worker at its pause point, so importDraws is still reading when the progress
    // dialog opens.
    PausedWorker worker;
    QString title;
    QString label;
    QString cancelText;
    bool modal = false;
    testsupport::onNextModal([&](QWidget* shown) {
        if (auto* dialog = qobject_cast<QProgressDialog*>(shown)) {
            title = dialog->windowTitle();
            label = dialog->labelText();
            // The first push button found is taken as the dialog's cancel button.
            cancelText = dialog->findChild<QPushButton*>()->text();
            modal = dialog->isModal();
        }
        // The worker is let go even when some other window is shown. Otherwise it would wait out
        // the 60-second bound.
        worker.goOn();
    });
    // After the progress dialog, the import goes on as a quick one with the same two boxes,
    // question and done.
    ui::MessageBoxes::queueAnswer(QMessageBox::Yes);
    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    QVERIFY(ui::importDraws(nullptr, editor, Today, {csv}));

    QCOMPARE(title, QStringLiteral("抽せん結果の取り込み"));
    QCOMPARE(label, QStringLiteral("抽せん結果のファイルを読み込んでいます…"));
    QCOMPARE(cancelText, QStringLiteral("中止(&A)"));
    QVERIFY(modal);
    const auto shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1].text, QStringLiteral("第1401回～第1417回の17件を追加しました。"));
    QCOMPARE(editor.writes, 1);
    QCOMPARE(editor.history().drawCount(), 1417);
}

// 中止 ends the import without a word and without writing.
void TestImportDraws::cancelWritesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MVMLDB.MVD"));
    const QByteArray before = testsupport::historyText(shippedLength());
    writeAll(path, before);
    const QString csv = dir.filePath(QStringLiteral("results.csv"));
    writeAll(csv, tableOf(1401, 1417, 1400));
    testsupport::FileHistoryEditor editor(path);

    PausedWorker worker;
    bool cancelled = false;
    testsupport::onNextModal([&](QWidget* shown) {
        if (auto* dialog = qobject_cast<QProgressDialog*>(shown)) {
            // Clicking cancel while the worker is still held means the import cannot finish before
            // the cancel is seen.
            dialog->findChild<QPushButton*>()->click();
            cancelled = dialog->wasCanceled();
        }
        // The worker is let go after the cancel, so it returns and importDraws can finish with
        // false.
        worker.goOn();
    });
    QVERIFY(!ui::importDraws(nullptr, editor, Today, {csv}));

    QVERIFY(cancelled);
    // A cancel shows no box at all, neither warning nor question.
    QVERIFY(ui::MessageBoxes::takeShown().isEmpty());
    QCOMPARE(editor.writes, 0);
    QCOMPARE(readAll(path), before);
    QVERIFY(!QFile::exists(path + QStringLiteral(".bak")));
}

void TestImportDraws::refused_data()
{
    QTest::addColumn<QByteArray>("content"); // null: the file is not there
    QTest::addColumn<QStringList>("mentions");

    // A row for draw 1400 is put right after the header, with a date in another format and other
    // numbers than the history holds. The message must name the draw, the file and the
    // disagreement.
    QTest::newRow("a draw that differs from the history")
        << tableOf(1401, 1402).replace("bonus\n", "bonus\n1400,2026-08-18,1,2,3,4,5,6\n")
        << QStringList{"第1400回", "results.csv", "食い違って"};
    // The history ends at draw 1400 and the table starts at 1403, so draws 1401 and 1402 are
    // missing.
    QTest::newRow("a gap before the new draws")
        << tableOf(1403, 1405) << QStringList{"第1401回～第1402回の抽せん結果がありません"};
    QTest::newRow("a bad line among good ones")
        << tableOf(1401, 1403).replace("1402,2026/09/01,3,", "1402,2026/09/01,33,")
        << QStringList{"「results.csv」の3行目", "33"};
    // Today is 2026/12/31, so a draw dated 2087/12/31 lies after it. The message gives both dates
    // and the line of the draw.
    QTest::newRow("a draw dated after today")
        << tableOf(1401, 1403).replace("1402,2026/09/01,", "1402,2087/12/31,")
        << QStringList{"第1402回の抽せん日（2087/12/31、「results.csv」の3行目）",
                       "今日（2026/12/31）より後"};
    QTest::newRow("no such file") << QByteArray()
                                  << QStringList{"results.csv", "ファイルがありません"};
}

// Through the real file: whatever stops the import, the history file stays byte for byte.
void TestImportDraws::refused()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, mentions);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MVMLDB.MVD"));
    const QByteArray before = testsupport::historyText(shippedLength());
    writeAll(path, before);
    const QString csv = dir.filePath(QStringLiteral("results.csv"));
    // A null content means the CSV file is never written, which is the "no such file" case.
    if (!content.isNull())
        writeAll(csv, content);
    testsupport::FileHistoryEditor editor(path);

    // Every refusal is a single warning box answered with Ok.
    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    QVERIFY(!ui::importDraws(nullptr, editor, Today, {csv}));
    const auto shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].icon, ui::MessageIcon::Warning);
    for (const QString& part : mentions)
        QVERIFY2(shown[0].text.contains(part), qPrintable(shown[0].text));
    QCOMPARE(editor.writes, 0);
    QCOMPARE(readAll(path), before);
    QVERIFY(!QFile::exists(path + QStringLiteral(".bak")));
}

void TestImportDraws::nothingNew()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("results.csv"));
    // tableOf(1, 0, 3) adds no new rows because first > last. It holds only draws 1398 to 1400,
    // which the history already has, so the message counts 3 already held.
    writeAll(csv, tableOf(1, 0, 3));
    testsupport::FakeHistoryEditor editor(shippedLength());

    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    QVERIFY(!ui::importDraws(nullptr, editor, Today, {csv}));
    const auto shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.contains(QStringLiteral("新しい抽せん結果はありませんでした（3件は")),
             qPrintable(shown[0].text));
    QCOMPARE(editor.writes, 0);
}

void TestImportDraws::theMakersHistoryFile_data()
{
    QTest::addColumn<int>("draws");          // in the maker's file, from draw 1
    QTest::addColumn<QList<int>>("changed"); // draws the maker's file has otherwise
    QTest::addColumn<QString>("said");       // how the first message starts
    QTest::addColumn<int>("after");          // draws in the history afterwards

    // A file of 1403 draws has 3 after the history's 1400; the history ends with 1403.
    QTest::newRow("three draws newer")
        << 1403 << QList<int>{} << QStringLiteral("第1401回～第1403回の3件を追加します。") << 1403;
    // Draws 1 to 1000 are all held already. Nothing is added and the history keeps 1400 draws, not
    // 1000.
    QTest::newRow("an older file adds nothing and takes nothing away")
        << 1000 << QList<int>{} << QStringLiteral("新しい抽せん結果はありませんでした（1000件は")
        << 1400;
    // Draws 5 and 7 carry another bonus. The import is refused, each changed draw is named, and
    // the history stays at 1400.
    QTest::newRow("disagreements are listed and nothing is written")
        << 1403 << QList<int>{5, 7}
        << QStringLiteral("抽せん結果を取り込めません。\r\n取り込む抽せん結果が") << 1400;
}

// A newer history file from the maker's page is merged as any result file: what the history
// holds must agree, and only the draws after its latest are added.
void TestImportDraws::theMakersHistoryFile()
{
    QFETCH(int, draws);
    QFETCH(QList<int>, changed);
    QFETCH(QString, said);
    QFETCH(int, after);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MVMLDB.MVD"));
    const QByteArray before = testsupport::historyText(shippedLength());
    writeAll(path, before);
    // The last date is moved by the same weekly offset tableOf uses, e.g. 3 weeks after 2026/08/18
    // for 1403 draws. This lines the file's dates up with the history's draws.
    history::DrawHistory makers = testsupport::weeklyHistory(
        draws, year_month_day{sys_days{2026y / August / 18d} + weeks{draws - 1400}});
    for (int d : changed) {
        history::DrawRecord record = makers.draw(d);
        // Another bonus number: the smallest that is neither a main number nor the bonus.
        for (std::int16_t n = 1; n <= 31; ++n) {
            if (-n != record.bonus &&
                std::find(record.mainNumbers.begin(), record.mainNumbers.end(), n) ==
                    record.mainNumbers.end()) {
                record.bonus = static_cast<std::int16_t>(-n);
                break;
            }
        }
        makers.replace(d, record);
    }
    // From the maker's download folder, under its own name.
    QDir(dir.path()).mkdir(QStringLiteral("download"));
    const QString download = dir.filePath(QStringLiteral("download/MVMLDB.MVD"));
    writeAll(download, testsupport::historyText(makers));
    testsupport::FileHistoryEditor editor(path);

    // Yes answers the import question the newer file raises, and Ok answers each message box after
    // it.
    for (int i = 0; i < 3; ++i)
        ui::MessageBoxes::queueAnswer(i == 0 ? QMessageBox::Yes : QMessageBox::Ok);
    // importDraws returns true only in the row where draws are added, i.e. when after exceeds
    // 1400.
    QCOMPARE(ui::importDraws(nullptr, editor, Today, {download}), after > 1400);
    const auto shown = ui::MessageBoxes::takeShown();
    QVERIFY(!shown.isEmpty());
    QVERIFY2(shown[0].text.startsWith(said), qPrintable(shown[0].text));
    for (int d : changed)
        QVERIFY2(shown[0].text.contains(QStringLiteral("第%1回：「MVMLDB.MVD」では").arg(d)),
                 qPrintable(shown[0].text));
    QCOMPARE(editor.history().drawCount(), after);
    // Whatever happened, the history file's old bytes stay as they were at its start.
    QCOMPARE(readAll(path).startsWith(before), true);
    if (after == 1400)
        QCOMPARE(readAll(path), before);
}

void TestImportDraws::failedSave()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("results.csv"));
    writeAll(csv, tableOf(1401, 1403));
    testsupport::FakeHistoryEditor editor(shippedLength());
    // With failWith set, the fake's save fails with this message. It still counts the write but
    // keeps the draws it had.
    editor.failWith = QStringLiteral("過去分析用データ「/x/MVMLDB.MVD」を保存できません。");

    ui::MessageBoxes::queueAnswer(QMessageBox::Yes);
    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    // The question is answered Yes, so the save is tried, and importDraws returns false because
    // the save fails.
    QVERIFY(!ui::importDraws(nullptr, editor, Today, {csv}));
    const auto shown = ui::MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 2);
    // The save error is shown word for word as the second box, after the question.
    QCOMPARE(shown[1].text, *editor.failWith);
    QCOMPARE(shown[1].icon, ui::MessageIcon::Warning);
    QCOMPARE(editor.writes, 1);
    // A failed save leaves the fake's history at 1400 draws.
    QCOMPARE(editor.draws.drawCount(), 1400);
}

QTEST_MAIN(TestImportDraws)
#include "tst_import_draws.moc"
