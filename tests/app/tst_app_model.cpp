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
#include "history_fixtures.h"
#include "test_files.h"

using namespace std::chrono;
using history::DrawHistory;
using testsupport::readAll;
using testsupport::writeAll;

namespace {

DrawHistory tenDraws()
{
    return testsupport::weeklyHistory(10, 2026y / August / 18d);
}

// Draw 11 a week after the tenth, with the given main numbers.
DrawHistory withDraw11(DrawHistory draws, std::array<std::int16_t, 5> mains)
{
    draws.append(history::DrawRecord{11, "380825", mains, -31});
    return draws;
}

} // namespace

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

    void init() { dir_.emplace(); }

private:
    std::optional<QTemporaryDir> dir_;
    QString path() const { return dir_->filePath(QStringLiteral("MVMLDB.MVD")); }
};

void TestAppModel::damagedHistoryIsNeverWritten()
{
    QByteArray damaged = testsupport::historyText(tenDraws());
    damaged.replace(",\"380818\",", ",\"3808x8\",");
    writeAll(path(), damaged);

    app::AppModel model;
    const QStringList faults = model.loadHistoryFile(path());
    QVERIFY(!faults.isEmpty());
    QVERIFY(model.loadFailed());
    QCOMPARE(model.history().drawCount(), 0);

    // Adding a first draw, or taking one back, would replace ten draws by fewer.
    for (const DrawHistory& next : {withDraw11({}, {1, 2, 3, 4, 5}), DrawHistory{}}) {
        const std::optional<QString> refused = model.replaceHistory(next);
        QVERIFY(refused);
        QVERIFY2(refused->contains(path()), qPrintable(*refused));
        QVERIFY2(refused->contains(QStringLiteral("バックアップ")), qPrintable(*refused));
    }
    QCOMPARE(readAll(path()), damaged);
    QVERIFY(!QFileInfo::exists(formats::historyBackupPath(path())));
    QCOMPARE(model.backupDrawCount(), std::nullopt);
}

void TestAppModel::damagedHistoryComesBackFromItsBackup()
{
    const QByteArray good = testsupport::historyText(tenDraws());
    QByteArray damaged = testsupport::historyText(withDraw11(tenDraws(), {1, 2, 3, 4, 5}));
    damaged.replace(",1,2,3,4,5,", ",1,2,-3x,4,5,");
    writeAll(path(), damaged);
    writeAll(formats::historyBackupPath(path()), good);

    app::AppModel model;
    QVERIFY(!model.loadHistoryFile(path()).isEmpty());
    QCOMPARE(model.backupDrawCount(), std::optional<int>(10));

    const app::AppModel::Restore restored = model.restoreBackup();
    QVERIFY2(!restored.failure, qPrintable(restored.failure.value_or(QString())));
    QVERIFY(!model.loadFailed());
    QCOMPARE(model.history().drawCount(), 10);
    QCOMPARE(readAll(path()), good);
    // The damaged file, with its eleventh draw, is kept to be mended by hand.
    QCOMPARE(readAll(restored.keptAs), damaged);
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
    QVERIFY(model.replaceHistory(withDraw11(tenDraws(), {6, 7, 8, 9, 10})));
    QCOMPARE(readAll(path()), edited);
    QCOMPARE(model.history().drawCount(), 11);
}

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
    for (int d = 1; d < 10; ++d) {
        history::DrawRecord record = tenDraws().draw(d);
        if (d == 1 && changeFirstDraw)
            record.bonus = record.bonus == -31 ? -30 : -31;
        next.append(record);
    }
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
    model.setReadOnly(reason);
    QVERIFY(model.loadHistoryFile(path()).isEmpty());
    QCOMPARE(model.history().drawCount(), 10);
    QVERIFY(model.narrowingAvailable());
    QCOMPARE(model.writeRefusal(), std::optional(reason));
    QCOMPARE(model.replaceHistory(withDraw11(tenDraws(), {1, 2, 3, 4, 5})), std::optional(reason));
    QCOMPARE(model.restoreBackup().failure, std::optional(reason));
    QCOMPARE(readAll(path()), text);
    QVERIFY(!QFileInfo::exists(formats::historyBackupPath(path())));
    QVERIFY(QFileInfo::exists(stray));
}

void TestAppModel::strayCopiesGoAtLoad()
{
    writeAll(path(), testsupport::historyText(tenDraws()));
    writeAll(path() + QStringLiteral(".yomikazu-Ab3dE9"), "half a new file");
    writeAll(path() + QStringLiteral(".bak.yomikazu-x1Y2z3"), "a backup never moved on");
    app::AppModel model;
    QVERIFY(model.loadHistoryFile(path()).isEmpty());
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("MVMLDB.MVD")});
}

QTEST_GUILESS_MAIN(TestAppModel)
#include "tst_app_model.moc"
