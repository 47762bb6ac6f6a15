// A window printed for real: through a private CUPS scheduler (with_cups.sh) into a PDF file,
// which must hold one page showing the whole window, as drawings, not a bitmap, fitted to the
// page with its proportions kept.

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "services/window_printer.h"

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return "<failed>";
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A window like the program's: a green body with framed white number boxes, a caption, and the
// buttons a desktop style paints from cached bitmaps.
class SampleWindow : public QWidget
{
public:
    SampleWindow()
    {
        setFixedSize(400, 300);
        setWindowTitle("print test");
        setAutoFillBackground(true);
        QPalette body = palette();
        body.setColor(QPalette::Window, QColor(0, 128, 0));
        setPalette(body);
        auto* grid = new QGridLayout(this);
        auto* caption = new QLabel("予想出目　1");
        caption->setStyleSheet("color: white; font-size: 24px");
        grid->addWidget(caption, 0, 0, 1, 5);
        for (int column = 0; column < 5; ++column) {
            auto* box = new QLabel(QString::number(column * 6 + 1));
            box->setAlignment(Qt::AlignCenter);
            box->setFrameStyle(QFrame::Box | QFrame::Plain);
            box->setStyleSheet("background: white; color: black; font-size: 20px");
            grid->addWidget(box, 1, column);
        }
        grid->addWidget(new QPushButton("閉じる"), 2, 0, 1, 2);
        auto* arrow = new QToolButton;
        arrow->setArrowType(Qt::RightArrow);
        grid->addWidget(arrow, 2, 4);
    }
};

bool isBodyGreen(QRgb pixel)
{
    return qGreen(pixel) > 90 && qRed(pixel) < 60 && qBlue(pixel) < 60;
}

} // namespace

class TestWindowPrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printsTheWindowOnTheDefaultPrinter();
    void printsPagesAsPainted();
    void jobRefusedByTheQueueFails();

private:
    QString output_;
};

void TestWindowPrinter::initTestCase()
{
    output_ = qEnvironmentVariable("YOMIKAZU_PRINT_OUTPUT");
    if (output_.isEmpty() || qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        QFAIL("run through with_cups.sh, never against the machine's own printers");
}

void TestWindowPrinter::printsTheWindowOnTheDefaultPrinter()
{
    SampleWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(services::DefaultPrinterAdapter().print(window), services::PrintResult::Printed);

    // The file stands at 0 bytes while the job is still being written.
    QTRY_VERIFY_WITH_TIMEOUT(run("lpstat", {"-o"}).isEmpty(), 30000);
    QVERIFY(QFileInfo(output_).size() > 0);
    QVERIFY(run("pdfinfo", {output_}).contains(QRegularExpression("Pages:\\s+1\\n")));
    // Drawn as vectors and text: a screen bitmap would show up as an image.
    const QStringList images = run("pdfimages", {"-list", output_}).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(images.size(), 2); // the table's two heading lines, no image rows

    QTemporaryDir dir;
    const QString png = dir.filePath("page");
    QVERIFY(run("pdftoppm", {"-r", "50", "-png", "-singlefile", output_, png}) != "<failed>");
    const QImage page(png + ".png");
    QVERIFY(!page.isNull());
    if (const QString keep = qEnvironmentVariable("YOMIKAZU_KEEP_PRINT"); !keep.isEmpty())
        page.save(keep);

    QRect green;
    int dark = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            if (isBodyGreen(pixel))
                green |= QRect(x, y, 1, 1);
            if (qGray(pixel) < 60)
                ++dark;
        }
    }
    QVERIFY2(!green.isEmpty(), "the window's body is not on the page");
    // As wide as the printable page (the window is wider than the page in proportion), not
    // blown up past it, and its proportions kept.
    QVERIFY2(green.width() > page.width() * 0.75 && green.width() < page.width(),
             qPrintable(
                 QString("body %1 px wide on a page of %2").arg(green.width()).arg(page.width())));
    QVERIFY(green.left() > 0 && green.top() > 0 && green.bottom() < page.height() - 1);
    QVERIFY(qAbs(double(green.width()) / green.height() - 400.0 / 300.0) < 0.03);
    QVERIFY2(dark > 50, "the number boxes' digits and frames are missing");
}

namespace {

// Three pages, each numbered: all of them reach the printer.
bool paintThreePages(QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int page = 1; page <= 3; ++page) {
        if (page > 1 && !device.newPage())
            return false;
        painter.drawText(QPointF(100, 100), QStringLiteral("ページ %1").arg(page));
    }
    return painter.end();
}

} // namespace

void TestWindowPrinter::printsPagesAsPainted()
{
    QCOMPARE(
        services::DefaultPrinterAdapter().printPages(QStringLiteral("三ページ"), paintThreePages),
        services::PrintResult::Printed);
    QTRY_VERIFY_WITH_TIMEOUT(run("lpstat", {"-o"}).isEmpty(), 30000);
    QVERIFY(run("pdfinfo", {output_}).contains(QRegularExpression("Pages:\\s+3\\n")));
    // Nothing painted, nothing printed.
    QCOMPARE(services::DefaultPrinterAdapter().printPages(QStringLiteral("空"),
                                                          [](QPagedPaintDevice&) { return false; }),
             services::PrintResult::Failed);
}

void TestWindowPrinter::jobRefusedByTheQueueFails()
{
    const QString queue = run("lpstat", {"-d"}).section(':', 1).trimmed();
    QVERIFY2(!queue.isEmpty() && queue != "<failed>", "no default queue");
    SampleWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(run("cupsreject", {queue}) != "<failed>");
    auto accept = qScopeGuard([&] { run("cupsaccept", {queue}); });
    QCOMPARE(services::DefaultPrinterAdapter().print(window), services::PrintResult::Failed);
    QCOMPARE(
        services::DefaultPrinterAdapter().printPages(QStringLiteral("三ページ"), paintThreePages),
        services::PrintResult::Failed);

    // Taken again, the next job is not blamed for the refusal before it.
    QVERIFY(run("cupsaccept", {queue}) != "<failed>");
    QCOMPARE(services::DefaultPrinterAdapter().print(window), services::PrintResult::Printed);
    QTRY_VERIFY_WITH_TIMEOUT(run("lpstat", {"-o"}).isEmpty(), 30000);
}

QTEST_MAIN(TestWindowPrinter)
#include "tst_window_printer.moc"
