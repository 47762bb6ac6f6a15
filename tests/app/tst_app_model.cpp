// The model's saves against a file that is damaged, or that another copy of the program or a
// hand edit changed after it was read.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <optional>

#include "app/app_model.h"
#include "formats/history_file.h"
#include "formats/prize_file.h"
#include "history_fixtures.h"
#include "stats/proposal_check.h"
#include "test_files.h"

using namespace std::chrono;
using history::DrawHistory;
using testsupport::readAll;
using testsupport::writeAll;

namespace {

// Ten weekly draws from the shared fixtures, built from fixed arguments; the tests call this again
// instead of keeping one copy, and compare texts made from separate calls.
DrawHistory tenDraws()
{
    return testsupport::weeklyHistory(10, 2026y / August / 18d);
}

// Draw 11 a week after the tenth, with the given main numbers.
DrawHistory withDraw11(DrawHistory draws, std::array<std::int16_t, 5> mains)
{
    // The date text and bonus are fixed, so only the mains tell apart the two competing eleventh
    // draws that the tests below write from two models.
    draws.append(history::DrawRecord{11, "380825", mains, -31});
    return draws;
}

} // namespace

// Each slot drives app::AppModel against files in its own temporary folder, checking both what the
// model reports and the exact bytes left on disk.
class TestAppModel : public QObject
{
    Q_OBJECT
private slots:
    void damagedHistoryIsNeverWritten();
    void damagedHistoryComesBackFromItsBackup();
    void twoCopiesNeverLoseADraw();
    void aHandEditIsNotOverwritten();
    void drawsLeaveOnlyFromTheEnd_data();
    void drawsLeaveOnlyFromTheEnd();
    void readOnlyFolderIsShownNotWritten();
    void strayCopiesGoAtLoad();
    void damagedOrMissingPrizesFallBackToTheoretical_data();
    void damagedOrMissingPrizesFallBackToTheoretical();
    void twoCopiesNeverLoseAPrizeRow();

    // Qt Test calls init before every test function; emplace destroys the previous QTemporaryDir,
    // which removes its folder, and makes a fresh empty one.
    void init() { dir_.emplace(); }

private:
    // Held in an optional so init can replace it for each test.
    std::optional<QTemporaryDir> dir_;
    QString path() const { return dir_->filePath(QStringLiteral("MVMLDB.MVD")); }
    QString prizePath() const { return dir_->filePath(QStringLiteral("prizes.csv")); }
};

void TestAppModel::damagedHistoryIsNeverWritten()
{
    QByteArray damaged = testsupport::historyText(tenDraws());
    // Puts a letter into one quoted six-digit field, so the whole file fails to parse.
    damaged.replace(",\"380818\",", ",\"3808x8\",");
    writeAll(path(), damaged);

    app::AppModel model;
    const QStringList faults = model.loadHistoryFile(path());
    QVERIFY(!faults.isEmpty());
    QVERIFY(model.loadFailed());
    // From a damaged file the model keeps no draws at all, not the ones it could read.
    QCOMPARE(model.history().drawCount(), 0);

    // Adding a first draw, or taking one back, would replace ten draws by fewer.
    for (const DrawHistory& next : {withDraw11({}, {1, 2, 3, 4, 5}), DrawHistory{}}) {
        // Both a one-draw history and an empty one must be refused with a message that names the
        // file and the backup, because either would replace the ten draws on disk.
        const std::optional<QString> refused = model.replaceHistory(next);
        QVERIFY(refused);
        QVERIFY2(refused->contains(path()), qPrintable(*refused));
        QVERIFY2(refused->contains(QStringLiteral("バックアップ")), qPrintable(*refused));
    }
    QCOMPARE(readAll(path()), damaged);
    // The refusals did not make a backup either, and the model reports no backup to restore.
    QVERIFY(!QFileInfo::exists(formats::historyBackupPath(path())));
    QCOMPARE(model.backupDrawCount(), std::nullopt);
}

void TestAppModel::damagedHistoryComesBackFromItsBackup()
{
    const QByteArray good = testsupport::historyText(tenDraws());
    QByteArray damaged = testsupport::historyText(withDraw11(tenDraws(), {1, 2, 3, 4, 5}));
    // Only draw 11's mains are damaged, so the backup still holds the ten good draws.
    damaged.replace(",1,2,3,4,5,", ",1,2,-3x,4,5,");
    writeAll(path(), damaged);
    writeAll(formats::historyBackupPath(path()), good);

    app::AppModel model;
    QVERIFY(!model.loadHistoryFile(path()).isEmpty());
    // The backup is read at load, and its count of 10 is what a restore would bring back.
    QCOMPARE(model.backupDrawCount(), std::optional<int>(10));

    // A restore copies the backup over the history file and keeps the damaged file under the path
    // in keptAs.
    const app::AppModel::Restore restored = model.restoreBackup();
    QVERIFY2(!restored.failure, qPrintable(restored.failure.value_or(QString())));
    QVERIFY(!model.loadFailed());
    QCOMPARE(model.history().drawCount(), 10);
    QCOMPARE(readAll(path()), good);
    // The damaged file, with its eleventh draw, is kept to be mended by hand.
    QCOMPARE(readAll(restored.keptAs), damaged);
    // After a restore the model saves again: an empty optional from replaceHistory means the file
    // was written.
    QVERIFY(!model.replaceHistory(withDraw11(tenDraws(), {6, 7, 8, 9, 10})));
}

void TestAppModel::twoCopiesNeverLoseADraw()
{
    writeAll(path(), testsupport::historyText(tenDraws()));
    app::AppModel first;
    app::AppModel second;
    QVERIFY(first.loadHistoryFile(path()).isEmpty());
    QVERIFY(second.loadHistoryFile(path()).isEmpty());

    const DrawHistory firstDraw = withDraw11(tenDraws(), {1, 2, 3, 4, 5});
    QCOMPARE(first.replaceHistory(firstDraw), std::nullopt);
    // The second model read the file before the first wrote draw 11, so its save is refused with
    // the words for "nothing has been written", and it reads the file again.
    const std::optional<QString> refused =
        second.replaceHistory(withDraw11(tenDraws(), {6, 7, 8, 9, 10}));
    QVERIFY(refused);
    QVERIFY2(refused->contains(QStringLiteral("何も書き込んでいません")), qPrintable(*refused));

    // The second copy now shows the draw the first one added, and the file holds it.
    QCOMPARE(second.history().drawCount(), 11);
    QCOMPARE(second.history().latest(), firstDraw.latest());
    QCOMPARE(readAll(path()), testsupport::historyText(firstDraw));
    // Its next change starts from what the file holds, so it keeps the first copy's draw.
    DrawHistory next = second.history();
    next.append(history::DrawRecord{12, "380901", {6, 7, 8, 9, 10}, -31});
    QCOMPARE(second.replaceHistory(next), std::nullopt);
    QCOMPARE(readAll(path()), testsupport::historyText(next));
}

void TestAppModel::aHandEditIsNotOverwritten()
{
    writeAll(path(), testsupport::historyText(tenDraws()));
    app::AppModel model;
    QVERIFY(model.loadHistoryFile(path()).isEmpty());

    const QByteArray edited = testsupport::historyText(withDraw11(tenDraws(), {1, 2, 3, 4, 5}));
    writeAll(path(), edited);
    // The file changed on disk after the load, so the save is refused, the edit stays, and the
    // model now shows the eleven draws the edit holds.
    QVERIFY(model.replaceHistory(withDraw11(tenDraws(), {6, 7, 8, 9, 10})));
    QCOMPARE(readAll(path()), edited);
    QCOMPARE(model.history().drawCount(), 11);
}

// Each row sets whether the nine-draw history also differs in its first record and whether the
// save is expected to be written.
void TestAppModel::drawsLeaveOnlyFromTheEnd_data()
{
    QTest::addColumn<bool>("changeFirstDraw");
    QTest::addColumn<bool>("written");
    QTest::newRow("the latest draw taken back") << false << true;
    QTest::newRow("a shorter history that differs before its end") << true << false;
}

void TestAppModel::drawsLeaveOnlyFromTheEnd()
{
    QFETCH(bool, changeFirstDraw);
    QFETCH(bool, written);

    const QByteArray before = testsupport::historyText(tenDraws());
    writeAll(path(), before);
    app::AppModel model;
    QVERIFY(model.loadHistoryFile(path()).isEmpty());
    DrawHistory next;
    // Nine records, d running 1 through 9, make a history one draw shorter than the file's ten.
    for (int d = 1; d < 10; ++d) {
        history::DrawRecord record = tenDraws().draw(d);
        if (d == 1 && changeFirstDraw)
            record.bonus = record.bonus == -31 ? -30 : -31;
        next.append(record);
    }
    // An empty optional means the save was written; a written file must differ from the ten-draw
    // text and a refused one must match it.
    QCOMPARE(!model.replaceHistory(next), written);
    QCOMPARE(readAll(path()) == before, !written);
}

// A folder that may only be read: every draw is there to see, every change is refused with the
// reason before anything is touched, and not even strays are cleared.
void TestAppModel::readOnlyFolderIsShownNotWritten()
{
    const QByteArray text = testsupport::historyText(tenDraws());
    writeAll(path(), text);
    const QString stray = path() + QStringLiteral(".yomikazu-Ab3dE9");
    writeAll(stray, "half a new file");
    const QString reason =
        QStringLiteral("フォルダ「%1」を使えません（Read-only file system）。").arg(dir_->path());

    app::AppModel model;
    // The refusal reason is given before the load, and the load itself still succeeds and offers
    // narrowing.
    model.setReadOnly(reason);
    QVERIFY(model.loadHistoryFile(path()).isEmpty());
    QCOMPARE(model.history().drawCount(), 10);
    QVERIFY(model.narrowingAvailable());
    // The same reason text comes back unchanged from writeRefusal, from every save and from a
    // restore.
    QCOMPARE(model.writeRefusal(), std::optional(reason));
    QCOMPARE(model.replaceHistory(withDraw11(tenDraws(), {1, 2, 3, 4, 5})), std::optional(reason));
    QCOMPARE(model.restoreBackup().failure, std::optional(reason));
    QCOMPARE(readAll(path()), text);
    QVERIFY(!QFileInfo::exists(formats::historyBackupPath(path())));
    // Unlike strayCopiesGoAtLoad, a read-only model leaves the stray copy in place.
    QVERIFY(QFileInfo::exists(stray));
}

void TestAppModel::strayCopiesGoAtLoad()
{
    writeAll(path(), testsupport::historyText(tenDraws()));
    // Leftovers named after both the history file and its backup, each with a suffix that starts
    // ".yomikazu-", stand for writes that never finished.
    writeAll(path() + QStringLiteral(".yomikazu-Ab3dE9"), "half a new file");
    writeAll(path() + QStringLiteral(".bak.yomikazu-x1Y2z3"), "a backup never moved on");
    app::AppModel model;
    QVERIFY(model.loadHistoryFile(path()).isEmpty());
    // After the load, only the history file remains, hidden files included.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("MVMLDB.MVD")});
}

namespace {

// The prize file's header: the draw number, winners and prize for each of four tiers, then sales.
const QByteArray PrizeHeader =
    "draw,winners1,prize1,winners2,prize2,winners3,prize3,winners4,prize4,sales\n";

history::DrawPrizes thirdPrize(int draw, std::int64_t yen)
{
    history::DrawPrizes row;
    row.draw = draw;
    row.tiers[2] = {1000, yen};
    return row;
}

} // namespace

void TestAppModel::damagedOrMissingPrizesFallBackToTheoretical_data()
{
    // An empty file column means no prize file is written at all.
    QTest::addColumn<QByteArray>("file"); // empty: no file at all
    QTest::addColumn<QString>("note");

    QTest::newRow("no prize file") << QByteArray() << QStringLiteral("がないため、金額は理論値");
    QTest::newRow("a damaged row")
        << PrizeHeader + "1,29,6090500,46,275800,2331,9400,59593,900,\n2,x,,,,,,,,\n"
        << QStringLiteral("3行目");
    QTest::newRow("no header") << QByteArray("1,29,6090500\n") << QStringLiteral("見出し");
}

void TestAppModel::damagedOrMissingPrizesFallBackToTheoretical()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, note);
    if (!file.isEmpty())
        writeAll(prizePath(), file);
    writeAll(path(), testsupport::historyText(tenDraws()));

    app::AppModel model;
    QVERIFY(model.loadHistoryFile(path()).isEmpty());
    model.loadPrizeFile(prizePath());
    // The program runs on, every yen figure at the theoretical amounts, and says so.
    QCOMPARE(model.history().drawCount(), 10);
    QVERIFY(model.prizes().isEmpty());
    QVERIFY2(model.prizeNote().contains(note), qPrintable(model.prizeNote()));
    QVERIFY2(model.prizeNote().contains(QStringLiteral("理論値")), qPrintable(model.prizeNote()));
    // The table is empty, so find(1) finds no row and the third tier is paid at the theoretical
    // 10,000 yen with the theoretical flag set.
    const stats::Payout paid = stats::payout(stats::Tier::Third, model.prizes().find(1));
    QCOMPARE(paid.yen, 10'000);
    QVERIFY(paid.theoretical);

    // A damaged file is never written over; a missing one is made by the first prize typed.
    const std::optional<QString> refused = model.setDrawPrizes(thirdPrize(10, 12'000));
    if (file.isEmpty()) {
        QCOMPARE(refused, std::nullopt);
        QVERIFY(model.prizeNote().isEmpty());
        // A missing file is created with the header and one row, leaving blank every tier and
        // sales field that was never set.
        QCOMPARE(readAll(prizePath()), PrizeHeader + "10,,,,,1000,12000,,,\n");
    } else {
        QVERIFY(refused);
        QVERIFY2(refused->contains(prizePath()), qPrintable(*refused));
        // The damaged file's bytes are left exactly as written.
        QCOMPARE(readAll(prizePath()), file);
    }
}

void TestAppModel::twoCopiesNeverLoseAPrizeRow()
{
    writeAll(prizePath(), PrizeHeader + "1,29,6090500,46,275800,2331,9400,59593,900,\n");
    app::AppModel first;
    app::AppModel second;
    first.loadPrizeFile(prizePath());
    second.loadPrizeFile(prizePath());
    QCOMPARE(first.setDrawPrizes(thirdPrize(2, 13'800)), std::nullopt);
    // The second copy read the file before the first wrote draw 2: it writes nothing, reads
    // the file again, and its next save keeps both rows.
    const std::optional<QString> refused = second.setDrawPrizes(thirdPrize(3, 12'000));
    QVERIFY(refused);
    QVERIFY2(refused->contains(QStringLiteral("何も書き込んでいません")), qPrintable(*refused));
    // The refusal read the file again, so draw 2 from the first model is now in the second's
    // table.
    QVERIFY(second.prizes().find(2));
    QCOMPARE(second.setDrawPrizes(thirdPrize(3, 12'000)), std::nullopt);
    const formats::PrizeReading onDisk = formats::loadPrizeTable(prizePath());
    // Draws 1, 2 and 3 make the three rows on disk.
    QCOMPARE(onDisk.table.rows().size(), std::size_t{3});
}

QTEST_GUILESS_MAIN(TestAppModel)
#include "tst_app_model.moc"
