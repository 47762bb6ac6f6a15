// Windows stay on screen at a large scale: on a 1280 x 1024 screen at a scale factor of 2, every
// window's frame and every control the keyboard can reach lie inside the screen's available area,
// and a window that fits there stands at its designed place.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "every_window.h"
#include "modal.h"
#include "ui/look/look.h"
#include "ui/results/results_window.h"
#include "widgets.h"

using testsupport::EveryWindow;

namespace {

constexpr QSize ScreenPixels(1280, 1024);
constexpr int ScaleFactor = 2;

bool insideScrollArea(const QWidget* control, const QWidget* window);

// The pixel size of each text the window shows, by the name of the part that shows it.
QHash<QString, int> textSizes(const QWidget* window)
{
    QHash<QString, int> sizes;
    for (const QWidget* part : window->findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(part);
        const auto* button = qobject_cast<const QAbstractButton*>(part);
        const QString text = label ? label->text() : button ? button->text() : QString();
        if (!text.trimmed().isEmpty() && part->isVisibleTo(window) && !part->objectName().isEmpty())
            sizes.insert(part->objectName(), QFontInfo(part->font()).pixelSize());
    }
    return sizes;
}

// Shows `name` as the program opens it, over the main window, and returns it with the main window.
std::pair<std::unique_ptr<QWidget>, std::unique_ptr<QWidget>> openOverMain(EveryWindow& windows,
                                                                           const QString& name)
{
    auto main = windows.open(QStringLiteral("MainWindow"));
    main->show();
    std::unique_ptr<QWidget> opened;
    if (name != QLatin1String("MainWindow")) {
        opened = windows.open(name, main.get());
        opened->show();
    }
    return {std::move(main), std::move(opened)};
}

// Each part the keyboard reaches, and the window's frame, inside the screen's available area;
// empty when all are.
QString outsideTheScreen(const QWidget* shown)
{
    const QRect available = shown->screen()->availableGeometry();
    const QRect frame = shown->frameGeometry();
    if (!available.contains(frame))
        return QStringLiteral("frame %1").arg(QDebug::toString(frame));
    for (const QWidget* control : shown->findChildren<QWidget*>()) {
        if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(shown))
            continue;
        if (insideScrollArea(control, shown))
            continue; // scrolled into view as the focus reaches it
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        if (!available.contains(onScreen))
            return control->objectName();
    }
    return {};
}

bool insideScrollArea(const QWidget* control, const QWidget* window)
{
    for (const QWidget* up = control->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QScrollArea*>(up))
            return true;
    return false;
}

} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void keepInside_data();
    void keepInside();
    void windowsStayOnScreen_data();
    void windowsStayOnScreen();
    void largerDesktopTextGrowsEveryWindow_data();
    void largerDesktopTextGrowsEveryWindow();
    void resultsWindowStaysOnScreenAsItGrows();
};

void TestWindowPlacement::initTestCase()
{
    ui::installJapaneseFonts();
    const QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->geometry().size(), ScreenPixels / ScaleFactor);
}

void TestWindowPlacement::cleanup()
{
    const QStringList open = testsupport::visibleTopLevelWindows();
    QVERIFY2(open.isEmpty(), qPrintable(open.join(u' ') + QStringLiteral(" left open")));
}

void TestWindowPlacement::keepInside_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("placed");

    const QRect screen(0, 0, 640, 512);
    QTest::newRow("fits: stays") << QRect(222, 214, 300, 200) << screen << QPoint(222, 214);
    QTest::newRow("fits exactly at the bottom right")
        << QRect(340, 312, 300, 200) << screen << QPoint(340, 312);
    QTest::newRow("past the bottom: moves up only")
        << QRect(222, 214, 344, 450) << screen << QPoint(222, 62);
    QTest::newRow("past the right: moves left only")
        << QRect(600, 10, 100, 100) << screen << QPoint(540, 10);
    QTest::newRow("above and left of the area")
        << QRect(-20, -5, 100, 100) << screen << QPoint(0, 0);
    QTest::newRow("taller than the area: top edge on screen")
        << QRect(100, 100, 200, 600) << screen << QPoint(100, 0);
    QTest::newRow("larger than the area: top left")
        << QRect(100, 100, 700, 600) << screen << QPoint(0, 0);
    QTest::newRow("under a top panel")
        << QRect(50, 0, 100, 100) << QRect(0, 32, 640, 480) << QPoint(50, 32);
    QTest::newRow("second screen to the right")
        << QRect(1500, 900, 300, 200) << QRect(1280, 0, 1280, 1024) << QPoint(1500, 824);
}

void TestWindowPlacement::keepInside()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, placed);
    QCOMPARE(ui::keepInside(frame, available), placed);
}

void TestWindowPlacement::windowsStayOnScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("designed"); // in twips from the screen's top left; null: centred
    QTest::newRow("main") << "MainWindow" << QPoint(3330, 3210);
    QTest::newRow("results") << "ResultsWindow" << QPoint(4245, 4635);
    QTest::newRow("checker") << "DrawCheckerWindow" << QPoint(4245, 5235);
    QTest::newRow("schedule") << "ScheduleWindow" << QPoint(4230, 3465);
    QTest::newRow("warning") << "StaleWarningWindow" << QPoint(3330, 5505);
    QTest::newRow("about") << "AboutWindow" << QPoint(3135, 3420);
    QTest::newRow("login") << "LoginWindow" << QPoint();
    QTest::newRow("splash") << "SplashWindow" << QPoint();
    QTest::newRow("データ分析") << "AnalysisWindow" << QPoint();
    QTest::newRow("当せん照合") << "ProposalCheckWindow" << QPoint();
    QTest::newRow("抽せん結果の入力") << "addDrawWindow" << QPoint();
    QTest::newRow("抽せん結果一覧") << "DrawListWindow" << QPoint();
    QTest::newRow("組み合わせ保証") << "WheelWindow" << QPoint();
}

void TestWindowPlacement::windowsStayOnScreen()
{
    QFETCH(QString, window);
    QFETCH(QPoint, designed);

    EveryWindow windows;
    // Dialogs are placed while their owner is on screen, as the program opens them.
    const std::unique_ptr<QWidget> main = windows.open(QStringLiteral("MainWindow"));
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    std::unique_ptr<QWidget> opened;
    QWidget* shown = main.get();
    if (window != QLatin1String("MainWindow")) {
        opened = windows.open(window, main.get());
        shown = opened.get();
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
    }

    const QString outside = outsideTheScreen(shown);
    QVERIFY2(outside.isEmpty(), qPrintable(outside));
    const QRect available = shown->screen()->availableGeometry();
    const QRect frame = shown->frameGeometry();

    if (!designed.isNull()) {
        const QPoint place = shown->screen()->geometry().topLeft() +
                             QPoint(ui::twips(designed.x()), ui::twips(designed.y()));
        if (available.contains(QRect(place, frame.size())))
            QCOMPARE(frame.topLeft(), place);
    }
    if (opened)
        opened->hide();
    main->hide();
}

void TestWindowPlacement::largerDesktopTextGrowsEveryWindow_data()
{
    QTest::addColumn<QString>("window");
    for (const QString& name : EveryWindow::names())
        QTest::newRow(qPrintable(name)) << name;
}

// A desktop whose text is half as large again as the design's: each window's texts grow, as far
// as the window still fits the screen at twice the scale, and it stays whole on screen.
// YOMIKAZU_TEXT_PICTURES names a folder to keep a picture of each grown window in, for a look.
void TestWindowPlacement::largerDesktopTextGrowsEveryWindow()
{
    QFETCH(QString, window);
    EveryWindow windows;
    QHash<QString, int> design;
    {
        const auto shown = openOverMain(windows, window);
        design = textSizes(shown.second ? shown.second.get() : shown.first.get());
    }
    QVERIFY(!design.isEmpty());

    const QFont standard = QApplication::font();
    QFont larger = standard;
    larger.setPointSizeF(ui::DesignPointSize * 1.5);
    QApplication::setFont(larger);
    ui::installJapaneseFonts();
    const qreal scale = ui::textScale();
    const auto shown = openOverMain(windows, window);
    QWidget* grown = shown.second ? shown.second.get() : shown.first.get();
    QVERIFY(QTest::qWaitForWindowExposed(grown));
    const QHash<QString, int> sizes = textSizes(grown);
    if (const QString folder = qEnvironmentVariable("YOMIKAZU_TEXT_PICTURES"); !folder.isEmpty())
        grown->grab().save(QDir(folder).filePath(window + QStringLiteral(".png")));
    const QString outside = outsideTheScreen(grown);
    shown.first->hide();
    if (shown.second)
        shown.second->hide();
    QApplication::setFont(standard);
    ui::installJapaneseFonts();

    QCOMPARE(scale, 1.5);
    // A status line of the newer windows may come and go with the work it reports.
    for (auto it = design.cbegin(); it != design.cend(); ++it)
        QVERIFY2(!sizes.contains(it.key()) || sizes.value(it.key()) > it.value(),
                 qPrintable(QStringLiteral("%1: %2 px, %3 px at the design's size")
                                .arg(it.key())
                                .arg(sizes.value(it.key()))
                                .arg(it.value())));
    QVERIFY2(outside.isEmpty(), qPrintable(outside));
}

// The results window grows once on screen, by its line about a past draw: placed again, it stays
// whole on the screen, its bottom with 閉じる and the page control too, and the line shows whole.
void TestWindowPlacement::resultsWindowStaysOnScreenAsItGrows()
{
    EveryWindow windows;
    const auto shown = openOverMain(windows, QStringLiteral("ResultsWindow"));
    auto* results = static_cast<ui::ResultsWindow*>(shown.second.get());
    QVERIFY(QTest::qWaitForWindowExposed(results));
    const int before = results->frameGeometry().height();
    results->setDrawTarget({1401, std::nullopt, true});
    const auto* warning = results->findChild<QLabel*>(QStringLiteral("pastDrawLabel"));
    QVERIFY(warning && warning->isVisible());
    const bool whole = testsupport::showsWholeText(warning);
    const int after = results->frameGeometry().height();
    const QString outside = outsideTheScreen(results);
    shown.second->hide();
    shown.first->hide();
    QVERIFY(after > before);
    QVERIFY2(outside.isEmpty(), qPrintable(outside));
    QVERIFY(whole);
}

int main(int argc, char* argv[])
{
    // The screen is set up before the application reads the platform's settings.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(config));
    file.write(QStringLiteral(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": %1,
                                 "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96,
                                 "dpr": 1}]})")
                   .arg(ScreenPixels.width())
                   .arg(ScreenPixels.height())
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    qputenv("QT_SCALE_FACTOR", QByteArray::number(ScaleFactor));

    QApplication app(argc, argv);
    TestWindowPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_placement.moc"
