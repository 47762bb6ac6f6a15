/*
 * Drives the login dialog against a settings file in a fresh temporary folder, which each case
 * makes the program folder. A fake secret store records every call made to it. Each case writes or
 * withholds the file, opens the dialog, types an identifier and a password, and then checks the
 * file's exact bytes, its permissions, what the store received and which message boxes appeared. A
 * case queues its answer to a message box before the action that shows it, and reads the shown
 * boxes afterwards with takeShown. cleanup fails on any box left unread or any window left open,
 * and it restores folder rights so the temporary folder can be removed.
 */
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <unistd.h>

#include "fakes.h"
#include "hostile_files.h"
#include "modal.h"
#include "services/program_dir.h"
#include "ui/login/login_window.h"
#include "ui/look/look.h"
#include "ui/widgets/message_box.h"
#include "widgets.h"

using namespace ui;

namespace {

// Shown when the file holds no non-empty IDNM in a USER section. The data rows show that the
// section and key names match in any letter case.
const QString NotRegistered = QStringLiteral(
    "未登録です。下記の項目を入力して下さい。この機能をご利用になられない場合は入力不要です。");
// Shown when an identifier is stored. A reopened dialog still leaves both boxes empty.
const QString Registered = QStringLiteral("登録済みです。修正する場合は再度入力して下さい。");

// A hand-made file of the kind an earlier version left behind: comments, another section, CR LF
// lines and the password in the clear.
const QByteArray OldFile = "; morvane studio\r\n[MAIN]\r\nX=1\r\n\r\n[USER]\r\nIDNM=old\r\n"
                           "PSWD=hunter2\r\n; end\r\n";

template <typename T> T* child(const QWidget& window, const QString& name)
{
    return testsupport::childOrFail<T>(window, name);
}

QLineEdit* userName(const LoginWindow& w)
{
    return child<QLineEdit>(w, QStringLiteral("userNameEdit"));
}
QLineEdit* password(const LoginWindow& w)
{
    return child<QLineEdit>(w, QStringLiteral("passwordEdit"));
}
QPushButton* okButton(const LoginWindow& w)
{
    return child<QPushButton>(w, QStringLiteral("okButton"));
}
QString statusText(const LoginWindow& w)
{
    return child<QLabel>(w, QStringLiteral("registrationLabel"))->text();
}

// Types key by key; QTest::keyClicks takes ASCII only.
void type(QLineEdit* box, const QString& text)
{
    // Each character is sent as text with no key code, so full-width and Japanese characters such
    // as 会員42 reach the box as typed.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void fill(const LoginWindow& window, const QString& identifier, const QString& secret)
{
    type(userName(window), identifier);
    type(password(window), secret);
}

std::optional<QByteArray> contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void write(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

class TestLoginWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installJapaneseFonts(); }
    void init();
    void cleanup();

    void look();
    void storesThroughOpenOkReopen_data();
    void storesThroughOpenOkReopen();
    void okFollowsTheIdentifier();
    void leavingTouchesNothing_data();
    void leavingTouchesNothing();
    void unwritableFileWarnsAndStaysOpen_data();
    void unwritableFileWarnsAndStaysOpen();
    void passwordGoesToTheSecretStore_data();
    void passwordGoesToTheSecretStore();
    void hostileSettingsFile_data();
    void hostileSettingsFile();
    void linkedSettingsFileIsNotRewritten();

private:
    // A new temporary folder for each case, made in init and removed in cleanup.
    std::unique_ptr<QTemporaryDir> dir_;
    // While this object exists, the program folder resolves to dir_, so the dialog reads and
    // writes mvwmini.ini there.
    std::unique_ptr<services::ScopedProgramDir> programDir_;
    // Reset in init. Cases read its stored value and its list of calls, and set failWith to make
    // it refuse.
    testsupport::FakeSecretStore secrets_;

    QString settingsPath() const { return dir_->filePath(QStringLiteral("mvwmini.ini")); }
};

void TestLoginWindow::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    programDir_ = std::make_unique<services::ScopedProgramDir>(dir_->path());
    secrets_ = testsupport::FakeSecretStore();
    MessageBoxes::reset();
}

void TestLoginWindow::cleanup()
{
    // The program folder override is dropped before the folder itself. Owner rights are restored
    // because one case makes the folder read-only, which would block its removal.
    programDir_.reset();
    QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    dir_.reset();
    // Any message box that a case did not take with takeShown fails that case here.
    QVERIFY2(MessageBoxes::takeShown().isEmpty(), "a message box nobody expected");
    MessageBoxes::reset();
    const QStringList open = testsupport::visibleTopLevelWindows();
    QVERIFY2(open.isEmpty(), qPrintable(open.join(u' ') + QStringLiteral(" left open")));
}

void TestLoginWindow::look()
{
    LoginWindow window(secrets_);
    QCOMPARE(window.windowTitle(), QStringLiteral("ダウンロードコーナー用ログオン"));
    // The opening bracket is ASCII and the closing one full-width, as the maker wrote it.
    QCOMPARE(
        child<QLabel>(window, QStringLiteral("instructionLabel"))->text(),
        QStringLiteral("既に当サイトにて会員登録手続き済みの方は送信されたメールに記載されている"
                       "[ID番号」及び「パスワード」を入力いただくと手間が省けて便利です。"
                       "ぜひ御利用下さい！"));
    QCOMPARE(child<QLabel>(window, QStringLiteral("userNameCaption"))->text(),
             QStringLiteral("ID番号"));
    QCOMPARE(child<QLabel>(window, QStringLiteral("passwordCaption"))->text(),
             QStringLiteral("ﾊﾟｽﾜｰﾄﾞ"));
    QCOMPARE(child<QPushButton>(window, QStringLiteral("cancelButton"))->text(),
             QStringLiteral("ｷｬﾝｾﾙ"));

    // Both status texts and the explanation must show whole in their designed boxes.
    auto* status = child<QLabel>(window, QStringLiteral("registrationLabel"));
    for (const QString& text : {NotRegistered, Registered}) {
        status->setText(text);
        // heightForWidth gives the height the wrapped text needs at the label's width, and that
        // height must not exceed the designed one.
        QVERIFY2(status->heightForWidth(status->width()) <= status->height(), qPrintable(text));
    }
    for (const char* name : {"instructionLabel", "userNameCaption", "passwordCaption"}) {
        auto* label = child<QLabel>(window, QString::fromLatin1(name));
        // A label passes if its text fits on one line, or if the text wrapped at the label's width
        // fits its height.
        QVERIFY2(label->sizeHint().width() <= label->width() ||
                     label->heightForWidth(label->width()) <= label->height(),
                 name);
    }

    QTest::keyClicks(password(window), QStringLiteral("abc"));
    // The password box echoes one asterisk per character typed.
    QCOMPARE(password(window)->displayText(), QStringLiteral("***"));

    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // In reading order, from the first field.
    QWidget* first = QApplication::focusWidget();
    QCOMPARE(first->objectName(), QStringLiteral("userNameEdit"));
    QStringList order;
    // Follows the focus chain from the first field round to itself, keeping only the widgets that
    // Tab stops at.
    for (QWidget* w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            order << w->objectName();
    QCOMPARE(order, (QStringList{"passwordEdit", "okButton", "cancelButton"}));
    window.reject();
}

void TestLoginWindow::storesThroughOpenOkReopen_data()
{
    // before is written as the file's bytes unless it is null. after is the exact file expected
    // once the given identifier and the password pw are accepted.
    QTest::addColumn<QByteArray>("before"); // null: no file
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("no file") << QByteArray() << NotRegistered << QStringLiteral("m123")
                             << QByteArray("[USER]\nIDNM=m123\nPSWD=\n");
    QTest::newRow("identifier only in another section")
        << QByteArray("; settings\n[MAIN]\nIDNM=elsewhere\n") << NotRegistered
        << QStringLiteral("m123")
        << QByteArray("; settings\n[MAIN]\nIDNM=elsewhere\n[USER]\nIDNM=m123\nPSWD=\n");
    // The existing key keeps its case and its leading space but loses the trailing one. PSWD= is
    // added at the end of the section, before its blank line.
    QTest::newRow("names in other case, spaces and comments kept")
        << QByteArray("[user]\n; member\n idnm = old \nOther=2\n\n[MAIN]\nX=1\n") << Registered
        << QStringLiteral("m123")
        << QByteArray("[user]\n; member\n idnm = m123\nOther=2\nPSWD=\n\n[MAIN]\nX=1\n");
    // An empty IDNM counts as not registered, and a password left in the file is cleared.
    QTest::newRow("empty identifier beside a password")
        << QByteArray("[USER]\nIDNM=\nPSWD=secret\n") << NotRegistered << QStringLiteral("m123")
        << QByteArray("[USER]\nIDNM=m123\nPSWD=\n");
    // CR LF line ends, the other section and the comments all survive, and the clear-text password
    // is emptied.
    QTest::newRow("CR LF lines and a clear-text password")
        << OldFile << Registered << QStringLiteral("会員42")
        << QByteArray("; morvane studio\r\n[MAIN]\r\nX=1\r\n\r\n[USER]\r\nIDNM=会員42\r\n"
                      "PSWD=\r\n; end\r\n");
}

void TestLoginWindow::storesThroughOpenOkReopen()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, status);
    QFETCH(QString, identifier);
    QFETCH(QByteArray, after);
    if (!before.isNull())
        write(settingsPath(), before);

    {
        // The dialog lives only inside this block, so it is gone before the file is read.
        LoginWindow window(secrets_);
        QCOMPARE(statusText(window), status);
        QVERIFY(userName(window)->text().isEmpty());
        QVERIFY(password(window)->text().isEmpty());
        QVERIFY(!okButton(window)->isEnabled());
        fill(window, identifier, QStringLiteral("pw"));
        QTest::mouseClick(okButton(window), Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    QCOMPARE(contents(settingsPath()).value_or("<none>"), after);
    // The saved file must be readable and writable by its owner only.
    QCOMPARE(QFile::permissions(settingsPath()),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QCOMPARE(secrets_.stored, QStringLiteral("pw"));

    // A second dialog reads the saved file back. It shows the registered text but fills in neither
    // box.
    LoginWindow reopened(secrets_);
    QCOMPARE(statusText(reopened), Registered);
    QVERIFY(userName(reopened)->text().isEmpty());
    QVERIFY(password(reopened)->text().isEmpty());
}

void TestLoginWindow::okFollowsTheIdentifier()
{
    LoginWindow window(secrets_);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // A password alone does not make OK pressable, and Enter then stores nothing.
    QTest::keyClicks(password(window), QStringLiteral("pw"));
    QVERIFY(!okButton(window)->isEnabled());
    QTest::keyClick(password(window), Qt::Key_Return);
    QVERIFY(window.isVisible());
    // While OK is disabled, Return writes no file and makes no call to the store.
    QVERIFY(!QFile::exists(settingsPath()));
    QVERIFY(secrets_.calls.isEmpty());

    // Typing one letter enables OK and erasing it disables OK again, after which Enter in the
    // identifier box leaves the dialog open.
    QTest::keyClick(userName(window), Qt::Key_A);
    QVERIFY(okButton(window)->isEnabled());
    QTest::keyClick(userName(window), Qt::Key_Backspace);
    QVERIFY(!okButton(window)->isEnabled());
    QTest::keyClick(userName(window), Qt::Key_Enter);
    QVERIFY(window.isVisible());

    // With identifier b, Return in the password box accepts the dialog and writes IDNM=b with an
    // empty PSWD.
    QTest::keyClick(userName(window), Qt::Key_B);
    QTest::keyClick(password(window), Qt::Key_Return);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(contents(settingsPath()).value_or("<none>"), QByteArray("[USER]\nIDNM=b\nPSWD=\n"));
}

// Four ways to leave: the Cancel button, Esc, the window's close box, and Return while Cancel has
// the focus.
void TestLoginWindow::leavingTouchesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << QStringLiteral("cancel");
    QTest::newRow("Esc") << QStringLiteral("esc");
    QTest::newRow("close box") << QStringLiteral("close");
    QTest::newRow("Enter on the focused Cancel button") << QStringLiteral("enter on cancel");
}

void TestLoginWindow::leavingTouchesNothing()
{
    QFETCH(QString, how);
    write(settingsPath(), OldFile);
    // The modification time is taken first, so a rewrite with the same bytes would still be
    // caught.
    const QDateTime modified = QFileInfo(settingsPath()).lastModified();

    LoginWindow window(secrets_);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    fill(window, QStringLiteral("new"), QStringLiteral("pw"));
    if (how == QLatin1String("cancel"))
        QTest::mouseClick(child<QPushButton>(window, QStringLiteral("cancelButton")),
                          Qt::LeftButton);
    else if (how == QLatin1String("esc"))
        QTest::keyClick(userName(window), Qt::Key_Escape);
    else if (how == QLatin1String("enter on cancel")) {
        auto* cancel = child<QPushButton>(window, QStringLiteral("cancelButton"));
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Return);
    } else
        QVERIFY(window.close());

    // Every way out must leave the dialog hidden and rejected, with the file's bytes and time
    // unchanged and no call made to the store.
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Rejected));
    QCOMPARE(contents(settingsPath()).value_or("<none>"), OldFile);
    QCOMPARE(QFileInfo(settingsPath()).lastModified(), modified);
    QVERIFY(secrets_.calls.isEmpty());
}

void TestLoginWindow::unwritableFileWarnsAndStaysOpen_data()
{
    QTest::addColumn<bool>("readOnlyFolder"); // else the program's folder has gone
    QTest::newRow("read-only folder") << true;
    QTest::newRow("missing folder") << false;
}

void TestLoginWindow::unwritableFileWarnsAndStaysOpen()
{
    QFETCH(bool, readOnlyFolder);
    QString path = settingsPath();
    if (readOnlyFolder) {
        // A process whose effective user id is 0 ignores folder permissions, so the read-only row
        // is skipped there.
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders");
        write(path, OldFile);
        // The owner keeps read and search rights on the folder but loses write.
        QVERIFY(QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::ExeOwner));
    } else {
        const QString gone = dir_->filePath(QStringLiteral("gone"));
        // The override is released before a new one points at a subfolder that does not exist.
        // path follows it so the message can be matched.
        programDir_.reset();
        programDir_ = std::make_unique<services::ScopedProgramDir>(gone);
        path = QDir(gone).filePath(QStringLiteral("mvwmini.ini"));
    }

    LoginWindow window(secrets_);
    window.show();
    fill(window, QStringLiteral("m123"), QStringLiteral("pw"));
    // One OK answer is queued for the warning the save is expected to show.
    MessageBoxes::queueAnswer(QMessageBox::Ok);
    QTest::mouseClick(okButton(window), Qt::LeftButton);

    const QList<MessageRequest> shown = MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    // What, where and the system's reason why.
    QVERIFY2(shown[0].text.startsWith(QStringLiteral("設定ファイルを保存できませんでした。\r\n")),
             qPrintable(shown[0].text));
    QVERIFY2(shown[0].text.contains(path), qPrintable(shown[0].text));
    QVERIFY2(shown[0].text.contains(readOnlyFolder
                                        ? QStringLiteral("アクセスする権限がありません")
                                        : QStringLiteral("そのファイルかフォルダがありません")),
             qPrintable(shown[0].text));
    QCOMPARE(shown[0].icon, MessageIcon::Warning);
    QVERIFY(window.isVisible());
    QCOMPARE(userName(window)->text(), QStringLiteral("m123"));
    QVERIFY(secrets_.calls.isEmpty());
    // In the read-only folder the old file is unchanged, and no file appears in the missing
    // folder.
    QCOMPARE(contents(path).value_or("<none>"), readOnlyFolder ? OldFile : QByteArray("<none>"));
    window.reject();
}

void TestLoginWindow::passwordGoesToTheSecretStore_data()
{
    QTest::addColumn<QString>("password");
    // An empty storeFailure lets the store succeed. Otherwise it is the error the store reports,
    // and calls lists the store operations expected.
    QTest::addColumn<QString>("storeFailure");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("warning"); // empty: none

    QTest::newRow("password stored")
        << QStringLiteral("pw") << QString() << QStringList{"Store"} << QString();
    QTest::newRow("empty password removes the stored one")
        << QString() << QString() << QStringList{"Remove"} << QString();
    QTest::newRow("store refuses the password")
        << QStringLiteral("pw") << QStringLiteral("鍵束がロックされています")
        << QStringList{"Store"}
        << QStringLiteral("パスワードを安全に保存できませんでした。\r\n鍵束がロックされています");
    QTest::newRow("store refuses the removal quietly")
        << QString() << QStringLiteral("no secret service") << QStringList{"Remove"} << QString();
}

void TestLoginWindow::passwordGoesToTheSecretStore()
{
    QFETCH(QString, password);
    QFETCH(QString, storeFailure);
    QFETCH(QStringList, calls);
    QFETCH(QString, warning);
    write(settingsPath(), OldFile);
    // An old secret is stored first, so a store must replace it and a removal must clear it.
    secrets_.stored = QStringLiteral("old secret");
    secrets_.failWith = storeFailure;

    LoginWindow window(secrets_);
    window.show();
    fill(window, QStringLiteral("m123"), password);
    if (!warning.isEmpty())
        MessageBoxes::queueAnswer(QMessageBox::Ok);
    QTest::mouseClick(okButton(window), Qt::LeftButton);

    QCOMPARE(secrets_.calls, calls);
    // The stored value is checked only when the store is set to succeed. An empty password must
    // leave it empty.
    if (storeFailure.isEmpty())
        QCOMPARE(secrets_.stored, password);
    const QList<MessageRequest> shown = MessageBoxes::takeShown();
    QCOMPARE(shown.size(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty()) {
        QCOMPARE(shown[0].text, warning);
        QCOMPARE(shown[0].icon, MessageIcon::Warning);
    }
    // The identifier is saved whatever the store did, and the password lands nowhere in the file.
    QVERIFY(!window.isVisible());
    // The file starts as OldFile with CR LF lines, and the saved USER section keeps them.
    const QByteArray saved = contents(settingsPath()).value_or("<none>");
    QVERIFY(saved.contains("IDNM=m123\r\nPSWD=\r\n"));
    // The old clear-text password must be gone from the file, and the new password must not appear
    // in it.
    QVERIFY(!saved.contains("hunter2"));
    QVERIFY(password.isEmpty() || !saved.contains(password.toUtf8()));
}

void TestLoginWindow::hostileSettingsFile_data()
{
    // reason is a fragment the opening warning must contain for each kind: the pipe, the device
    // behind the link, or the 1 MiB size for the sparse gigabyte.
    QTest::addColumn<testsupport::HostileFile>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a named pipe") << testsupport::HostileFile::Pipe
                                  << QStringLiteral("名前付きパイプ");
    QTest::newRow("a link to /dev/zero")
        << testsupport::HostileFile::DeviceLink << QStringLiteral("デバイス");
    QTest::newRow("a sparse file of 1 GB")
        << testsupport::HostileFile::SparseGigabyte << QStringLiteral("1 MiB");
}

// The window opens at once and says what is wrong with the file; a save then refuses to touch
// it and says so, and the window stays open.
void TestLoginWindow::hostileSettingsFile()
{
    QFETCH(testsupport::HostileFile, kind);
    QFETCH(QString, reason);
    // Puts the chosen kind of file where the settings file belongs.
    QVERIFY(testsupport::makeHostileFile(kind, settingsPath()));

    // The constructor reads the file, so it must finish within a second and raise peak memory by
    // less than 64 MiB for each kind.
    const long memoryBefore = testsupport::peakMemoryMiB();
    QElapsedTimer timer;
    timer.start();
    // The answer is queued before construction because the warning about the file appears while
    // the dialog is being built.
    MessageBoxes::queueAnswer(QMessageBox::Ok);
    LoginWindow window(secrets_);
    QVERIFY2(timer.elapsed() < 1000, QByteArray::number(timer.elapsed()));
    QVERIFY(testsupport::peakMemoryMiB() - memoryBefore < 64);
    QList<MessageRequest> shown = MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.contains(settingsPath()) && shown[0].text.contains(reason),
             qPrintable(shown[0].text));
    QCOMPARE(shown[0].icon, MessageIcon::Warning);
    // A file the dialog refuses to read counts as having no stored identifier.
    QCOMPARE(statusText(window), NotRegistered);

    window.show();
    fill(window, QStringLiteral("m123"), QStringLiteral("pw"));
    MessageBoxes::queueAnswer(QMessageBox::Ok);
    QTest::mouseClick(okButton(window), Qt::LeftButton);
    shown = MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.contains(settingsPath()), qPrintable(shown[0].text));
    // A refused save keeps the dialog open and makes no call to the store. It leaves the settings
    // name a symbolic link only in the device-link row.
    QVERIFY(window.isVisible());
    QVERIFY(secrets_.calls.isEmpty());
    QCOMPARE(QFileInfo(settingsPath()).isSymLink(), kind == testsupport::HostileFile::DeviceLink);
    window.reject();
}

// A save through a link would rewrite the linked file and make it private; the window says the
// link is left alone instead.
void TestLoginWindow::linkedSettingsFileIsNotRewritten()
{
    // The real file holds a registered identifier, and the settings name is a symbolic link to it.
    const QString target = dir_->filePath(QStringLiteral("shared.ini"));
    write(target, OldFile);
    QVERIFY(QFile::link(target, settingsPath()));

    LoginWindow window(secrets_);
    // Reading through the link is allowed, so the target's identifier shows as registered.
    QCOMPARE(statusText(window), Registered);
    window.show();
    fill(window, QStringLiteral("m123"), QStringLiteral("pw"));
    MessageBoxes::queueAnswer(QMessageBox::Ok);
    QTest::mouseClick(okButton(window), Qt::LeftButton);

    const QList<MessageRequest> shown = MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.contains(QStringLiteral("シンボリックリンク")),
             qPrintable(shown[0].text));
    QVERIFY(window.isVisible());
    // The target keeps its bytes, and the link stays in place.
    QCOMPARE(contents(target).value_or("<none>"), OldFile);
    QVERIFY(QFileInfo(settingsPath()).isSymLink());
    window.reject();
}

QTEST_MAIN(TestLoginWindow)
#include "tst_login_window.moc"
