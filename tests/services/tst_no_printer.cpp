// With no printer to be found, nothing is printed and the caller hears so.

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "services/window_printer.h"

class TestNoPrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noPrinter();

private:
    QTemporaryDir home_;
};

void TestNoPrinter::initTestCase()
{
    // A scheduler address where nothing listens, and no user settings naming a printer, before
    // anything asks CUPS.
    qputenv("CUPS_SERVER", home_.filePath("no-cupsd.sock").toUtf8());
    qputenv("HOME", home_.path().toUtf8());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

void TestNoPrinter::noPrinter()
{
    QLabel window("予想出目　1");
    window.resize(200, 100);
    QCOMPARE(services::DefaultPrinterAdapter().print(window), services::PrintResult::NoPrinter);
    QVERIFY(QDir(home_.path()).entryList(QDir::Files).isEmpty()); // no stray PDF either
}

QTEST_MAIN(TestNoPrinter)
#include "tst_no_printer.moc"
