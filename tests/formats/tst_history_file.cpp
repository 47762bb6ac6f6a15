// Writing the history file: a whole new file or none, the previous one kept as a backup, its line
// breaks and permissions kept. The failures are ones that fail for root too (tests run as root).

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

#include "file_size_limit.h"
#include "formats/history_file.h"
#include "history/history_text.h"
#include "history_fixtures.h"
#include "test_files.h"

using namespace std::chrono;
using history::DrawHistory;
using history::LineBreak;

// Registers LineBreak with Qt's meta-type system so that it can be used as a QTest data column and
// read back with QFETCH.
Q_DECLARE_METATYPE(history::LineBreak)

using testsupport::modeOf;
using testsupport::readAll;
using testsupport::writeAll;

namespace {

// Renders a history to the exact bytes expected on disk, using the chosen line break. Tests
// compare files against this, not against hand-written text, so the file layout is checked without
// copying the formatter's output into the test.
QByteArray textOf(const DrawHistory& history, LineBreak lineBreak)
{
    return QByteArray::fromStdString(history::formatDrawHistory(history, lineBreak));
}

// Lists every name in a folder, including hidden and system entries but not . and .., so a
// leftover temporary file shows up in the comparisons even if its name starts with a dot.
QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                               QDir::NoDotAndDotDot);
}

using testsupport::FileSizeLimit;

// The ten draws a folder starts with, and the eleventh the change adds.
DrawHistory tenDraws()
{
    // Every test takes its starting data from here, so the ten-draw file and its expected backup
    // always agree.
    return testsupport::weeklyHistory(10, 2026y / August / 18d);
}
// Differs from the ten draws by exactly one appended record. This lets a test tell the old file,
// which the backup should hold, from the new one.
DrawHistory elevenDraws()
{
    DrawHistory next = tenDraws();
    next.append(history::DrawRecord{11, "380825", {2, 9, 16, 23, 30}, -5});
    return next;
}

// Each value selects one setup in failureLeavesEverythingAsItWas. The row's reason fragment says
// which message the save is expected to give.
enum class Failure {
    DiskFullWritingTheFile,
    DiskFullCopyingTheBackup,
    BackupIsAFolder,
    BackupIsALink,
    UnwritableDateCode,
    HistoryIsAFolder,
};

} // namespace

// Each _data slot adds rows that QTest feeds, one at a time, to the test slot of the same name
// through QFETCH.
class TestHistoryFile : public QObject
{
    Q_OBJECT

private slots:
    void savesWholeFileAndKeepsBackup_data();
    void savesWholeFileAndKeepsBackup();
    void keepsPermissions_data();
    void keepsPermissions();
    void linkedHistoryStaysALink();
    void failureLeavesEverythingAsItWas_data();
    void failureLeavesEverythingAsItWas();
    void unusableFolder_data();
    void unusableFolder();
    void strayCopiesGo_data();
    void strayCopiesGo();
    void guardedSaves_data();
    void guardedSaves();
};

void TestHistoryFile::savesWholeFileAndKeepsBackup_data()
{
    // QByteArray() is null, but QByteArray("") is only empty. So the "empty file" row still writes
    // a zero-byte file, while the "no file yet" row writes nothing.
    QTest::addColumn<QByteArray>("previous"); // null: no file yet
    QTest::addColumn<LineBreak>("written");

    QTest::newRow("CR LF file stays CR LF")
        << textOf(tenDraws(), LineBreak::CrLf) << LineBreak::CrLf;
    QTest::newRow("LF file stays LF") << textOf(tenDraws(), LineBreak::Lf) << LineBreak::Lf;
    // The only breaks in this layout are LF, with a blank line, padded fields, a quoted field and
    // no final break. LF is expected back.
    QTest::newRow("hand-made layout, LF")
        << QByteArray("1,380811,5,22,26,29,30,-15\n\n 2 , \"380818\" ,1,14,15,17,29,-30")
        << LineBreak::Lf;
    // With no line break to copy, both this row and the next expect CR LF.
    QTest::newRow("empty file") << QByteArray("") << LineBreak::CrLf;
    QTest::newRow("no file yet: CR LF") << QByteArray() << LineBreak::CrLf;
}

void TestHistoryFile::savesWholeFileAndKeepsBackup()
{
    QFETCH(QByteArray, previous);
    QFETCH(LineBreak, written);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MVMLDB.MVD"));
    if (!previous.isNull())
        writeAll(path, previous);
    // The backup is seeded with a known text. Whether the save replaced it, or left it alone when
    // there was nothing to back up, can then be seen.
    writeAll(dir.filePath(QStringLiteral("MVMLDB.MVD.bak")), "an older backup");

    const DrawHistory next = elevenDraws();
    // Result tests true on success. On failure, its reason holds the message that QVERIFY2 prints.
    const formats::Result result = formats::saveDrawHistory(path, next);
    QVERIFY2(result, qPrintable(result.reason));

    QCOMPARE(readAll(path), textOf(next, written));
    // With a previous file, the backup must hold exactly its old bytes. With none, the seeded
    // backup must survive untouched.
    QCOMPARE(readAll(formats::historyBackupPath(path)),
             previous.isNull() ? QByteArray("an older backup") : previous);
    DrawHistory reread;
    // The negation means loadDrawHistory is expected to return a value that tests false when the
    // load succeeds.
    QVERIFY(!formats::loadDrawHistory(QFile::encodeName(path).toStdString(), reread));
    QCOMPARE(reread.drawCount(), next.drawCount());
    // Exactly these two names must remain, so no temporary file from the save may be left in the
    // folder.
    QCOMPARE(entries(dir.path()),
             (QStringList{QStringLiteral("MVMLDB.MVD"), QStringLiteral("MVMLDB.MVD.bak")}));
}

void TestHistoryFile::keepsPermissions_data()
{
    QTest::addColumn<unsigned>("mode");
    QTest::newRow("owner only") << 0600u;
    QTest::newRow("group may read") << 0640u;
    QTest::newRow("everyone may read") << 0644u;
}

void TestHistoryFile::keepsPermissions()
{
    QFETCH(unsigned, mode);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MVMLDB.MVD"));
    writeAll(path, textOf(tenDraws(), LineBreak::CrLf));
    // The mode is set explicitly so that the process umask does not decide the starting
    // permissions.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);

    QVERIFY(formats::saveDrawHistory(path, elevenDraws()));
    // Both the new file and the backup are expected to carry the same mode as the file that was
    // replaced.
    QCOMPARE(modeOf(path), mode);
    QCOMPARE(modeOf(formats::historyBackupPath(path)), mode);
}

// A history kept elsewhere and linked into the program's folder: the link stays, its target
// gets the new draws.
void TestHistoryFile::linkedHistoryStaysALink()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    const QString target = dir.filePath(QStringLiteral("elsewhere/draws.mvd"));
    const QString path = dir.filePath(QStringLiteral("MVMLDB.MVD"));
    writeAll(target, textOf(tenDraws(), LineBreak::CrLf));
    // QFile::link makes a symbolic link here. The history name then points into the subfolder.
    QVERIFY(QFile::link(target, path));

    QVERIFY(formats::saveDrawHistory(path, elevenDraws()));
    // The save must write through the link, not replace it with a regular file.
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(readAll(target), textOf(elevenDraws(), LineBreak::CrLf));
    // The backup path is derived from the link's name, not from the target's, and it holds the
    // target's old contents.
    QCOMPARE(readAll(formats::historyBackupPath(path)), textOf(tenDraws(), LineBreak::CrLf));
}

void TestHistoryFile::failureLeavesEverythingAsItWas_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("reason");

    // Each row pairs a setup with a fragment that the failure message must contain, besides the
    // path itself.
    QTest::newRow("disk full writing the new file")
        << Failure::DiskFullWritingTheFile << QStringLiteral("書き込みに失敗しました");
    // A linked history's backup is a copy, which a full disk can stop; elsewhere it is a link.
    QTest::newRow("disk full copying the backup of a linked history")
        << Failure::DiskFullCopyingTheBackup << QStringLiteral("バックアップ");
    QTest::newRow("a folder in the backup's place")
        << Failure::BackupIsAFolder << QStringLiteral("通常のファイルではありません");
    QTest::newRow("a link in the backup's place")
        << Failure::BackupIsALink << QStringLiteral("通常のファイルではありません");
    QTest::newRow("a date code that would not read back")
        << Failure::UnwritableDateCode << QStringLiteral("第11レコード");
    QTest::newRow("a folder in the history's place")
        << Failure::HistoryIsAFolder << QStringLiteral("フォルダです");
}

void TestHistoryFile::failureLeavesEverythingAsItWas()
{
    QFETCH(Failure, failure);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MVMLDB.MVD"));
    const QString backup = formats::historyBackupPath(path);
    const QByteArray previous = textOf(tenDraws(), LineBreak::CrLf);
    // The elsewhere folder exists only in the DiskFullCopyingTheBackup case. In the BackupIsALink
    // case, the backup becomes a link to a folder that is not there.
    const QString target = dir.filePath(QStringLiteral("elsewhere/draws.mvd"));
    // A folder takes the history's name, so the later content comparison of the history is skipped
    // for this case.
    if (failure == Failure::HistoryIsAFolder) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("MVMLDB.MVD")));
    } else if (failure == Failure::DiskFullCopyingTheBackup) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
        writeAll(target, previous);
        QVERIFY(QFile::link(target, path));
    } else {
        writeAll(path, previous);
    }
    // Only the folder and link cases leave out the regular backup. Every other case seeds the
    // known text, so it can be checked afterwards.
    if (failure == Failure::BackupIsAFolder)
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("MVMLDB.MVD.bak")));
    else if (failure == Failure::BackupIsALink)
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere")), backup));
    else
        writeAll(backup, "an older backup");
    // Snapshots of both folders are taken before the save, so any file the failed save leaves
    // behind shows up as a difference.
    const QStringList before = entries(dir.path());
    const QStringList beforeElsewhere = entries(dir.filePath(QStringLiteral("elsewhere")));

    DrawHistory next = elevenDraws();
    // The eleventh record is swapped for one whose code holds a double quote. The save is expected
    // to refuse this record, which it treats as one that would not read back, before anything is
    // written.
    if (failure == Failure::UnwritableDateCode) {
        next.removeLatest();
        next.append(history::DrawRecord{11, "38\"0825", {2, 9, 16, 23, 30}, -5});
    }
    formats::Result result;
    if (failure == Failure::DiskFullWritingTheFile) {
        // The limit is scoped to this block, so it no longer applies to the checks below. The
        // eleven-draw text is longer by a whole record, so previous.size() + 8 leaves room to copy
        // the old file but not to write the new one.
        const FileSizeLimit limit(previous.size() + 8); // the backup fits, the new file does not
        result = formats::saveDrawHistory(path, next);
    } else if (failure == Failure::DiskFullCopyingTheBackup) {
        // Half the old file's size cannot fit a copy of the linked target, so the failure comes at
        // the backup step.
        const FileSizeLimit limit(previous.size() / 2);
        result = formats::saveDrawHistory(path, next);
    } else {
        result = formats::saveDrawHistory(path, next);
    }

    // Every case must fail with a message that names the history's path and contains the row's
    // fragment.
    QVERIFY(!result);
    QVERIFY2(result.reason.contains(path), qPrintable(result.reason));
    QVERIFY2(result.reason.contains(reason), qPrintable(result.reason));
    if (failure != Failure::HistoryIsAFolder)
        QCOMPARE(readAll(path), previous);
    // The backup moves on only with a save that commits: after a mistaken change, one failed
    // save must not make the right data unrecoverable.
    if (QFileInfo(backup).isFile() && !QFileInfo(backup).isSymLink())
        QCOMPARE(readAll(backup), QByteArray("an older backup"));
    // In the linked case, the target itself must still hold the ten draws.
    if (failure == Failure::DiskFullCopyingTheBackup)
        QCOMPARE(readAll(target), previous);
    // No temporary file left behind, here or beside a linked history's target.
    QCOMPARE(entries(dir.path()), before);
    QCOMPARE(entries(dir.filePath(QStringLiteral("elsewhere"))), beforeElsewhere);
}

void TestHistoryFile::unusableFolder_data()
{
    // The folder column is relative to the temporary folder.
    QTest::addColumn<QString>("folder"); // inside the temporary folder
    QTest::addColumn<QString>("reason");

    QTest::newRow("a file where the folder should be")
        << QStringLiteral("plain-file") << QStringLiteral("フォルダではありません");
    QTest::newRow("a folder that is not there")
        << QStringLiteral("missing") << QStringLiteral("がありません");
}

void TestHistoryFile::unusableFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    // The first row points into this regular file. The second row points into a folder that is
    // never created.
    writeAll(dir.filePath(QStringLiteral("plain-file")), "not a folder");
    const QString path = dir.filePath(folder + QStringLiteral("/MVMLDB.MVD"));

    const formats::Result result = formats::saveDrawHistory(path, elevenDraws());
    QVERIFY(!result);
    QVERIFY2(result.reason.contains(path), qPrintable(result.reason));
    QVERIFY2(result.reason.contains(reason), qPrintable(result.reason));
    // Neither a folder nor a temporary file may be created, and the stray regular file keeps its
    // contents.
    QCOMPARE(readAll(dir.filePath(QStringLiteral("plain-file"))), QByteArray("not a folder"));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("plain-file")});
}

void TestHistoryFile::strayCopiesGo_data()
{
    // The column chooses whether the cleanup is run directly or left to a save.
    QTest::addColumn<bool>("atStart"); // else by the next save

    QTest::newRow("the next save") << false;
    QTest::newRow("the next start") << true;
}

// What saves stopped half-way leave goes, and only that: a user's files of similar names stay.
void TestHistoryFile::strayCopiesGo()
{
    QFETCH(bool, atStart);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MVMLDB.MVD"));
    const QString backup = formats::historyBackupPath(path);
    writeAll(path, textOf(tenDraws(), LineBreak::CrLf));
    // An earlier version stopped between its steps: the backup and a spare name are the file.
    QCOMPARE(::link(qPrintable(path), qPrintable(backup)), 0);
    QCOMPARE(::link(qPrintable(path), qPrintable(backup + QStringLiteral(".k3x9q"))), 0);
    // This version's temporaries: a new file never put in place, a backup never moved on.
    writeAll(path + QStringLiteral(".yomikazu-Ab3dE9"), "half a new file");
    QCOMPARE(::link(qPrintable(path), qPrintable(backup + QStringLiteral(".yomikazu-zZ09qr"))), 0);
    // Each name looks like a leftover but does not match one exactly. It has an extra suffix, a
    // suffix one character short, an extra middle part, or a different base name, so the cleanup
    // must leave it alone.
    const QStringList users{
        QStringLiteral("MVMLDB.MVD.bak.mine"), QStringLiteral("MVMLDB.MVD.yomikazu-copy.txt"),
        QStringLiteral("MVMLDB.MVD.yomikazu-Ab3dE"),
        QStringLiteral("MVMLDB.MVD.old.yomikazu-Ab3dE9"), QStringLiteral("notes.yomikazu-Ab3dE9")};
    for (const QString& name : users)
        writeAll(dir.filePath(name), "the user's own file");
    // A folder with a leftover-like name must also survive, and it is kept in the expected list.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("MVMLDB.MVD.yomikazu-Folder")));

    if (atStart) {
        // Cleanup on its own must leave the history's contents as they were.
        formats::removeStrayHistoryCopies(path);
        QCOMPARE(readAll(path), textOf(tenDraws(), LineBreak::CrLf));
    } else {
        const formats::SaveOutcome saved = formats::saveDrawHistory(path, elevenDraws());
        QVERIFY2(saved, qPrintable(saved.reason));
        QCOMPARE(readAll(backup), textOf(tenDraws(), LineBreak::CrLf));
        // The outcome's stamp must match a fresh stamp of the file on disk, so a caller can use it
        // as what was last written for a later guarded save.
        QCOMPARE(saved.stamp, formats::stampHistoryFile(path));
    }
    QStringList expected = users;
    expected << QStringLiteral("MVMLDB.MVD") << QStringLiteral("MVMLDB.MVD.bak")
             << QStringLiteral("MVMLDB.MVD.yomikazu-Folder");
    // Both lists are sorted the same way, so the comparison does not depend on the order entryList
    // returns.
    expected.sort();
    QStringList found = entries(dir.path());
    found.sort();
    QCOMPARE(found, expected);
    for (const QString& name : users)
        QCOMPARE(readAll(dir.filePath(name)), QByteArray("the user's own file"));
}

void TestHistoryFile::guardedSaves_data()
{
    QTest::addColumn<bool>("fileChanged");
    QTest::addColumn<bool>("fewerDraws");
    QTest::addColumn<bool>("mayShrink");
    // An empty refusal marks a row where the save is expected to succeed.
    QTest::addColumn<QString>("refusal"); // empty: written

    QTest::newRow("as read, one draw more") << false << false << false << QString();
    QTest::newRow("as read, one draw less, allowed") << false << true << true << QString();
    QTest::newRow("as read, one draw less, not allowed")
        << false << true << false << QStringLiteral("減ってしまう");
    QTest::newRow("changed since it was read")
        << true << false << false << QStringLiteral("何も書き込んでいません");
}

void TestHistoryFile::guardedSaves()
{
    QFETCH(bool, fileChanged);
    QFETCH(bool, fewerDraws);
    QFETCH(bool, mayShrink);
    QFETCH(QString, refusal);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MVMLDB.MVD"));
    writeAll(path, textOf(tenDraws(), LineBreak::CrLf));
    // The stamp is taken right after the write. When fileChanged is set, the file is then
    // rewritten with the same draws in LF, so the bytes differ from what was stamped.
    const formats::HistoryStamp read = formats::stampHistoryFile(path);
    if (fileChanged)
        writeAll(path, textOf(tenDraws(), LineBreak::Lf));
    const QByteArray before = readAll(path);

    // The next history is either nine draws, one fewer than the file, or eleven.
    DrawHistory next = tenDraws();
    if (fewerDraws)
        next.removeLatest();
    else
        next = elevenDraws();
    // The options carry the stamp of what was read and whether the save may leave fewer draws than
    // the file holds.
    const formats::SaveOutcome saved = formats::saveDrawHistory(path, next, {read, mayShrink});
    QCOMPARE(saved.ok, refusal.isEmpty());
    QCOMPARE(saved.conflict, fileChanged);
    // An empty refusal is always contained, so this check passes on the rows where the save
    // succeeds.
    QVERIFY2(saved.reason.contains(refusal), qPrintable(saved.reason));
    // A refused save must leave the file's bytes exactly as they were before the call.
    if (!saved)
        QCOMPARE(readAll(path), before);
}

// Creates a main() with a non-GUI application. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestHistoryFile)
#include "tst_history_file.moc"
