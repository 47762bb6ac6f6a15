#include "ui/splash/splash_window.h"

#include "ui_splash_window.h"

#include "ui/look/app_info.h"
#include "ui/look/look.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResource>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <qdrawutil.h>

#include <thread>

#include <sys/prctl.h>

namespace ui {

namespace {

// A window the platform never exposes must not stall start-up.
constexpr qint64 ExposeLimitMs = 1000;

// The last stretch of the hold, slept apart: a processor that has idled two seconds is slower to
// wake than one that has idled two milliseconds. On the test machine this, with the slack
// below, brought the hold's median overshoot from 0.6 ms to 0.1 ms.
constexpr std::chrono::milliseconds LastStretch{2};

// Sleeps rather than spins, and to a deadline on the monotonic clock: the hold ends on time even
// across midnight, and with as little overshoot as the system allows, since the user waits it out
// in front of a window already built.
void holdOnScreen(std::chrono::nanoseconds hold)
{
    const auto end = std::chrono::steady_clock::now() + hold;
    // Without the timer's slack, 50 µs by default, by which it may wake late.
    const int slack = prctl(PR_GET_TIMERSLACK);
    if (slack > 0)
        prctl(PR_SET_TIMERSLACK, 1UL);
    if (hold > LastStretch)
        std::this_thread::sleep_until(end - LastStretch);
    std::this_thread::sleep_until(end);
    if (slack > 0)
        prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(slack));
}

// The pictures are made on a screen of this logical resolution, which sets the fonts' pixel sizes.
constexpr qreal PictureDpi = 96;

// The colours the splash takes from the theme rather than from its form: the version's and the
// maker's texts, and the shades of the frame and the border.
QString themeColours(const QWidget& window)
{
    QStringList names;
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto role : {QPalette::WindowText, QPalette::Light, QPalette::Midlight,
                                QPalette::Dark, QPalette::Shadow})
            names << window.palette().color(group, role).name();
    }
    return names.join(u' ');
}

// A picture is a binary PPM file whose header also records the theme's colours it was drawn in.
// It stays uncompressed in the program's resources and is shown where it lies: decoding a PNG
// into fresh memory cost the first paint 6 ms of processor time at 1x and 17 ms at 2x.
QByteArray pictureHeader(QSize pixels, const QString& colours)
{
    return QStringLiteral("P6\n# colours %1\n%2 %3\n255\n")
        .arg(colours)
        .arg(pixels.width())
        .arg(pixels.height())
        .toLatin1();
}

// The picture made for this window's screen and colours, or none.
QImage pictureFor(const QWidget& window)
{
    const QScreen* screen = window.screen();
    const qreal ratio = window.devicePixelRatio();
    if (!screen || !qFuzzyCompare(screen->logicalDotsPerInchY(), PictureDpi) ||
        !(qFuzzyCompare(ratio, 1) || qFuzzyCompare(ratio, 2)))
        return {};
    const QResource file(QStringLiteral(":/splash/splash@%1x.ppm").arg(ratio));
    const QSize pixels = window.size() * ratio;
    const QByteArray header = pictureHeader(pixels, themeColours(window));
    const qint64 rowBytes = qint64(pixels.width()) * 3;
    if (file.compressionAlgorithm() != QResource::NoCompression ||
        file.size() != header.size() + rowBytes * pixels.height() ||
        QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()), header.size()) !=
            header)
        return {};
    return QImage(file.data() + header.size(), pixels.width(), pixels.height(), rowBytes,
                  QImage::Format_RGB888);
}

} // namespace

SplashWindow::SplashWindow(std::chrono::milliseconds hold, SplashDrawing drawing, QWidget* parent)
    : QDialog(parent), form_(std::make_unique<Ui::SplashWindow>()), hold_(hold)
{
    form_->setupUi(this);
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(size());
    centreOnScreen(this);

    form_->versionLabel->setText(versionText());
    form_->productNameLabel->setText(applicationTitle());
    // A form holds whole points only, and a style sheet would cost the first window about a
    // millisecond to set up, so the product name's 15.75 pt comes from here.
    form_->productNameLabel->setFont(designFont(15.75, Bold));
    if (scaleWithDesktopText(this))
        centreOnScreen(this);
    if (drawing == SplashDrawing::Picture) {
        picture_ = pictureFor(*this);
        pictureColours_ = themeColours(*this);
    }
    if (!showsPicture())
        sizeLabelsToText();

    form_->frame->installEventFilter(this);
    for (QWidget* part : form_->frame->findChildren<QWidget*>())
        part->installEventFilter(this);
}

SplashWindow::~SplashWindow() = default;

// The form's boxes are the labels fitted to their texts at 96 dpi, as the pictures have them;
// drawn, the splash fits them anew to the texts as this screen draws them.
void SplashWindow::sizeLabelsToText()
{
    form_->logoLabel->setPixmap(programPicture());
    form_->companyProductLabel->adjustSize();
    form_->productNameLabel->adjustSize();
    // Right-aligned, so it grows to the left.
    const QRect versionBox = form_->versionLabel->geometry();
    form_->versionLabel->adjustSize();
    form_->versionLabel->move(versionBox.right() + 1 - form_->versionLabel->width(),
                              versionBox.y());
}

void SplashWindow::showPainted()
{
    show();
    // Under X a window that is shown and then held without an event loop stays black: let the
    // platform expose it and the paint reach the screen first.
    QElapsedTimer waited;
    waited.start();
    while (!(painted_ && windowHandle() && windowHandle()->isExposed()) &&
           !waited.hasExpired(ExposeLimitMs)) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!painted_)
            QThread::msleep(1);
    }
}

void SplashWindow::finishHold(const QElapsedTimer& shownAt)
{
    if (held_)
        return;
    held_ = true;
    const auto left = hold_ - std::chrono::nanoseconds(shownAt.nsecsElapsed());
    if (left > std::chrono::nanoseconds::zero())
        holdOnScreen(left);
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    if (!held_) {
        held_ = true;
        holdOnScreen(hold_);
    }
    QDialog::closeEvent(event);
}

void SplashWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys that type a character close it, Enter, Esc and Backspace among them; arrows,
    // function and shift keys type nothing.
    if (!event->text().isEmpty())
        close();
}

void SplashWindow::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    if (showsPicture())
        painter.drawImage(QRectF(rect()), picture_);
    else
        qDrawWinPanel(&painter, rect(), palette(), false);
    painted_ = true;
}

// A picture holds the colours it was made in: when the look changes under it (the high-contrast
// look, which the settings may turn on once the splash is up), the splash is drawn instead.
void SplashWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && showsPicture() &&
        themeColours(*this) != pictureColours_) {
        picture_ = QImage();
        sizeLabelsToText();
        update();
    }
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Over the picture the form's parts keep their places and texts, for clicks and screen
    // readers, and paint nothing.
    if (event->type() == QEvent::Paint && showsPicture())
        return true;
    // Only the frame's free area counts, not its labels or picture.
    if (watched == form_->frame && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (!form_->frame->childAt(press->position().toPoint())) {
            close();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QByteArray drawSplashPicture()
{
    SplashWindow splash(std::chrono::milliseconds(0), SplashDrawing::Live);
    const QImage drawn = splash.grab().toImage().convertToFormat(QImage::Format_RGB888);
    QByteArray file = pictureHeader(drawn.size(), themeColours(splash));
    for (int y = 0; y < drawn.height(); ++y)
        file.append(reinterpret_cast<const char*>(drawn.constScanLine(y)), drawn.width() * 3);
    return file;
}

} // namespace ui
