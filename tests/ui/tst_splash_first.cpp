// The splash comes up before any font is loaded: set up as start-up sets the application up, on
// the screen its pictures were made for, it shows its picture and draws none of its texts. Its own
// process, so that nothing has loaded a font before it.

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QTest>

#include "ui/look/focus_marks.h"
#include "ui/look/japanese_setup.h"
#include "ui/splash/splash_window.h"

using namespace std::chrono_literals;

namespace {

// A font in use is a font file, or fontconfig's cache of them, mapped into the process.
bool fontsMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    const QByteArray mapped = maps.readAll();
    return mapped.contains("/fontconfig/") || mapped.contains(".ttf") || mapped.contains(".otf") ||
           mapped.contains(".ttc");
}

} // namespace

class TestSplashFirst : public QObject
{
    Q_OBJECT

private slots:
    void splashLoadsNoFont();
};

void TestSplashFirst::splashLoadsNoFont()
{
    QVERIFY(!fontsMapped());
    ui::installJapaneseLook(*qApp);
    ui::installFocusMarks();
    ui::SplashWindow splash(0ms);
    splash.showPainted();
    QVERIFY(splash.isVisible());
    QVERIFY(splash.showsPicture());
    QVERIFY2(!fontsMapped(), "the splash loaded a font");

    // And the check does see a font once one is in use.
    QVERIFY(QFontMetrics(splash.font()).height() > 0);
    QVERIFY(fontsMapped());
}

QTEST_MAIN(TestSplashFirst)
#include "tst_splash_first.moc"
