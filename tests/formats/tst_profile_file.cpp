// Settings files read and written one key at a time, keeping everything else byte for byte.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "file_size_limit.h"
#include "formats/profile_file.h"
#include "hostile_files.h"
#include "test_files.h"

using formats::ProfileEntry;
using formats::profileValue;
using formats::readProfileFile;
using formats::readProfileString;
using formats::withProfileValue;
using formats::writeProfileString;
using formats::writeProfileStrings;
using testsupport::HostileFile;

using testsupport::modeOf;
using testsupport::readAll;
using testsupport::writeAll;

// The read and write slots test the in-memory parse and rewrite. The rest go through real files,
// covering permissions, failures, links and limits.
class TestProfileFile : public QObject
{
    Q_OBJECT

private slots:
    void fullDiskKeepsTheFile();
    void read_data();
    void read();
    void write_data();
    void write();
    void writeFileCreatesOwnerOnlyFile();
    void writeFileTightensExistingFile();
    void writeFileFailure_data();
    void writeFileFailure();
    void noSettingsFolderNamesTheFile();
    void readFileMissingGivesDefault();
    void savingAgainChangesNothing_data();
    void savingAgainChangesNothing();
    void namesStartingWithByteOrderMark();
    void severalKeysInOneSave();
    void hostileFile_data();
    void hostileFile();
    void sizeLimit_data();
    void sizeLimit();
    void linkIsReadButNeverRewritten();
};

void TestProfileFile::read_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("expected");

    // An empty file gives the default. "none" is used so that a default can be told apart from an
    // empty value.
    QTest::newRow("empty file") << QByteArray() << "none";
    QTest::newRow("key found") << QByteArray("[USER]\nIDNM=abc\nPSWD=p\n") << "abc";
    QTest::newRow("names in other case") << QByteArray("[user]\nidnm=abc\n") << "abc";
    QTest::newRow("spaces around names and value")
        << QByteArray("  [ USER ]  \n\tIDNM  =  a b c \t\n") << "a b c";
    QTest::newRow("CR LF lines") << QByteArray("[USER]\r\nIDNM=abc\r\nPSWD=p\r\n") << "abc";
    QTest::newRow("no final line break") << QByteArray("[USER]\r\nIDNM=abc") << "abc";
    // A key that is present with nothing after = gives an empty string, not the default.
    QTest::newRow("empty value is not the default")
        << QByteArray("[USER]\nIDNM=\nPSWD=secret\n") << "";
    QTest::newRow("key only in another section")
        << QByteArray("[OTHER]\nIDNM=no\n[USER]\nPSWD=p\n") << "none";
    QTest::newRow("commented-out key") << QByteArray("[USER]\n;IDNM=old\n# IDNM=old\n") << "none";
    // Only the first [USER] section is searched. The IDNM in the later duplicate is ignored.
    QTest::newRow("first section of the name counts")
        << QByteArray("[USER]\nPSWD=p\n[USER]\nIDNM=late\n") << "none";
    QTest::newRow("UTF-8 value") << QByteArray("[USER]\nIDNM=ポコタ君\n") << "ポコタ君";
    // A byte-order mark at the very start of the file is skipped before the first section is
    // parsed.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[USER]\nIDNM=abc\n") << "abc";
    QTest::newRow("equals sign inside the value") << QByteArray("[USER]\nIDNM=a=b\n") << "a=b";
    QTest::newRow("empty double quotes") << QByteArray("[USER]\nIDNM=\"\"\n") << "";
    QTest::newRow("single quotes, spaces inside kept")
        << QByteArray("[USER]\nIDNM = ' a b ' \r\n") << " a b ";
    QTest::newRow("only the outer pair stripped")
        << QByteArray("[USER]\nIDNM=\"'abc'\"\n") << "'abc'";
    // Quotes are stripped only as a matching pair at both ends. A mismatched pair or a lone quote
    // stays part of the value.
    QTest::newRow("mismatched quotes kept") << QByteArray("[USER]\nIDNM=\"abc'\n") << "\"abc'";
    QTest::newRow("lone quote kept") << QByteArray("[USER]\nIDNM=\"\n") << "\"";
    QTest::newRow("quotes inside the value kept")
        << QByteArray("[USER]\nIDNM=a\"b\"\n") << "a\"b\"";
    // A lone CR ends a line just as LF and CR LF do, and the three may be mixed in one file.
    QTest::newRow("lone CR lines") << QByteArray("[USER]\rPSWD=p\rIDNM=abc\r") << "abc";
    QTest::newRow("lone CR lines, key in another section")
        << QByteArray("[OTHER]\rIDNM=no\r[USER]\rPSWD=p\r") << "none";
    QTest::newRow("mixed line breaks")
        << QByteArray("[MAIN]\r\nX=1\n[USER]\rIDNM=abc\r\n") << "abc";
    // A U+FEFF after = is data, not a byte-order mark, so it is kept in the value.
    QTest::newRow("U+FEFF starting a value is part of it") << QByteArray("[USER]\nIDNM=\xEF\xBB\xBF"
                                                                         "abc\n")
                                                           << QStringLiteral("\uFEFFabc");
    QTest::newRow("U+FEFF starting a quoted value is part of it")
        << QByteArray("\xEF\xBB\xBF[USER]\nIDNM=\"\xEF\xBB\xBF\"\n") << QStringLiteral("\uFEFF");
}

void TestProfileFile::read()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, expected);
    QCOMPARE(profileValue(contents, "USER", "IDNM", "none"), expected);
}

void TestProfileFile::write_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // With no line break in the file to copy, LF is used.
    QTest::newRow("empty file gets the section")
        << QByteArray() << "id" << QByteArray("[USER]\nIDNM=id\n");
    QTest::newRow("value replaced, spacing and comments kept")
        << QByteArray("; by hand\r\n[USER]\r\nIDNM = old\r\nPSWD=x\r\n; end\r\n") << "id"
        << QByteArray("; by hand\r\n[USER]\r\nIDNM = id\r\nPSWD=x\r\n; end\r\n");
    QTest::newRow("names in other case keep their spelling")
        << QByteArray("[user]\nidnm=old\n") << "id" << QByteArray("[user]\nidnm=id\n");
    QTest::newRow("value emptied")
        << QByteArray("[USER]\nIDNM=old\n") << "" << QByteArray("[USER]\nIDNM=\n");
    // The key goes right after the section's last key, ahead of the comment and blank line that
    // follow it.
    QTest::newRow("key added after the last key of its section")
        << QByteArray("[USER]\nPSWD=x\n; note\n\n[OTHER]\nA=1\n") << "id"
        << QByteArray("[USER]\nPSWD=x\nIDNM=id\n; note\n\n[OTHER]\nA=1\n");
    QTest::newRow("key added to an empty section, CR LF kept")
        << QByteArray("[USER]\r\n[OTHER]\r\n") << "id"
        << QByteArray("[USER]\r\nIDNM=id\r\n[OTHER]\r\n");
    // A file without a final line break keeps lacking one. The new line is joined with a break
    // only before it.
    QTest::newRow("key added to a last line without line break")
        << QByteArray("[USER]\nPSWD=x") << "id" << QByteArray("[USER]\nPSWD=x\nIDNM=id");
    // Here the section is appended after the missing break is added, and the file's CR LF is used
    // throughout.
    QTest::newRow("section appended after a file without final line break")
        << QByteArray("[OTHER]\r\nA=1") << "id"
        << QByteArray("[OTHER]\r\nA=1\r\n[USER]\r\nIDNM=id\r\n");
    QTest::newRow("same key in another section untouched")
        << QByteArray("[OTHER]\nIDNM=keep\n") << "id"
        << QByteArray("[OTHER]\nIDNM=keep\n[USER]\nIDNM=id\n");
    QTest::newRow("bytes that are not UTF-8 survive")
        << QByteArray("; \x82\xA0\x82\xA2\n[USER]\nIDNM=old\n") << "id"
        << QByteArray("; \x82\xA0\x82\xA2\n[USER]\nIDNM=id\n");
    QTest::newRow("byte order mark kept") << QByteArray("\xEF\xBB\xBF[USER]\nIDNM=old\n") << "id"
                                          << QByteArray("\xEF\xBB\xBF[USER]\nIDNM=id\n");
    QTest::newRow("UTF-8 value") << QByteArray("[USER]\nIDNM=old\n") << "ポコタ君"
                                 << QByteArray("[USER]\nIDNM=ポコタ君\n");
    // Values the reader would change are quoted; it takes off exactly one pair.
    QTest::newRow("value in double quotes") << QByteArray("[USER]\nIDNM=old\n") << "\"abc\""
                                            << QByteArray("[USER]\nIDNM=\"\"abc\"\"\n");
    QTest::newRow("value in single quotes")
        << QByteArray("[USER]\nIDNM=old\n") << "'abc'" << QByteArray("[USER]\nIDNM=\"'abc'\"\n");
    QTest::newRow("value of two quote marks")
        << QByteArray() << "\"\"" << QByteArray("[USER]\nIDNM=\"\"\"\"\n");
    // The reader trims blanks around values, so values that start or end with a blank are quoted
    // to keep them.
    QTest::newRow("leading blank")
        << QByteArray("[USER]\nIDNM = old\n") << " abc" << QByteArray("[USER]\nIDNM = \" abc\"\n");
    QTest::newRow("trailing tab") << QByteArray("[USER]\nIDNM=old\n") << "abc\t"
                                  << QByteArray("[USER]\nIDNM=\"abc\t\"\n");
    QTest::newRow("only blanks") << QByteArray() << "  " << QByteArray("[USER]\nIDNM=\"  \"\n");
    // The reader keeps a quote mark at one end only, so no quoting is needed here.
    QTest::newRow("quote mark at one end only stays plain")
        << QByteArray() << "\"abc" << QByteArray("[USER]\nIDNM=\"abc\n");
    QTest::newRow("leading U+FEFF") << QByteArray() << QStringLiteral("\uFEFFabc")
                                    << QByteArray("[USER]\nIDNM=\xEF\xBB\xBF"
                                                  "abc\n");
    // In a lone-CR file, the existing key must be found and replaced, not appended a second time.
    QTest::newRow("lone CR file: the key is found, not added again")
        << QByteArray("[USER]\rIDNM=old\rPSWD=\r") << "id"
        << QByteArray("[USER]\rIDNM=id\rPSWD=\r");
    QTest::newRow("lone CR file: key added in the file's own line break")
        << QByteArray("[USER]\rPSWD=x\r[OTHER]\r") << "id"
        << QByteArray("[USER]\rPSWD=x\rIDNM=id\r[OTHER]\r");
    QTest::newRow("lone CR file: section appended")
        << QByteArray("[OTHER]\rA=1\r") << "id" << QByteArray("[OTHER]\rA=1\r[USER]\rIDNM=id\r");
}

void TestProfileFile::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    // Each write is checked twice: against the exact expected bytes, and by reading the value back
    // through profileValue.
    const QByteArray written = withProfileValue(before, "USER", "IDNM", value);
    QCOMPARE(written, after);
    QCOMPARE(profileValue(written, "USER", "IDNM", "none"), value);
}

void TestProfileFile::writeFileCreatesOwnerOnlyFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mvwmini.ini");
    // The second write adds PSWD with an empty value to the file that the first write created.
    QVERIFY(writeProfileString(path, "USER", "IDNM", "member").ok);
    QVERIFY(writeProfileString(path, "USER", "PSWD", "").ok);
    QCOMPARE(readAll(path), QByteArray("[USER]\nIDNM=member\nPSWD=\n"));
    QCOMPARE(readProfileString(path, "USER", "IDNM", ""), QString("member"));
    // A new settings file is created readable and writable by its owner only.
    QCOMPARE(modeOf(path), 0600u);
}

void TestProfileFile::writeFileTightensExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mvwmini.ini");
    writeAll(path, "[USER]\r\nIDNM=old\r\n");
    // A looser mode set beforehand is tightened to 0600 by the save. No second file is left in the
    // folder.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
    QVERIFY(writeProfileString(path, "USER", "IDNM", "new").ok);
    QCOMPARE(readAll(path), QByteArray("[USER]\r\nIDNM=new\r\n"));
    QCOMPARE(modeOf(path), 0600u);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"mvwmini.ini"});
}

void TestProfileFile::writeFileFailure_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason"); // a piece of the message

    QTest::newRow("folder missing") << "missing/mvwmini.ini"
                                    << "IDNM"
                                    << "id"
                                    << "そのファイルかフォルダがありません";
    QTest::newRow("path is a folder") << "folder"
                                      << "IDNM"
                                      << "id"
                                      << "フォルダ";
    // A line break in a value could start a new section, so the write is refused.
    QTest::newRow("value with a line break") << "mvwmini.ini"
                                             << "IDNM"
                                             << "id\r\n[EVIL]"
                                             << "改行";
    // A key containing = or made only of blanks could not be read back as the same key, so it is
    // refused.
    QTest::newRow("key with an equals sign") << "mvwmini.ini"
                                             << "ID=NM"
                                             << "id"
                                             << "キー名";
    QTest::newRow("empty key") << "mvwmini.ini"
                               << " "
                               << "id"
                               << "キー名";
    // A lone high surrogate has no UTF-8 encoding, so the write is refused.
    QTest::newRow("half a surrogate pair") << "mvwmini.ini"
                                           << "IDNM" << QString(QChar(0xD800)) << "サロゲート";
}

void TestProfileFile::writeFileFailure()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QByteArray original("[USER]\r\nIDNM=old\r\n");
    writeAll(dir.filePath("mvwmini.ini"), original);
    QVERIFY(QDir(dir.path()).mkdir("folder"));

    const formats::Result result =
        writeProfileString(dir.filePath(relativePath), "USER", key, value);
    QVERIFY(!result.ok);
    QVERIFY2(result.reason.contains(reason), qPrintable(result.reason));
    // Only rows that target a different path are also checked for naming that path in the message.
    if (relativePath != "mvwmini.ini")
        QVERIFY2(result.reason.contains(dir.filePath(relativePath)), qPrintable(result.reason));
    // Every refused write must leave the original file byte for byte, with no temporary file
    // beside it.
    QCOMPARE(readAll(dir.filePath("mvwmini.ini")), original);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"mvwmini.ini"});
}

// Without a home there is no settings path at all; the message still names the file.
void TestProfileFile::noSettingsFolderNamesTheFile()
{
    // An empty path stands for a missing settings folder. The message must still name mvwmini.ini,
    // not an empty name.
    const formats::Result result = writeProfileString(QString(), "USER", "IDNM", "id");
    QVERIFY(!result.ok);
    QVERIFY2(result.reason.contains(QStringLiteral("「mvwmini.ini」")), qPrintable(result.reason));
    QVERIFY2(!result.reason.contains(QStringLiteral("「」")), qPrintable(result.reason));
}

void TestProfileFile::readFileMissingGivesDefault()
{
    QTemporaryDir dir;
    QCOMPARE(readProfileString(dir.filePath("none.ini"), "USER", "IDNM", "dflt"), QString("dflt"));
    // A folder given as the path reads as absent and gives the default.
    QCOMPARE(readProfileString(dir.path(), "USER", "IDNM", "dflt"), QString("dflt"));
}

// Saving what was read must not change the file: no value may drift with each save.
void TestProfileFile::savingAgainChangesNothing_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("leading blank") << " a";
    QTest::newRow("blanks both sides") << "\t a b \t";
    QTest::newRow("quoted") << "\"a\"";
    QTest::newRow("leading U+FEFF") << QStringLiteral("\uFEFF a");
    QTest::newRow("plain") << "m123";
}

void TestProfileFile::savingAgainChangesNothing()
{
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = dir.filePath("mvwmini.ini");
    QVERIFY(writeProfileString(path, "USER", "IDNM", value).ok);
    const QByteArray first = readAll(path);
    // Each round reads the value and saves it unchanged. The bytes must match the first save
    // exactly, so quoting and trimming never drift.
    for (int save = 0; save < 3; ++save) {
        const QString read = readProfileString(path, "USER", "IDNM", "none");
        QCOMPARE(read, value);
        QVERIFY(writeProfileString(path, "USER", "IDNM", read).ok);
        QCOMPARE(readAll(path), first);
    }
}

// A leading U+FEFF is part of a name; only the file's own first bytes are a byte-order mark.
void TestProfileFile::namesStartingWithByteOrderMark()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mvwmini.ini");
    const QString section = QStringLiteral("\uFEFFUSER");
    const QString key = QStringLiteral("\uFEFFIDNM");
    for (const char* value : {"a", "b", "c"})
        QVERIFY(writeProfileString(path, section, key, value).ok);
    // The U+FEFF in the names is written as raw UTF-8 bytes inside the line. The file starts with
    // '[', so it has no byte-order mark of its own.
    QCOMPARE(readAll(path), QByteArray("[\xEF\xBB\xBFUSER]\n\xEF\xBB\xBFIDNM=c\n"));
    QCOMPARE(readProfileString(path, section, key, "none"), QString("c"));
    // Names without the leading U+FEFF do not match, so the plain lookup falls back to the
    // default.
    QCOMPARE(readProfileString(path, "USER", "IDNM", "none"), QString("none"));
}

// Both keys land in one save, or neither does.
void TestProfileFile::severalKeysInOneSave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mvwmini.ini");
    const QByteArray original("[USER]\r\nIDNM=old\r\nPSWD=hunter2\r\n");
    writeAll(path, original);

    // One invalid key refuses the whole batch, and the valid IDNM change is not written either.
    QVERIFY(!writeProfileStrings(path, "USER", {{"IDNM", "new"}, {"PS=WD", ""}}).ok);
    QCOMPARE(readAll(path), original);

    // Existing keys are replaced in place and the new one is appended after them, all with the
    // file's CR LF.
    QVERIFY(writeProfileStrings(path, "USER", {{"IDNM", "new"}, {"PSWD", ""}, {"NEW", "x"}}).ok);
    QCOMPARE(readAll(path), QByteArray("[USER]\r\nIDNM=new\r\nPSWD=\r\nNEW=x\r\n"));
}

void TestProfileFile::hostileFile_data()
{
    QTest::addColumn<HostileFile>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a named pipe") << HostileFile::Pipe << "名前付きパイプ";
    QTest::newRow("a link to /dev/zero") << HostileFile::DeviceLink << "デバイス";
    QTest::newRow("a sparse file of 1 GB") << HostileFile::SparseGigabyte << "1 MiB";
}

// Each ends at once with a message that names the file, and a save leaves it as it is.
void TestProfileFile::hostileFile()
{
    QFETCH(HostileFile, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("mvwmini.ini");
    QVERIFY(testsupport::makeHostileFile(kind, path));
    const QFileInfo before(path);

    // Memory and time are measured across read, read-string and write. A pipe must not block, a
    // device link must not be read without end, and a 1 GB sparse file must not be loaded.
    const long memoryBefore = testsupport::peakMemoryMiB();
    QElapsedTimer timer;
    timer.start();
    // The buffer starts non-empty to show that a failed read clears it rather than leaving stale
    // data.
    QByteArray contents = "stale";
    const formats::Result read = readProfileFile(path, contents);
    QCOMPARE(readProfileString(path, "USER", "IDNM", "dflt"), QString("dflt"));
    const formats::Result written = writeProfileString(path, "USER", "IDNM", "id");
    QVERIFY2(timer.elapsed() < 1000, QByteArray::number(timer.elapsed()));
    QVERIFY(testsupport::peakMemoryMiB() - memoryBefore < 64);

    QVERIFY(!read.ok);
    QVERIFY(contents.isEmpty());
    QVERIFY2(read.reason.contains(path) && read.reason.contains(reason), qPrintable(read.reason));
    QVERIFY(!written.ok);
    QVERIFY2(written.reason.contains(path), qPrintable(written.reason));
    const QFileInfo after(path);
    // The refused write must not replace the entry. A link stays a link, the size is unchanged and
    // no other entry appears.
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.size(), before.size());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList{"mvwmini.ini"});
}

void TestProfileFile::sizeLimit_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::newRow("at the limit") << formats::ProfileFileLimit;
    QTest::newRow("one byte over") << formats::ProfileFileLimit + 1;
}

void TestProfileFile::sizeLimit()
{
    QFETCH(qsizetype, size);
    QTemporaryDir dir;
    const QString path = dir.filePath("mvwmini.ini");
    const QByteArray entry = "[USER]\nIDNM=far\n";
    // Newlines pad the file so its total size is exactly size, with the key at the very end. For
    // example, one byte over ProfileFileLimit fails the read, gives "none" and refuses the write.
    writeAll(path, QByteArray(size - entry.size(), '\n') + entry);
    const bool fits = size <= formats::ProfileFileLimit;

    QByteArray contents;
    const formats::Result read = readProfileFile(path, contents);
    QCOMPARE(read.ok, fits);
    QCOMPARE(readProfileString(path, "USER", "IDNM", "none"), QString(fits ? "far" : "none"));
    QCOMPARE(writeProfileString(path, "USER", "IDNM", "near").ok, fits);
    if (!fits) {
        QVERIFY2(read.reason.contains("上限の 1 MiB を超えています"), qPrintable(read.reason));
        // An over-limit file is left at its exact size by the refused write.
        QCOMPARE(QFileInfo(path).size(), size);
    }
}

// The user may link the settings elsewhere; a save would write through the link and change the
// target's mode, so it is refused and says why.
void TestProfileFile::linkIsReadButNeverRewritten()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("shared.ini");
    const QByteArray original("[USER]\nIDNM=old\n");
    writeAll(target, original);
    // A save through the link would set the target to 0600. The refusal must keep the target's
    // bytes and its 0644 mode.
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0644) == 0);
    const QString path = dir.filePath("mvwmini.ini");
    QVERIFY(QFile::link(target, path));

    QCOMPARE(readProfileString(path, "USER", "IDNM", "none"), QString("old"));
    const formats::Result written = writeProfileString(path, "USER", "IDNM", "new");
    QVERIFY(!written.ok);
    QVERIFY2(written.reason.contains(path) && written.reason.contains("シンボリックリンク"),
             qPrintable(written.reason));
    QCOMPARE(readAll(target), original);
    QCOMPARE(modeOf(target), 0644u);
    QVERIFY(QFileInfo(path).isSymLink());
}

// A save that runs out of room fails and leaves the file as it was, not cut short.
void TestProfileFile::fullDiskKeepsTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mvwmini.ini"));
    const QByteArray before = "[USER]\nIDNM=m123\nPSWD=\n";
    {
        // The file is written with QFile inside its own scope, so it is closed before the save
        // runs.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    // 4000 characters are far over the 1024-byte file size limit set below.
    const QString longIdentifier(4000, QLatin1Char('x'));
    formats::Result saved;
    {
        // The limit applies only inside this block, so the read-back below is not affected by it.
        testsupport::FileSizeLimit limit(1024);
        saved = formats::writeProfileString(path, QStringLiteral("USER"), QStringLiteral("IDNM"),
                                            longIdentifier);
    }
    QVERIFY(!saved.ok);
    QVERIFY2(saved.reason.contains(QStringLiteral("mvwmini.ini")), qPrintable(saved.reason));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file must still hold its old bytes, not a cut-off new version.
    QCOMPARE(file.readAll(), before);
}

QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profile_file.moc"
