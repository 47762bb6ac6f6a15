// The high-contrast look, measured on the pixels each window draws: every text stands out from
// what it is drawn on, the design's own colours come back untouched when the look goes, and the
// choice is kept in the settings file.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "every_window.h"
#include "services/data_locations.h"
#include "ui/analysis/analysis_window.h"
#include "ui/look/focus_marks.h"
#include "ui/look/high_contrast.h"
#include "ui/look/look.h"
#include "widgets.h"

using testsupport::EveryWindow;

namespace {

// Each visible text of `window` whose ink stands out less than 4.5:1, with its contrast.
QStringList faintTexts(QWidget* window)
{
    const QImage image = window->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    QStringList faint;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        QString text;
        if (const auto* label = qobject_cast<QLabel*>(widget); label && label->pixmap().isNull())
            text = label->text();
        else if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        if (text.trimmed().isEmpty() || !widget->isVisibleTo(window) || widget->width() < 4)
            continue;
        const QRect box(widget->mapTo(window, QPoint(0, 0)), widget->size());
        const QRect pixels(box.topLeft() * ratio, box.size() * ratio);
        if (const double contrast = testsupport::textContrast(image, pixels); contrast < 4.5)
            faint << QStringLiteral("%1 %2:1").arg(widget->objectName()).arg(contrast, 0, 'f', 2);
    }
    return faint;
}

// Shown, and done with any work whose progress it shows, so two pictures of it can be compared.
void showAndSettle(QWidget* window)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (const auto* analysis = qobject_cast<ui::AnalysisWindow*>(window))
        QVERIFY(QTest::qWaitFor([analysis] { return !analysis->isWorking(); }, 30000));
}

} // namespace

class TestHighContrast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void everyTextStandsOut_data();
    void everyTextStandsOut();
    void designColoursStayTheDefault();
    void designTextsWereFaint();
    void choiceIsKept_data();
    void choiceIsKept();
    void menuTurnsItOnAndKeepsIt();
};

void TestHighContrast::initTestCase()
{
    ui::installJapaneseFonts();
    ui::installFocusMarks();
}

void TestHighContrast::cleanup()
{
    ui::setHighContrast(false);
    qunsetenv("GTK_THEME");
}

void TestHighContrast::everyTextStandsOut_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("builtInTheLook"); // else the look comes on over the open window
    for (const QString& name : EveryWindow::names()) {
        QTest::addRow("%s built in the look", qPrintable(name)) << name << true;
        QTest::addRow("%s switched while open", qPrintable(name)) << name << false;
    }
}

void TestHighContrast::everyTextStandsOut()
{
    QFETCH(QString, window);
    QFETCH(bool, builtInTheLook);
    EveryWindow every;
    if (builtInTheLook)
        ui::setHighContrast(true);
    const std::unique_ptr<QWidget> shown = every.open(window);
    showAndSettle(shown.get());
    ui::setHighContrast(true);
    const QStringList faint = faintTexts(shown.get());
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral(", "))));
}

// The look leaves nothing behind: after it goes, every window draws as it did before, whether it
// was open through the change or is built afterwards.
void TestHighContrast::designColoursStayTheDefault()
{
    EveryWindow every;
    for (const QString& name : EveryWindow::names()) {
        const std::unique_ptr<QWidget> window = every.open(name);
        showAndSettle(window.get());
        const QImage design = window->grab().toImage();
        ui::setHighContrast(true);
        const QImage contrast = window->grab().toImage();
        ui::setHighContrast(false);
        QVERIFY2(contrast != design, qPrintable(name + QStringLiteral(" did not change")));
        QVERIFY2(window->grab().toImage() == design,
                 qPrintable(name + QStringLiteral(" kept a colour of the look")));
        const std::unique_ptr<QWidget> later = every.open(name);
        showAndSettle(later.get());
        QVERIFY2(later->grab().toImage() == design,
                 qPrintable(name + QStringLiteral(" built afterwards differs")));
    }
}

// The measure itself: the design's red on green, which the look exists for, fails it.
void TestHighContrast::designTextsWereFaint()
{
    EveryWindow every;
    const std::unique_ptr<QWidget> main = every.open(QStringLiteral("MainWindow"));
    showAndSettle(main.get());
    QVERIFY(faintTexts(main.get()).join(u' ').contains(QStringLiteral("whimModeButton")));
}

void TestHighContrast::choiceIsKept_data()
{
    QTest::addColumn<QByteArray>("settings"); // the file's contents; null: no file
    QTest::addColumn<QByteArray>("gtkTheme");
    QTest::addColumn<bool>("on");

    QTest::newRow("no file, plain desktop") << QByteArray() << QByteArray() << false;
    QTest::newRow("no choice, high-contrast desktop")
        << QByteArray("[USER]\nIDNM=x\n") << QByteArray("HighContrastInverse") << true;
    QTest::newRow("chosen on") << QByteArray("[VIEW]\r\nCONTRAST=1\r\n") << QByteArray() << true;
    QTest::newRow("chosen off on a high-contrast desktop")
        << QByteArray("[view]\ncontrast = 0\n") << QByteArray("HighContrast") << false;
    QTest::newRow("a value of no meaning leaves it to the desktop")
        << QByteArray("[VIEW]\nCONTRAST=yes\n") << QByteArray("Adwaita") << false;
}

void TestHighContrast::choiceIsKept()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, gtkTheme);
    QFETCH(bool, on);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    if (!settings.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size());
    }
    if (!gtkTheme.isEmpty())
        qputenv("GTK_THEME", gtkTheme);
    QCOMPARE(ui::highContrastAtStart(path, ui::desktopAsksHighContrast()), on);
}

void TestHighContrast::menuTurnsItOnAndKeepsIt()
{
    EveryWindow every;
    const std::unique_ptr<QWidget> main = every.open(QStringLiteral("MainWindow"));
    auto* action = main->findChild<QAction*>(QStringLiteral("highContrastAction"));
    QVERIFY(action && action->isCheckable() && !action->isChecked());
    QCOMPARE(action->text(), QStringLiteral("高コントラスト表示(&H)"));
    const QString settings = services::dataLocations().settingsFile;

    action->trigger();
    QVERIFY(ui::highContrast());
    QVERIFY(ui::highContrastAtStart(settings, ui::desktopAsksHighContrast()));
    // A desktop that is itself high-contrast is told apart from the program's own look.
    QVERIFY(!ui::desktopAsksHighContrast());

    action->trigger();
    QVERIFY(!ui::highContrast());
    qputenv("GTK_THEME", "HighContrast");
    QVERIFY2(!ui::highContrastAtStart(settings, ui::desktopAsksHighContrast()),
             "turning it off is a choice too");
}

QTEST_MAIN(TestHighContrast)
#include "tst_high_contrast.moc"
