/*
 * Drives DrawCheckerWindow through Qt Test against an AppModel filled with a made-up draw history.
 * The tests check how the two drop-down lists are filled and kept in step, how they become a
 * selected draw, and what the six number boxes show once the check button is pressed. Helpers in
 * the anonymous namespace build the history, read list items and box texts by object name, count
 * pixels of one colour and click the check button. Each test builds its own model and window, and
 * cleanup fails any test that leaves a top-level window visible.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "modal.h"
#include "ui/draws/checker_window.h"
#include "ui/look/focus_marks.h"
#include "ui/look/look.h"

using namespace ui;

namespace {

// One draw as a test writes it: the date code, five main numbers in record order, and the bonus as
// stored, which the window shows without its sign.
struct Draw
{
    const char* code;
    std::array<std::int16_t, 5> mains;
    std::int16_t bonus;
};

// Appends the draws in the order given, so the last one is the latest and sits at list position
// draws.size() - 1. The history is moved into the model before each test builds its window, and
// the lists are checked straight after construction.
void fillModel(app::AppModel& model, std::initializer_list<Draw> draws)
{
    history::DrawHistory history;
    std::int16_t first = 101; // unlike the positions, so a window showing FirstItem is caught
    for (const Draw& draw : draws)
        history.append(history::DrawRecord{first++, draw.code, draw.mains, draw.bonus});
    model.setHistory(std::move(history));
}

// Collects every item text in list order, so a list with no items gives an empty QStringList.
QStringList items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Reads mainNumberBox1 to mainNumberBox5 and then bonusBox, giving six texts in the order the
// expected lists are written.
QStringList boxes(const DrawCheckerWindow& window)
{
    QStringList texts;
    for (int n = 1; n <= 5; ++n)
        texts << window.findChild<QLabel*>(QStringLiteral("mainNumberBox%1").arg(n))->text();
    texts << window.findChild<QLabel*>(QStringLiteral("bonusBox"))->text();
    return texts;
}

// Looks a list up by object name; findChild gives null if no child has that name.
QComboBox* comboList(const DrawCheckerWindow& window, const char* name)
{
    return window.findChild<QComboBox*>(QString::fromLatin1(name));
}

// Counts exact colour matches only, so antialiased pixels of a nearby shade are not counted. A
// 10x10 image with 25 matching pixels gives 25.
int pixelsOf(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

// QTest clicks at the button's centre by default, so the press goes through the same clicked
// signal a user's would.
void pressCheck(const DrawCheckerWindow& window)
{
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("checkButton")),
                      Qt::LeftButton);
}

} // namespace

class TestCheckerWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test, so the Japanese item texts have fonts to render and to be
    // measured with in look().
    void initTestCase() { installJapaneseFonts(); }
    void cleanup();

    void opensOnTheLatestDraw();
    void dateItems_data();
    void dateItems();
    void listsMoveTogether_data();
    void listsMoveTogether();
    void checkShowsTheSelectedDraw();
    void bonusWithoutSign_data();
    void bonusWithoutSign();
    void oneDraw();
    void emptyHistory();
    void keysAndClosing();
    void look();
    void bonusReadsOnTheDesktopBase_data();
    void bonusReadsOnTheDesktopBase();
};

// Runs after every test function and every data row. Any window still visible fails the test, and
// the message names those windows.
void TestCheckerWindow::cleanup()
{
    const QStringList open = testsupport::visibleTopLevelWindows();
    QVERIFY2(open.isEmpty(), qPrintable(open.join(u' ') + QStringLiteral(" left open")));
}

void TestCheckerWindow::opensOnTheLatestDraw()
{
    app::AppModel model;
    fillModel(model, {{"160608", {1, 2, 3, 4, 5}, -6},
                      {"160615", {7, 8, 9, 10, 11}, -12},
                      {"160622", {21, 3, 17, 9, 30}, -14}});
    DrawCheckerWindow window(model);
    QCOMPARE(items(comboList(window, "drawNumberList")), QStringList({"第1回", "第2回", "第3回"}));
    QCOMPARE(items(comboList(window, "drawDateList")),
             QStringList({"平成16年6月8日", "平成16年6月15日", "平成16年6月22日"}));
    // Three draws given in date order are listed in that order, and the last one, at index 2, is
    // selected. selectedDraw reports it counted from 1, so 3.
    QCOMPARE(comboList(window, "drawNumberList")->currentIndex(), 2);
    QCOMPARE(comboList(window, "drawDateList")->currentIndex(), 2);
    QCOMPARE(window.selectedDraw(), 3);
    QVERIFY(!comboList(window, "drawNumberList")->isEditable());
    QVERIFY(!comboList(window, "drawDateList")->isEditable());
    // Opening fills no box; they stay empty until check is pressed.
    QCOMPARE(boxes(window), QStringList(6, QString()));
}

void TestCheckerWindow::dateItems_data()
{
    // Each row pairs a date code with the exact item text the window must build from it. This
    // covers both eras, the day the era changes, and codes that are short, empty, or hold letters
    // or a sign.
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("item");
    QTest::newRow("two-digit month and day") << QByteArray("161122") << "平成16年11月22日";
    QTest::newRow("one-digit month and day") << QByteArray("170705") << "平成17年7月5日";
    QTest::newRow("first Heisei year of the rule") << QByteArray("120104") << "平成12年1月4日";
    QTest::newRow("last day of 平成") << QByteArray("310430") << "平成31年4月30日";
    QTest::newRow("first day of 令和, its first year") << QByteArray("310501") << "令和元年5月1日";
    QTest::newRow("the latest shipped draw, 1400") << QByteArray("380818") << "令和8年8月18日";
    QTest::newRow("no such day: read as the code counts")
        << QByteArray("380231") << "平成38年2月31日";
    QTest::newRow("letters in the month") << QByteArray("16AB22") << "平成16年AB月22日";
    QTest::newRow("four characters") << QByteArray("1607") << "平成16年7月7日";
    QTest::newRow("three characters") << QByteArray("167") << "平成16年7月67日";
    QTest::newRow("one character") << QByteArray("9") << "平成9年月9日";
    QTest::newRow("empty") << QByteArray("") << "平成年月日";
    QTest::newRow("signed piece") << QByteArray("16-122") << "平成16年-1月22日";
}

// Dates read in the era they fall in. Only the latest code was checked at start-up: an earlier one
// may be damaged and must still be listed without ending the program.
void TestCheckerWindow::dateItems()
{
    QFETCH(QByteArray, code);
    QFETCH(QString, item);
    app::AppModel model;
    // The row's code goes first and a valid code second, so the code under test sits at index 0
    // and is never the latest draw.
    fillModel(model, {{code.constData(), {1, 2, 3, 4, 5}, -6}, {"160622", {1, 2, 3, 4, 5}, -6}});
    DrawCheckerWindow window(model);
    QCOMPARE(comboList(window, "drawDateList")->itemText(0), item);
    QCOMPARE(comboList(window, "drawDateList")->count(), 2);
}

void TestCheckerWindow::listsMoveTogether_data()
{
    QTest::addColumn<QByteArray>("moved");
    QTest::addColumn<QByteArray>("other");
    QTest::addColumn<int>("position");
    QTest::newRow("draw number to the first draw")
        << QByteArray("drawNumberList") << QByteArray("drawDateList") << 0;
    QTest::newRow("date to a middle draw")
        << QByteArray("drawDateList") << QByteArray("drawNumberList") << 1;
}

void TestCheckerWindow::listsMoveTogether()
{
    QFETCH(QByteArray, moved);
    QFETCH(QByteArray, other);
    QFETCH(int, position);
    app::AppModel model;
    fillModel(model, {{"160608", {1, 2, 3, 4, 5}, -6},
                      {"160615", {7, 8, 9, 10, 11}, -12},
                      {"160622", {21, 3, 17, 9, 30}, -14}});
    DrawCheckerWindow window(model);
    QComboBox* movedList = comboList(window, moved.constData());
    QComboBox* otherList = comboList(window, other.constData());
    // The spies are attached before the move, so they count only the changes the move causes.
    QSignalSpy movedChanges(movedList, &QComboBox::currentIndexChanged);
    QSignalSpy otherChanges(otherList, &QComboBox::currentIndexChanged);

    // Setting the index from code emits currentIndexChanged just as a user's pick does.
    movedList->setCurrentIndex(position);

    QCOMPARE(otherList->currentIndex(), position);
    QCOMPARE(window.selectedDraw(), position + 1);
    // One round: each list changed once, and the exchange did not bounce back.
    QCOMPARE(movedChanges.count(), 1);
    QCOMPARE(otherChanges.count(), 1);

    // From the keyboard, as a user steps through a closed list.
    movedList->setFocus();
    // Key_Down on a focused, closed combo box steps to the next item. With position 0 or 1 of
    // three items, position + 1 stays in range.
    QTest::keyClick(movedList, Qt::Key_Down);
    QCOMPARE(movedList->currentIndex(), position + 1);
    QCOMPARE(otherList->currentIndex(), position + 1);
    QCOMPARE(window.selectedDraw(), position + 2);
}

void TestCheckerWindow::checkShowsTheSelectedDraw()
{
    app::AppModel model;
    fillModel(model, {{"160615", {7, 8, 9, 10, 11}, -12}, {"160622", {21, 3, 17, 9, 30}, -14}});
    DrawCheckerWindow window(model);
    // With the latest draw selected by default, one press fills the boxes from it.
    pressCheck(window);
    QCOMPARE(boxes(window), QStringList({"21", "3", "17", "9", "30", "14"})); // record order
    // The bonus is painted blue inside a border like the other boxes'.
    const QImage bonus = window.findChild<QLabel*>(QStringLiteral("bonusBox"))->grab().toImage();
    const QImage main =
        window.findChild<QLabel*>(QStringLiteral("mainNumberBox5"))->grab().toImage();
    // The bonus label must hold more than 20 pixels of the bonus colour and the fifth main box
    // none. The pixel at the middle of the left edge and the pixel at (2, 2) must also match
    // between the two boxes.
    QVERIFY(pixelsOf(bonus, vbColor(0x00FF0000)) > 20);
    QCOMPARE(pixelsOf(main, vbColor(0x00FF0000)), 0);
    QCOMPARE(bonus.pixelColor(0, bonus.height() / 2), main.pixelColor(0, main.height() / 2));
    QCOMPARE(bonus.pixelColor(2, 2), main.pixelColor(2, 2));

    // Moving a list alone leaves the boxes showing the earlier check; only the next press shows
    // the first draw.
    comboList(window, "drawDateList")->setCurrentIndex(0);
    QCOMPARE(boxes(window), QStringList({"21", "3", "17", "9", "30", "14"}));
    pressCheck(window);
    QCOMPARE(boxes(window), QStringList({"7", "8", "9", "10", "11", "12"}));
}

void TestCheckerWindow::bonusWithoutSign_data()
{
    QTest::addColumn<int>("bonus");
    QTest::addColumn<QString>("shown");
    QTest::newRow("negated as stored") << -31 << "31";
    QTest::newRow("positive as it is") << 7 << "7";
    // 32768 cannot be held in a signed 16-bit value, so this row checks that the window shows the
    // full magnitude rather than a wrapped number.
    QTest::newRow("most negative 16-bit") << -32768 << "32768";
}

void TestCheckerWindow::bonusWithoutSign()
{
    QFETCH(int, bonus);
    QFETCH(QString, shown);
    app::AppModel model;
    // Every row's value fits in std::int16_t, so the cast keeps it unchanged.
    fillModel(model, {{"160622", {1, 2, 3, 4, 5}, static_cast<std::int16_t>(bonus)}});
    DrawCheckerWindow window(model);
    pressCheck(window);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("bonusBox"))->text(), shown);
}

void TestCheckerWindow::oneDraw()
{
    app::AppModel model;
    // With one draw, index 0 is both the first and the latest. The main numbers keep their
    // unsorted record order in the boxes.
    fillModel(model, {{"160622", {5, 4, 3, 2, 1}, -9}});
    DrawCheckerWindow window(model);
    QCOMPARE(items(comboList(window, "drawNumberList")), QStringList({"第1回"}));
    QCOMPARE(items(comboList(window, "drawDateList")), QStringList({"平成16年6月22日"}));
    QCOMPARE(comboList(window, "drawNumberList")->currentIndex(), 0);
    QCOMPARE(comboList(window, "drawDateList")->currentIndex(), 0);
    pressCheck(window);
    QCOMPARE(boxes(window), QStringList({"5", "4", "3", "2", "1", "9"}));
}

void TestCheckerWindow::emptyHistory()
{
    app::AppModel model;
    // A default model has no draws. Both lists are empty with no current index, selectedDraw is 0,
    // and check is disabled, so the boxes cannot be filled.
    DrawCheckerWindow window(model);
    QCOMPARE(comboList(window, "drawNumberList")->count(), 0);
    QCOMPARE(comboList(window, "drawDateList")->count(), 0);
    QCOMPARE(comboList(window, "drawNumberList")->currentIndex(), -1);
    QCOMPARE(window.selectedDraw(), 0);
    QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("checkButton"))->isEnabled());
    QCOMPARE(boxes(window), QStringList(6, QString()));
}

void TestCheckerWindow::keysAndClosing()
{
    app::AppModel model;
    fillModel(model, {{"160622", {1, 2, 3, 4, 5}, -6}});
    DrawCheckerWindow window(model);
    window.show();
    // Waits until the window is exposed, so that focus and key events reach it.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    comboList(window, "drawNumberList")->setFocus();

    // Return on the list must neither close the window nor press check, so the boxes stay empty.
    QTest::keyClick(comboList(window, "drawNumberList"), Qt::Key_Return);
    QVERIFY(window.isVisible());
    QCOMPARE(boxes(window), QStringList(6, QString())); // Enter pressed no button

    // close() returns true only when the window accepts the close event.
    QVERIFY(window.close()); // the close box
    QVERIFY(!window.isVisible());
    // Shown again so that Esc can be tried on a visible window.
    window.show();
    comboList(window, "drawNumberList")->setFocus();
    QTest::keyClick(comboList(window, "drawNumberList"), Qt::Key_Escape); // as the close box
    QVERIFY2(!window.isVisible(), "Esc left it open");

    // What the main window does: a modal showing that 閉じる ends.
    DrawCheckerWindow modal(model);
    // The click on closeButton is handed to onNextModal before exec() starts its blocking loop.
    // The test only returns if that click ends the loop.
    testsupport::onNextModal([](QWidget* shown) {
        QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("closeButton")),
                          Qt::LeftButton);
    });
    modal.exec();
    QVERIFY(!modal.isVisible());
}

void TestCheckerWindow::look()
{
    app::AppModel model;
    // Every number here has two digits, the widest text the boxes must hold.
    fillModel(model, {{"161228", {28, 29, 30, 31, 30}, -31}});
    DrawCheckerWindow window(model);
    pressCheck(window);
    QCOMPARE(window.windowTitle(), QStringLiteral("抽選番号チェッカー"));
    const QStringList boxes = {"mainNumberBox1", "mainNumberBox2", "mainNumberBox3",
                               "mainNumberBox4", "mainNumberBox5", "bonusBox"};
    for (QLabel* label : window.findChildren<QLabel*>()) {
        // Two-digit numbers only just fit the boxes: their ink, not their advance, must.
        const QFontMetrics metrics = label->fontMetrics();
        // Number boxes are measured by the tight ink width of their text against the contents
        // rectangle inside the frame. Every other label is measured by its size hint against its
        // full size. For example, ink 14 pixels wide fits a 15-pixel contents rectangle even when
        // the text's advance is 17.
        const QSize needed =
            boxes.contains(label->objectName())
                ? QSize(metrics.tightBoundingRect(label->text()).width(), metrics.height())
                : label->sizeHint();
        const QSize room =
            boxes.contains(label->objectName()) ? label->contentsRect().size() : label->size();
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 needs %2x%3 in %4x%5")
                                .arg(label->objectName())
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(room.width())
                                .arg(room.height())));
    }
    for (const char* name : {"drawNumberList", "drawDateList"}) {
        QComboBox* list = comboList(window, name);
        // Each list must be at least as wide as its size hint, so its longest item is not cut off.
        QVERIFY2(list->sizeHint().width() <= list->width(), name);
    }
    // No button may be default or auto-default. This is what keeps Return on a list from pressing
    // anything in keysAndClosing.
    for (QPushButton* button : window.findChildren<QPushButton*>())
        QVERIFY(!button->isDefault() && !button->autoDefault());
}

void TestCheckerWindow::bonusReadsOnTheDesktopBase_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<bool>("designedBlue");
    // The designed blue is expected only on the light base. On the dark bases the bonus must
    // switch to a blue that still stands out.
    QTest::newRow("light base: the designed blue") << QColor(Qt::white) << true;
    QTest::newRow("dark base: a readable blue") << QColor(0x2A, 0x2A, 0x2A) << false;
    QTest::newRow("black base") << QColor(Qt::black) << false;
}

// Measured from the drawn number, inside its border.
void TestCheckerWindow::bonusReadsOnTheDesktopBase()
{
    QFETCH(QColor, base);
    QFETCH(bool, designedBlue);
    // The application palette is swapped for one with the row's Base colour before the window is
    // built. It is restored straight after the grab, so later tests see the original.
    const QPalette saved = QApplication::palette();
    QPalette desktop = saved;
    desktop.setColor(QPalette::Base, base);
    QApplication::setPalette(desktop);

    app::AppModel model;
    fillModel(model, {{"160622", {1, 2, 3, 4, 5}, -28}});
    DrawCheckerWindow window(model);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("checkButton")),
                      Qt::LeftButton);
    auto* bonus = window.findChild<QLabel*>(QStringLiteral("bonusBox"));
    QCOMPARE(bonus->text(), QStringLiteral("28"));
    const QImage drawn = bonus->grab().toImage();
    QApplication::setPalette(saved);

    double strongest = 0.0;
    bool blue = false;
    // A 3-pixel margin on each side leaves out the border, so only the number and its background
    // are measured.
    const QRect inside = drawn.rect().adjusted(3, 3, -3, -3);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            // Keeps the highest contrast of any pixel against the base, and notes whether any
            // pixel is exactly pure blue.
            strongest = std::max(strongest, ui::contrastRatio(pixel, base));
            blue = blue || pixel.rgb() == qRgb(0, 0, 255);
        }
    }
    QCOMPARE(blue, designedBlue);
    // On a light base the designed blue must appear. Otherwise it must not, and some pixel must
    // reach a contrast ratio of at least 4.5 against the base; the message prints the best ratio
    // found.
    QVERIFY2(designedBlue || strongest >= 4.5, qPrintable(QString::number(strongest)));
    // Closing before returning keeps cleanup from failing on a visible window.
    window.close();
}

QTEST_MAIN(TestCheckerWindow)
#include "tst_checker_window.moc"
