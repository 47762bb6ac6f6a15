// Settings files read and written one key at a time, keeping everything else byte for byte.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "services/profile_file.h"

using services::profileValue;
using services::readProfileString;
using services::withProfileValue;
using services::writeProfileString;

namespace {

// Returns a marker instead of an empty array when the file cannot be opened, so an unreadable file
// never matches an expected empty content.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Keeps the permission bits along with setuid, setgid and sticky; a failed stat gives 0, which no
// expected mode equals.
unsigned modeOf(const QString& path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

} // namespace

class TestProfileFile : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void write_data();
    void write();
    void writeFileCreatesOwnerOnlyFile();
    void writeFileTightensExistingFile();
    void writeFileFailure_data();
    void writeFileFailure();
    void readFileMissingGivesDefault();
};

void TestProfileFile::read_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("expected");

    // The default "none" differs from every value the rows expect to find, so a missing key and an
    // empty value can be told apart.
    QTest::newRow("empty file") << QByteArray() << "none";
    QTest::newRow("key found") << QByteArray("[USER]\nIDNM=abc\nPSWD=p\n") << "abc";
    QTest::newRow("names in other case") << QByteArray("[user]\nidnm=abc\n") << "abc";
    QTest::newRow("spaces around names and value")
        << QByteArray("  [ USER ]  \n\tIDNM  =  a b c \t\n") << "a b c";
    QTest::newRow("CR LF lines") << QByteArray("[USER]\r\nIDNM=abc\r\nPSWD=p\r\n") << "abc";
    QTest::newRow("no final line break") << QByteArray("[USER]\r\nIDNM=abc") << "abc";
    QTest::newRow("empty value is not the default")
        << QByteArray("[USER]\nIDNM=\nPSWD=secret\n") << "";
    QTest::newRow("key only in another section")
        << QByteArray("[OTHER]\nIDNM=no\n[USER]\nPSWD=p\n") << "none";
    QTest::newRow("commented-out key") << QByteArray("[USER]\n;IDNM=old\n# IDNM=old\n") << "none";
    // Only the first [USER] section is searched: IDNM in the second one is not found, so the
    // default comes back.
    QTest::newRow("first section of the name counts")
        << QByteArray("[USER]\nPSWD=p\n[USER]\nIDNM=late\n") << "none";
    QTest::newRow("UTF-8 value") << QByteArray("[USER]\nIDNM=ポコタ君\n") << "ポコタ君";
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[USER]\nIDNM=abc\n") << "abc";
    QTest::newRow("equals sign inside the value") << QByteArray("[USER]\nIDNM=a=b\n") << "a=b";
    QTest::newRow("empty double quotes") << QByteArray("[USER]\nIDNM=\"\"\n") << "";
    // The spaces around "=" and after the closing quote are trimmed, leaving "' a b '"; then the
    // matching outer quotes go, giving " a b ".
    QTest::newRow("single quotes, spaces inside kept")
        << QByteArray("[USER]\nIDNM = ' a b ' \r\n") << " a b ";
    QTest::newRow("only the outer pair stripped")
        << QByteArray("[USER]\nIDNM=\"'abc'\"\n") << "'abc'";
    // Only a matching pair of quotes at both ends is stripped; here the two ends differ, so the
    // value stays as written.
    QTest::newRow("mismatched quotes kept") << QByteArray("[USER]\nIDNM=\"abc'\n") << "\"abc'";
    QTest::newRow("lone quote kept") << QByteArray("[USER]\nIDNM=\"\n") << "\"";
    QTest::newRow("quotes inside the value kept")
        << QByteArray("[USER]\nIDNM=a\"b\"\n") << "a\"b\"";
}

void TestProfileFile::read()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, expected);
    // Works on bytes in memory; the helpers that touch files are checked by the tests that follow.
    QCOMPARE(profileValue(contents, "USER", "IDNM", "none"), expected);
}

void TestProfileFile::write_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("empty file gets the section")
        << QByteArray() << "id" << QByteArray("[USER]\nIDNM=id\n");
    QTest::newRow("value replaced, spacing and comments kept")
        << QByteArray("; by hand\r\n[USER]\r\nIDNM = old\r\nPSWD=x\r\n; end\r\n") << "id"
        << QByteArray("; by hand\r\n[USER]\r\nIDNM = id\r\nPSWD=x\r\n; end\r\n");
    QTest::newRow("names in other case keep their spelling")
        << QByteArray("[user]\nidnm=old\n") << "id" << QByteArray("[user]\nidnm=id\n");
    QTest::newRow("value emptied")
        << QByteArray("[USER]\nIDNM=old\n") << "" << QByteArray("[USER]\nIDNM=\n");
    // The new key goes right after PSWD, the last key line of [USER], ahead of the comment and the
    // blank line that follow it.
    QTest::newRow("key added after the last key of its section")
        << QByteArray("[USER]\nPSWD=x\n; note\n\n[OTHER]\nA=1\n") << "id"
        << QByteArray("[USER]\nPSWD=x\nIDNM=id\n; note\n\n[OTHER]\nA=1\n");
    // The line break the file already uses, CR LF here, is reused for the added line.
    QTest::newRow("key added to an empty section, CR LF kept")
        << QByteArray("[USER]\r\n[OTHER]\r\n") << "id"
        << QByteArray("[USER]\r\nIDNM=id\r\n[OTHER]\r\n");
    // With no final line break, one is inserted before the new key and none is added after it.
    QTest::newRow("key added to a last line without line break")
        << QByteArray("[USER]\nPSWD=x") << "id" << QByteArray("[USER]\nPSWD=x\nIDNM=id");
    // A section appended at the end gets a line break before it and after each of its lines, in
    // the file's CR LF style.
    QTest::newRow("section appended after a file without final line break")
        << QByteArray("[OTHER]\r\nA=1") << "id"
        << QByteArray("[OTHER]\r\nA=1\r\n[USER]\r\nIDNM=id\r\n");
    QTest::newRow("same key in another section untouched")
        << QByteArray("[OTHER]\nIDNM=keep\n") << "id"
        << QByteArray("[OTHER]\nIDNM=keep\n[USER]\nIDNM=id\n");
    // The file is edited as bytes, so lines that are not valid UTF-8 come out unchanged.
    QTest::newRow("bytes that are not UTF-8 survive")
        << QByteArray("; \x82\xA0\x82\xA2\n[USER]\nIDNM=old\n") << "id"
        << QByteArray("; \x82\xA0\x82\xA2\n[USER]\nIDNM=id\n");
    QTest::newRow("byte order mark kept") << QByteArray("\xEF\xBB\xBF[USER]\nIDNM=old\n") << "id"
                                          << QByteArray("\xEF\xBB\xBF[USER]\nIDNM=id\n");
    QTest::newRow("UTF-8 value") << QByteArray("[USER]\nIDNM=old\n") << "ポコタ君"
                                 << QByteArray("[USER]\nIDNM=ポコタ君\n");
}

void TestProfileFile::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    const QByteArray written = withProfileValue(before, "USER", "IDNM", value);
    QCOMPARE(written, after);
    // Reading the written bytes back gives the value, so writing and reading agree on every row.
    QCOMPARE(profileValue(written, "USER", "IDNM", "none"), value);
}

void TestProfileFile::writeFileCreatesOwnerOnlyFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mvwmini.ini");
    // The first write creates the file with the section; the second adds PSWD beneath IDNM in the
    // same section.
    QVERIFY(writeProfileString(path, "USER", "IDNM", "member").ok);
    QVERIFY(writeProfileString(path, "USER", "PSWD", "").ok);
    QCOMPARE(readAll(path), QByteArray("[USER]\nIDNM=member\nPSWD=\n"));
    QCOMPARE(readProfileString(path, "USER", "IDNM", ""), QString("member"));
    // 0600: only the owner may read or write the file.
    QCOMPARE(modeOf(path), 0600u);
}

void TestProfileFile::writeFileTightensExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mvwmini.ini");
    writeAll(path, "[USER]\r\nIDNM=old\r\n");
    // Group and others may read the file before the write; after it they may not.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
    QVERIFY(writeProfileString(path, "USER", "IDNM", "new").ok);
    QCOMPARE(readAll(path), QByteArray("[USER]\r\nIDNM=new\r\n"));
    QCOMPARE(modeOf(path), 0600u);
    // Only the settings file remains in the folder, so the write leaves no temporary or backup
    // file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"mvwmini.ini"});
}

void TestProfileFile::writeFileFailure_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("folder missing") << "missing/mvwmini.ini"
                                    << "IDNM"
                                    << "id";
    QTest::newRow("path is a folder") << "folder"
                                      << "IDNM"
                                      << "id";
    // A line break in the value would otherwise start a new line in the file, here a new section
    // header.
    QTest::newRow("value with a line break") << "mvwmini.ini"
                                             << "IDNM"
                                             << "id\r\n[EVIL]";
    QTest::newRow("key with an equals sign") << "mvwmini.ini"
                                             << "ID=NM"
                                             << "id";
    // A key of only a space counts as empty.
    QTest::newRow("empty key") << "mvwmini.ini"
                               << " "
                               << "id";
}

void TestProfileFile::writeFileFailure()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QByteArray original("[USER]\r\nIDNM=old\r\n");
    writeAll(dir.filePath("mvwmini.ini"), original);
    // The "path is a folder" row targets this folder; QDir::Files does not list folders, so the
    // final check still expects a single file.
    QVERIFY(QDir(dir.path()).mkdir("folder"));

    const services::ServiceResult result =
        writeProfileString(dir.filePath(relativePath), "USER", key, value);
    QVERIFY(!result.ok);
    QVERIFY(!result.reason.isEmpty());
    // Every failure leaves the existing file byte for byte as it was and creates no other file.
    QCOMPARE(readAll(dir.filePath("mvwmini.ini")), original);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"mvwmini.ini"});
}

void TestProfileFile::readFileMissingGivesDefault()
{
    QTemporaryDir dir;
    QCOMPARE(readProfileString(dir.filePath("none.ini"), "USER", "IDNM", "dflt"), QString("dflt"));
    // A folder path is read like a missing file: the default comes back.
    QCOMPARE(readProfileString(dir.path(), "USER", "IDNM", "dflt"), QString("dflt"));
}

QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profile_file.moc"
