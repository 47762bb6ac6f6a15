/*
 * Tests the splash window, the about window and the message-box helpers. Each test builds the
 * widgets, finds their parts by object name, and compares texts, geometry, rendered images and
 * visibility after keys and clicks. A splash is built with a hold time and is either shown from
 * its stored picture or drawn live with SplashDrawing::Live. Several tests grab both kinds and
 * compare their pixels, so a theme or contrast change has to switch the picture off. Modal windows
 * are driven through testsupport::onNextModal, and message boxes through MessageBoxes' queued
 * answers and its list of shown requests. cleanup clears those and fails a test that leaves a
 * top-level window open.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "modal.h"
#include "services/maker.h"
#include "ui/about/about_window.h"
#include "ui/look/high_contrast.h"
#include "ui/look/look.h"
#include "ui/splash/splash_window.h"
#include "ui/widgets/message_box.h"
#include "widgets.h"

using namespace ui;
using namespace std::chrono_literals;

// Lets MessageButtons be a QTest data column in messageBoxProposes_data.
Q_DECLARE_METATYPE(ui::MessageButtons)

namespace {

template <typename T> T* child(const QWidget& window, const char* name)
{
    // Finds a child of type T by object name through childOrFail, taking the name as Latin-1.
    return testsupport::childOrFail<T>(window, QString::fromLatin1(name));
}

using testsupport::showsWholeText;

} // namespace

class TestSplashAbout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installJapaneseFonts(); }
    void cleanup();

    void versionTextInBothWindows();
    void aboutTexts();
    void labelsShowTheirWholeText_data();
    void labelsShowTheirWholeText();
    void aboutClosesWithEnterAndEsc_data();
    void aboutClosesWithEnterAndEsc();
    void splashHoldsThenGoes();
    void splashShowsTheProgramPicture();
    void splashPicturesMatchTheDrawnSplash();
    void splashFollowsTheThemesColours_data();
    void splashFollowsTheThemesColours();
    void splashShownFromItsPictureTurnsToHighContrast();
    void splashInput_data();
    void splashInput();
    void messageBoxTitle();
    void messageBoxProposes_data();
    void messageBoxProposes();
};

void TestSplashAbout::cleanup()
{
    // Runs after every test function, so answers queued or requests shown in one test never reach
    // the next.
    MessageBoxes::reset();
    const QStringList open = testsupport::visibleTopLevelWindows();
    QVERIFY2(open.isEmpty(), qPrintable(open.join(u' ') + QStringLiteral(" left open")));
}

void TestSplashAbout::versionTextInBothWindows()
{
    // Half-width katakana, as both windows show it. The splash is built with no hold and never
    // shown, since only its label is read.
    const QString expected = QStringLiteral("ﾊﾞｰｼﾞｮﾝ 2.3.3");
    SplashWindow splash(0ms);
    QCOMPARE(child<QLabel>(splash, "versionLabel")->text(), expected);
    AboutWindow about;
    QCOMPARE(child<QLabel>(about, "versionLabel")->text(), expected);
}

void TestSplashAbout::aboutTexts()
{
    AboutWindow about;
    QCOMPARE(about.windowTitle(), QStringLiteral("ポコタ君のヨミカズ！！！のﾊﾞｰｼﾞｮﾝ情報"));
    QCOMPARE(child<QLabel>(about, "titleLabel")->text(),
             QStringLiteral("ポコタ君のヨミカズ！！！"));
    QCOMPARE(child<QLabel>(about, "descriptionLabel")->text(),
             QStringLiteral("ミニロト　出目分析系大予想ソフトです。"));
    const QStringList lines =
        child<QLabel>(about, "disclaimerLabel")->text().split(QLatin1Char('\n'));
    // The disclaimer is three lines joined by newlines. The second line ends with a full-width
    // space and then the support address, which is checked below to be non-empty.
    const QStringList expected{
        QStringLiteral("予想結果につきまして当方は一切責任を負いかねますので御了承下さい。"),
        QStringLiteral("ご不明な点等がありましたら下記のアドレスまでご連絡下さい。　") +
            services::supportAddress(),
        QStringLiteral(
            "当ソフトアップデート及び過去分析データの最新版につきましてはヘルプメニュー内の"
            "ダウンロードを御利用下さい。"),
    };
    QCOMPARE(lines, expected);
    QVERIFY(!services::supportAddress().isEmpty());
}

void TestSplashAbout::labelsShowTheirWholeText_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    for (const char* name :
         {"titleLabel", "versionLabel", "descriptionLabel", "producerLabel", "disclaimerLabel"})
        QTest::addRow("about %s", name) << QStringLiteral("about") << QString::fromLatin1(name);
    for (const char* name :
         {"companyProductLabel", "productNameLabel", "versionLabel", "companyLabel"})
        QTest::addRow("splash %s", name) << QStringLiteral("splash") << QString::fromLatin1(name);
}

void TestSplashAbout::labelsShowTheirWholeText()
{
    QFETCH(QString, window);
    QFETCH(QString, label);
    AboutWindow about;
    SplashWindow splash(0ms);
    // Both windows are built for every row and the row's one is picked. The cast gives the two
    // branches of the conditional one type.
    QWidget& shown = window == QLatin1String("about") ? static_cast<QWidget&>(about) : splash;
    const auto* box = shown.findChild<QLabel*>(label);
    QVERIFY(box);
    QVERIFY(showsWholeText(box));
    // Labels sized to their text must not grow out of their frame or window.
    const QRect area = box->parentWidget()->rect();
    QVERIFY2(area.contains(box->geometry()),
             qPrintable(QStringLiteral("%1 in %2")
                            .arg(QDebug::toString(box->geometry()), QDebug::toString(area))));
}

void TestSplashAbout::aboutClosesWithEnterAndEsc_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TestSplashAbout::aboutClosesWithEnterAndEsc()
{
    QFETCH(int, key);
    AboutWindow about;
    bool pressed = false;
    // Records that the key worked through the OK button, not only by closing the dialog.
    connect(child<QPushButton>(about, "okButton"), &QPushButton::clicked, this,
            [&pressed] { pressed = true; });
    // exec below blocks in its own event loop, so the key is sent from this callback once the
    // dialog is up. It goes to the focused widget, or to the dialog itself when nothing has focus.
    testsupport::onNextModal([key](QWidget* modal) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal,
                        Qt::Key(key));
    });
    about.exec();
    QVERIFY(pressed);
    QVERIFY(!about.isVisible());
}

void TestSplashAbout::splashHoldsThenGoes()
{
    // Holds for 200 ms; close is expected to wait out the hold, so at least 200 ms pass inside it
    // after the clock starts.
    SplashWindow splash(200ms);
    splash.showPainted();
    QVERIFY(splash.isVisible());
    // showPainted must leave the window exposed on screen, not only marked visible.
    QVERIFY(splash.windowHandle()->isExposed());
    QElapsedTimer clock;
    clock.start();
    splash.close();
    QVERIFY2(clock.elapsed() >= 200, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!splash.isVisible());
}

// Drawn, the splash's logo is the program's icon stretched over its box.
void TestSplashAbout::splashShowsTheProgramPicture()
{
    // The icon comes from the source tree named by YOMIKAZU_SOURCE_DIR; if that is unset or wrong,
    // the pixmap is null and the check below fails.
    const QPixmap icon(qEnvironmentVariable("YOMIKAZU_SOURCE_DIR") +
                       QStringLiteral("/resources/icons/yomikazu-256.png"));
    QVERIFY(!icon.isNull());
    SplashWindow splash(0ms, SplashDrawing::Live);
    auto* logo = child<QLabel>(splash, "logoLabel");
    // A plain label with scaled contents gives the reference: the same icon stretched to the
    // logo's size.
    QLabel stretched;
    stretched.setScaledContents(true);
    stretched.setPixmap(icon);
    stretched.resize(logo->size());
    const auto drawn = [](QLabel* label) {
        QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Empty render flags leave out the background and children, so only each label's own
        // pixmap is compared.
        label->render(&image, {}, {}, QWidget::RenderFlags()); // the picture alone
        return image;
    };
    QCOMPARE(drawn(logo), drawn(&stretched));
}

// The splash shown from its committed picture must be the splash drawn: the same pixels, the same
// texts, the labels where the drawn splash has them. Run at 1x and at 2x, on a screen and with
// fonts fixed by the test's environment. With YOMIKAZU_WRITE_SPLASH_PICTURES naming a folder, it
// writes the drawn splash there instead, as scripts/render-splash.sh has it do.
void TestSplashAbout::splashPicturesMatchTheDrawnSplash()
{
    // Drawn in a stand-in font, the picture would put that font before every user.
    QCOMPARE(QFontInfo(designFont(9)).family(), QString::fromLatin1(DesignFontFamily));
    const QString folder = qEnvironmentVariable("YOMIKAZU_WRITE_SPLASH_PICTURES");
    if (!folder.isEmpty()) {
        QFile file(QStringLiteral("%1/splash@%2x.ppm").arg(folder).arg(qApp->devicePixelRatio()));
        QVERIFY2(file.open(QIODevice::WriteOnly) && file.write(drawSplashPicture()) > 0,
                 qPrintable(file.fileName()));
        // Skips after writing, so a run that writes the pictures never also compares them.
        QSKIP(qPrintable(QStringLiteral("written to ") + file.fileName()));
    }
    SplashWindow fromPicture(0ms);
    SplashWindow drawn(0ms, SplashDrawing::Live);
    // Fails if no picture suits the current screen and theme, because both windows would then draw
    // live and the comparison would prove nothing.
    QVERIFY2(fromPicture.showsPicture(), "no picture fits this screen and theme");
    QVERIFY2(fromPicture.grab().toImage() == drawn.grab().toImage(),
             "the picture is not the splash drawn now: run scripts/render-splash.sh");
    // Over the picture the labels keep their form's boxes, which hold their texts as drawn, so
    // that clicks land where they would on the drawn splash; at 2x a text may come out a pixel
    // narrower than at 1x.
    for (const QLabel* label : drawn.findChildren<QLabel*>()) {
        // Each live label's twin is found by object name; a label missing from the picture splash
        // fails here.
        const auto* twin = child<QLabel>(fromPicture, qPrintable(label->objectName()));
        const QRect box = twin->geometry();
        const QRect fitted = label->geometry();
        // The picture's box must contain the live fitted one and be at most a pixel wider and
        // taller: a 40-pixel text passes in a 41-pixel box and fails in a 42-pixel one.
        QVERIFY2(box.contains(fitted) && box.width() - fitted.width() <= 1 &&
                     box.height() - fitted.height() <= 1,
                 qPrintable(label->objectName() +
                            QStringLiteral(": %1 holds %2")
                                .arg(QDebug::toString(box), QDebug::toString(fitted))));
        QCOMPARE(twin->text(), label->text());
    }
}

void TestSplashAbout::splashFollowsTheThemesColours_data()
{
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::newRow("the version's and the maker's texts") << QPalette::WindowText;
    QTest::newRow("the frame's light line") << QPalette::Light;
    QTest::newRow("the frame's dark line") << QPalette::Dark;
    QTest::newRow("the border's outer dark line") << QPalette::Shadow;
    QTest::newRow("the border's inner light line") << QPalette::Midlight;
}

// Under a theme whose colours are not the picture's, the splash draws itself in them.
void TestSplashAbout::splashFollowsTheThemesColours()
{
    QFETCH(QPalette::ColorRole, role);
    const QPalette standard = QApplication::palette();
    QPalette theme = standard;
    // One role at a time takes a colour unlike the picture's, so each row checks that this role
    // alone turns the splash to drawing.
    theme.setColor(role, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(theme);
    SplashWindow themed(0ms);
    SplashWindow drawn(0ms, SplashDrawing::Live);
    // Everything is captured before the palette is put back, so a failing check, which returns at
    // once, cannot leave the changed palette to later tests.
    const QColor taken = themed.palette().color(role);
    const bool fromPicture = themed.showsPicture();
    const QImage shown = themed.grab().toImage();
    const QImage expected = drawn.grab().toImage();
    QApplication::setPalette(standard);
    QCOMPARE(taken, QColor(0x12, 0x34, 0x56));
    QVERIFY(!fromPicture);
    QCOMPARE(shown, expected);
}

// The settings may turn the high-contrast look on once the splash is up: its picture, made in the
// design's colours, gives way to the splash drawn in the look's.
void TestSplashAbout::splashShownFromItsPictureTurnsToHighContrast()
{
    SplashWindow splash(0ms);
    QVERIFY(splash.showsPicture());
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    // Turned on after the splash is exposed, so the change from picture to drawing has to happen
    // on an open window.
    setHighContrast(true);
    const bool fromPicture = splash.showsPicture();
    const QImage shown = splash.grab().toImage();
    // The reference is drawn live while high contrast is still on.
    const QImage expected = SplashWindow(0ms, SplashDrawing::Live).grab().toImage();
    // Turned off before any check that could return early.
    setHighContrast(false);
    QVERIFY(!fromPicture);
    QCOMPARE(shown, expected);
}

void TestSplashAbout::splashInput_data()
{
    QTest::addColumn<int>("key"); // 0: a click instead
    QTest::addColumn<QString>("clickOn");
    QTest::addColumn<bool>("closes");

    // Enter, Esc, Backspace and a letter close the splash; an arrow, a function key and Shift
    // leave it open.
    QTest::newRow("Enter") << int(Qt::Key_Return) << QString() << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << QString() << true;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << QString() << true;
    QTest::newRow("letter") << int(Qt::Key_A) << QString() << true;
    QTest::newRow("arrow") << int(Qt::Key_Down) << QString() << false;
    QTest::newRow("function key") << int(Qt::Key_F1) << QString() << false;
    QTest::newRow("Shift") << int(Qt::Key_Shift) << QString() << false;
    // Only a click on the frame's free area closes it; clicks on the logo or a label do not.
    QTest::newRow("click on the frame's free area") << 0 << QStringLiteral("frame") << true;
    QTest::newRow("click on the logo") << 0 << QStringLiteral("logoLabel") << false;
    QTest::newRow("click on a label") << 0 << QStringLiteral("companyLabel") << false;
}

void TestSplashAbout::splashInput()
{
    QFETCH(int, key);
    QFETCH(QString, clickOn);
    QFETCH(bool, closes);
    SplashWindow splash(0ms);
    splash.showPainted();
    if (key != 0) {
        QTest::keyClick(&splash, Qt::Key(key));
    } else {
        auto* target = splash.findChild<QWidget*>(clickOn);
        // The frame's top left corner lies outside every label and the picture.
        const QPoint at =
            clickOn == QLatin1String("frame") ? QPoint(5, 5) : target->rect().center();
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }
    QCOMPARE(splash.isVisible(), !closes);
    // Closed at the end so that a row where it stays open leaves no window for cleanup to report.
    splash.close();
}

void TestSplashAbout::messageBoxTitle()
{
    // Each showMessage takes one queued answer, so one is queued before each of the two calls.
    MessageBoxes::queueAnswer(QMessageBox::Ok);
    showMessage(nullptr, QStringLiteral("テスト"));
    MessageBoxes::queueAnswer(QMessageBox::Ok);
    showMessage(nullptr, QStringLiteral("テスト"), MessageButtons::Ok, MessageIcon::None,
                QStringLiteral("別の題"));
    const QList<MessageRequest> shown = MessageBoxes::takeShown();
    QCOMPARE(shown.size(), 2);
    // With no title given, the box takes the program's name as its title.
    QCOMPARE(shown[0].title, QStringLiteral("ポコタ君のヨミカズ！！！"));
    QCOMPARE(shown[1].title, QStringLiteral("別の題"));
}

void TestSplashAbout::messageBoxProposes_data()
{
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("proposed");
    // YesNo proposes Yes; NoYes, for questions that remove data, proposes No.
    QTest::newRow("an ordinary question") << MessageButtons::YesNo << QMessageBox::Yes;
    QTest::newRow("a question that removes data") << MessageButtons::NoYes << QMessageBox::No;
}

// Enter on the real box takes the button it proposes.
void TestSplashAbout::messageBoxProposes()
{
    QFETCH(MessageButtons, buttons);
    QFETCH(QMessageBox::StandardButton, proposed);
    // No answer is queued here: the real box comes up and Enter is pressed on it, so its default
    // button decides the result.
    testsupport::onNextModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    QCOMPARE(showMessage(nullptr, QStringLiteral("テスト"), buttons), proposed);
}

QTEST_MAIN(TestSplashAbout)
#include "tst_splash_about.moc"
