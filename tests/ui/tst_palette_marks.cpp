// Marks whose colours the design leaves to the program, measured on the pixels under the desktop's
// usual palette, a dark one and the high-contrast look: the ▲/▼ counts of データ分析 read at 4.5:1,
// and the focus on a tab bar and a chosen number button stand out at 3:1.

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include "every_window.h"
#include "ui/analysis/analysis_window.h"
#include "ui/look/focus_marks.h"
#include "ui/look/high_contrast.h"
#include "ui/look/look.h"
#include "widgets.h"

using testsupport::EveryWindow;

namespace {

// Each row picks one look: Desktop leaves the palette saved in initTestCase, Dark installs
// darkPalette, and HighContrast keeps the desktop palette but turns the high-contrast switch on;
// takeLook applies it.
enum class Look { Desktop, Dark, HighContrast };

// Builds a dark palette by hand instead of relying on a platform style, so the dark rows give the
// same colours on every machine; roles not set here keep QPalette's default values.
QPalette darkPalette()
{
    QPalette dark;
    // Each colour goes into the Active, Inactive and Disabled groups alike, so a window that loses
    // activation or a disabled widget is still drawn from dark colours rather than falling back to
    // light ones.
    const auto set = [&dark](QPalette::ColorRole role, QColor colour) {
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            dark.setColor(group, role, colour);
    };
    set(QPalette::Window, QColor(0x2D, 0x2D, 0x2D));
    set(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    set(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    set(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
    set(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    set(QPalette::Button, QColor(0x35, 0x35, 0x35));
    set(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    set(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    set(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
    set(QPalette::Link, QColor(0x6C, 0xB4, 0xFF));
    return dark;
}

// The same draw thirty times: numbers 1 to 5 come out far above chance, the others far below.
history::DrawHistory repeatedDraws()
{
    // Thirty records numbered 1 to 30, all with the same code and mains 1 to 5; the bonus field
    // gets -6, the same negative sign that historyOf gives stored bonuses.
    history::DrawHistory draws;
    for (std::int16_t t = 1; t <= 30; ++t)
        draws.append({t, "160622", {1, 2, 3, 4, 5}, -6});
    return draws;
}

// Returns false when the window does not become active within qWaitForWindowActive's default wait;
// every caller wraps it in QVERIFY, so the focus-dependent grabs run only on an active window.
bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Maps a box from widget coordinates into the grabbed window's device pixels: with the widget at
// (100,50) in the window, a box at (4,2) of size 30x10 becomes (104,52) 30x10, and at scale 2 it
// becomes (208,104) 60x20.
QRect pixelsOf(const QWidget* widget, const QWidget* window, const QRect& box, qreal scale)
{
    const QRect inWindow(widget->mapTo(window, box.topLeft()), box.size());
    return {inWindow.topLeft() * scale, inWindow.size() * scale};
}

} // namespace

// Needed so QTest::addColumn<Look> and QFETCH can carry the enum in data rows.
Q_DECLARE_METATYPE(Look)

class TestPaletteMarks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void markedCountsRead_data();
    void markedCountsRead();
    void tabFocusStandsOut_data();
    void tabFocusStandsOut();
    void chosenNumbersStandOut_data();
    void chosenNumbersStandOut();

private:
    void addLooks();
    void takeLook();

    QPalette desktop_;
};

// Fonts and focus marks are installed once, before any row runs; the application palette is saved
// only after that, so cleanup can put it back after a dark row.
void TestPaletteMarks::initTestCase()
{
    ui::installJapaneseFonts();
    ui::installFocusMarks();
    desktop_ = QApplication::palette();
}

// Runs after every data row and undoes both parts of takeLook, so a dark or high-contrast row
// cannot colour the rows that follow.
void TestPaletteMarks::cleanup()
{
    ui::setHighContrast(false);
    QApplication::setPalette(desktop_);
}

// The three-row table shared by the tests that vary only by look.
void TestPaletteMarks::addLooks()
{
    QTest::addColumn<Look>("look");
    QTest::newRow("desktop palette") << Look::Desktop;
    QTest::newRow("dark palette") << Look::Dark;
    QTest::newRow("high contrast") << Look::HighContrast;
}

// Must run inside a test function, because QFETCH reads the current data row; the desktop row
// changes nothing, and only the dark row replaces the palette.
void TestPaletteMarks::takeLook()
{
    QFETCH(Look, look);
    if (look == Look::Dark)
        QApplication::setPalette(darkPalette());
    ui::setHighContrast(look == Look::HighContrast);
}

void TestPaletteMarks::markedCountsRead_data()
{
    addLooks();
}

void TestPaletteMarks::markedCountsRead()
{
    takeLook();
    testsupport::FakePrinter printer;
    ui::AnalysisWindow window(repeatedDraws(), printer);
    QVERIFY(showActive(&window));
    auto* table = testsupport::childOrFail<QTableWidget>(window, QStringLiteral("countTable"));
    // Clearing the selection keeps the highlight colour from replacing the count cells' own
    // colours in the grab.
    table->clearSelection();
    int above = 0;
    int below = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* count = table->item(row, 1);
        // Column 1 holds the count text whose trailing ▲ or ▼ is the mark being measured.
        above += count->text().endsWith(QStringLiteral("▲")) ? 1 : 0;
        below += count->text().endsWith(QStringLiteral("▼")) ? 1 : 0;
        // Scrolling first puts the cell inside the viewport, so the grab contains it;
        // visualItemRect is in viewport coordinates, which is why only the device pixel ratio is
        // applied.
        table->scrollToItem(count);
        const QImage image = table->viewport()->grab().toImage();
        const QRect cell = table->visualItemRect(count);
        const QRect pixels(cell.topLeft() * image.devicePixelRatio(),
                           cell.size() * image.devicePixelRatio());
        const double contrast = testsupport::textContrast(image, pixels);
        QVERIFY2(
            contrast >= 4.5,
            qPrintable(QStringLiteral("%1: %2:1").arg(count->text()).arg(contrast, 0, 'f', 2)));
    }
    // Makes sure the loop met at least one ▲ and one ▼, so both marks were measured; repeatedDraws
    // makes 1 to 5 come out above chance and the rest below.
    QVERIFY(above > 0 && below > 0);
    // Lets the window's background work finish, for up to thirty seconds, before the window is
    // destroyed at the end of scope.
    QTRY_VERIFY_WITH_TIMEOUT(!window.isWorking(), 30000);
}

void TestPaletteMarks::tabFocusStandsOut_data()
{
    QTest::addColumn<Look>("look");
    QTest::addColumn<QString>("window");
    for (const char* window : {"AnalysisWindow", "ProposalCheckWindow"}) {
        QTest::addRow("%s, desktop palette", window) << Look::Desktop << window;
        QTest::addRow("%s, dark palette", window) << Look::Dark << window;
        QTest::addRow("%s, high contrast", window) << Look::HighContrast << window;
    }
}

// The current tab with and without the focus differs by a mark of at least 3:1, on every side.
void TestPaletteMarks::tabFocusStandsOut()
{
    QFETCH(QString, window);
    takeLook();
    EveryWindow every;
    const std::unique_ptr<QWidget> shown = every.open(window);
    QVERIFY(showActive(shown.get()));
    QTabBar* bar = testsupport::childOrFail<QTabWidget>(*shown, QStringLiteral("tabs"))->tabBar();
    // The focus is cleared before the first grab and then given with Qt::TabFocusReason, so the
    // only change between the two grabs is keyboard focus on the tab bar.
    bar->clearFocus();
    const QImage before = shown->grab().toImage();
    bar->setFocus(Qt::TabFocusReason);
    QVERIFY(bar->hasFocus());
    const QImage after = shown->grab().toImage();
    const QRect tab =
        pixelsOf(bar, shown.get(), bar->tabRect(bar->currentIndex()), before.devicePixelRatio());
    const QPoint middle = tab.center();
    // The four halves of the current tab: left, right, top and bottom; for a 100x30 tab the left
    // half is 50x30 and needs at least 60 pixels that stand out.
    for (const QRect& side : {QRect(tab.topLeft(), QPoint(middle.x(), tab.bottom())),
                              QRect(QPoint(middle.x(), tab.top()), tab.bottomRight()),
                              QRect(tab.topLeft(), QPoint(tab.right(), middle.y())),
                              QRect(QPoint(tab.left(), middle.y()), tab.bottomRight())}) {
        // A two-pixel line along the side, less the corners.
        const int marked = testsupport::standingOut(before, after, side);
        QVERIFY2(marked >= std::min(side.width(), side.height()) * 2,
                 qPrintable(QStringLiteral("%1 pixels stand out in %2")
                                .arg(marked)
                                .arg(QDebug::toString(side))));
    }
    // Hidden before the next row, so no window stays open between rows.
    shown->hide();
}

void TestPaletteMarks::chosenNumbersStandOut_data()
{
    addLooks();
}

// A chosen number's face differs from an unchosen one's by at least 3:1 over most of the button.
void TestPaletteMarks::chosenNumbersStandOut()
{
    takeLook();
    EveryWindow every;
    const std::unique_ptr<QWidget> shown = every.open(QStringLiteral("ProposalCheckWindow"));
    QVERIFY(showActive(shown.get()));
    // The number buttons sit on the tab at index 1; button 7 must be visible, unchecked and
    // without focus, so that checking it is the only change between the grabs.
    testsupport::childOrFail<QTabWidget>(*shown, QStringLiteral("tabs"))->setCurrentIndex(1);
    auto* button = testsupport::childOrFail<QToolButton>(*shown, QStringLiteral("pickButton7"));
    QVERIFY(button->isVisible() && !button->isChecked() && !button->hasFocus());
    const QImage before = shown->grab().toImage();
    button->setChecked(true);
    const QImage after = shown->grab().toImage();
    // Inset by two pixels on each side so that the button's frame is left out of the face.
    const QRect face = pixelsOf(button, shown.get(), button->rect().adjusted(2, 2, -2, -2),
                                before.devicePixelRatio());
    const int changed = testsupport::standingOut(before, after, face);
    // At least half of the face must change: a 40x30 face has 1,200 pixels and needs 600.
    QVERIFY2(changed * 2 >= face.width() * face.height(),
             qPrintable(QStringLiteral("%1 of %2 pixels stand out")
                            .arg(changed)
                            .arg(face.width() * face.height())));
    shown->hide();
}

QTEST_MAIN(TestPaletteMarks)
#include "tst_palette_marks.moc"
