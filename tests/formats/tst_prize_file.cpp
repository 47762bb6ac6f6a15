// The prize file on disk: read with the history's hostile-file rules, saved only under the
// history's folder lock, only over what was read, and never losing a draw's row.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "formats/history_file.h"
#include "formats/prize_file.h"
#include "history_fixtures.h"
#include "hostile_files.h"
#include "test_files.h"

using namespace std::chrono;
using history::DrawPrizes;
using history::PrizeTable;
using testsupport::readAll;
using testsupport::writeAll;

namespace {

// A header and the rows for draws 1 and 7, each with ten fields, where the last (sales) field is
// empty.
const QByteArray TwoDraws =
    "draw,winners1,prize1,winners2,prize2,winners3,prize3,winners4,prize4,sales\n"
    "1,29,6090500,46,275800,2331,9400,59593,900,\n"
    "7,3,40000000,57,2381300,1289,23000,61193,1200,\n";

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                               QDir::NoDotAndDotDot);
}

// Fills only tiers[2], the third tier in zero-based order, with a count and a prize. The other
// tiers keep their default values.
DrawPrizes thirdOnly(int draw, std::int64_t prize)
{
    DrawPrizes row;
    row.draw = draw;
    row.tiers[2] = {1000, prize};
    return row;
}

// Holds the folder's lock as another copy of the program saving would.
class HeldLock
{
public:
    // Opens the folder read-only as a directory and tries an exclusive, non-blocking flock. held()
    // is false if the open fails or the lock is already taken.
    explicit HeldLock(const QString& dir)
        : fd_(::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY))
    {
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldLock() { ::close(fd_); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool held() const { return held_; }

private:
    int fd_;
    bool held_ = false;
};

// Each value picks how the file or folder is disturbed between the read and the save in
// saveGuards.
enum class Change { None, EditedSinceRead, RowLost, RowEmptied, FolderLocked };

} // namespace

Q_DECLARE_METATYPE(Change)

class TestPrizeFile : public QObject
{
    Q_OBJECT

private slots:
    void savesAndReadsBack();
    void saveGuards_data();
    void saveGuards();
    void historySaveTakesTheSameLock();
    void unreadableFilesAreFaultsNotStops();
};

void TestPrizeFile::savesAndReadsBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prizes.csv"));
    // A missing file is reported as missing, not as a fault. Its stamp still serves as the "what
    // was read" for the first save.
    const formats::PrizeReading none = formats::loadPrizeTable(path);
    QVERIFY(none.missing);
    QVERIFY(none.fault.isEmpty());

    PrizeTable table;
    table.set(thirdOnly(3, 12000));
    const formats::SaveOutcome saved = formats::savePrizeTable(path, table, none.stamp);
    QVERIFY2(saved, qPrintable(saved.reason));
    const formats::PrizeReading back = formats::loadPrizeTable(path);
    QVERIFY(back.fault.isEmpty() && !back.missing);
    QCOMPARE(back.table, table);
    // The stamp loaded back must equal the one the save returned, so a following save guarded by
    // it is not taken for a conflict.
    QCOMPARE(back.stamp, saved.stamp);
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("prizes.csv")});
}

void TestPrizeFile::saveGuards_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("refusal"); // empty: saved

    QTest::newRow("a draw added") << Change::None << QString();
    QTest::newRow("file edited by hand since it was read")
        << Change::EditedSinceRead << QStringLiteral("ファイルが変わっています");
    QTest::newRow("a row the file holds left out")
        << Change::RowLost << QStringLiteral("第7回の賞金が消えてしまう");
    QTest::newRow("the row the user emptied") << Change::RowEmptied << QString();
    QTest::newRow("another copy saving") << Change::FolderLocked << QStringLiteral("保存中");
}

void TestPrizeFile::saveGuards()
{
    QFETCH(Change, change);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prizes.csv"));
    writeAll(path, TwoDraws);
    const formats::PrizeReading read = formats::loadPrizeTable(path);
    QVERIFY(read.fault.isEmpty());

    PrizeTable next = read.table;
    next.set(thirdOnly(9, 8500));
    // Names the one draw whose row may disappear. Only RowEmptied sets it, to 7, so RowLost is
    // refused while RowEmptied is saved.
    std::optional<int> dropping;
    QByteArray onDisk = TwoDraws;
    if (change == Change::EditedSinceRead) {
        // Appending draw 8 after the read makes the file differ from read.stamp.
        onDisk += "8,16,13732500,77,205000,1677,16300,42022,1700,\n";
        writeAll(path, onDisk);
    } else if (change == Change::RowLost || change == Change::RowEmptied) {
        // Empties draw 7's row, which the file holds.
        next.set(DrawPrizes{7, {}, {}});
        if (change == Change::RowEmptied)
            dropping = 7;
    }
    // HeldLock cannot be copied, so it is built in place inside an optional. It stays held for the
    // whole save.
    std::optional<HeldLock> lock;
    if (change == Change::FolderLocked) {
        lock.emplace(dir.path());
        QVERIFY(lock->held());
    }

    const formats::SaveOutcome saved = formats::savePrizeTable(path, next, read.stamp, dropping);
    // Only a file changed since the read counts as a conflict. A lost row and a held lock are
    // refused for other reasons.
    QCOMPARE(saved.conflict, change == Change::EditedSinceRead);
    if (refusal.isEmpty()) {
        QVERIFY2(saved, qPrintable(saved.reason));
        QCOMPARE(formats::loadPrizeTable(path).table, next);
        return;
    }
    QVERIFY(!saved);
    // Every refusal starts with a fixed prefix that names the path in native separators.
    QVERIFY2(saved.reason.startsWith(QStringLiteral("賞金データ「%1」を保存できません。")
                                         .arg(QDir::toNativeSeparators(path))),
             qPrintable(saved.reason));
    QVERIFY2(saved.reason.contains(refusal), qPrintable(saved.reason));
    // A refused save must leave the file as it was, including draw 8's row in the edited case.
    QCOMPARE(readAll(path), onDisk);
}

void TestPrizeFile::historySaveTakesTheSameLock()
{
    // While the prizes are being saved, the history beside them waits, and the other way round.
    QTemporaryDir dir;
    // The same folder lock that prize saves use also stops a history save, which must fail with
    // the same "saving" fragment.
    const HeldLock lock(dir.path());
    QVERIFY(lock.held());
    const formats::SaveOutcome history = formats::saveDrawHistory(
        dir.filePath(QStringLiteral("MVMLDB.MVD")), testsupport::weeklyHistory(3, 2026y / 8 / 18d));
    QVERIFY(!history);
    QVERIFY2(history.reason.contains(QStringLiteral("保存中")), qPrintable(history.reason));
}

void TestPrizeFile::unreadableFilesAreFaultsNotStops()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prizes.csv"));
    for (const auto kind : {testsupport::HostileFile::Pipe, testsupport::HostileFile::DeviceLink,
                            testsupport::HostileFile::SparseGigabyte}) {
        // Each hostile kind is created at the same path, so the previous one is removed first.
        QFile::remove(path);
        QVERIFY(testsupport::makeHostileFile(kind, path));
        const formats::PrizeReading reading = formats::loadPrizeTable(path);
        // A hostile file counts as present but unreadable. The table comes back empty, and the
        // fault starts with the file's name.
        QVERIFY(!reading.missing);
        QVERIFY(reading.table.isEmpty());
        QVERIFY2(reading.fault.startsWith(QStringLiteral("賞金データ「%1」").arg(path)),
                 qPrintable(reading.fault));
    }
    QFile::remove(path);
    writeAll(path, TwoDraws + "8,16,13732500,77,205000,1677,16300,42022\n");
    const formats::PrizeReading damaged = formats::loadPrizeTable(path);
    QVERIFY(damaged.table.isEmpty());
    QVERIFY2(damaged.fault.contains(QStringLiteral("4行目")), qPrintable(damaged.fault));
}

QTEST_GUILESS_MAIN(TestPrizeFile)
#include "tst_prize_file.moc"
