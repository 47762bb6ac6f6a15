#include "ui/splash/splash_window.h"

#include "ui_splash_window.h"

#include "ui/look/app_info.h"
#include "ui/look/look.h"
#include "ui/splash/pictured_label.h"
#include "ui/splash/pictures.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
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
    if (drawing == SplashDrawing::Live || !showPictures())
        sizeLabelsToText();

    form_->frame->installEventFilter(this);
}

SplashWindow::~SplashWindow() = default;

namespace {

const pictures::SplashPicture* pictureFor(const QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return nullptr;
    for (const pictures::SplashPicture* picture : pictures::SplashPictures) {
        if (qFuzzyCompare(picture->pixelRatio, window.devicePixelRatio()) &&
            qFuzzyCompare(picture->dotsPerInch, screen->logicalDotsPerInchY()))
            return picture;
    }
    return nullptr;
}

// Drawn with the colours the label has now: a theme's text colour may differ from the build's.
bool fits(const pictures::LabelPicture& part, const QLabel* label, double pixelRatio)
{
    const QSize pixels = (QSizeF(part.width, part.height) * pixelRatio).toSize();
    return label && pixels == QSize(part.pixelWidth, part.pixelHeight) &&
           label->palette().color(label->foregroundRole()).rgba() == part.textColor &&
           label->palette().color(label->backgroundRole()).rgba() == part.backgroundColor;
}

QImage pixelsOf(const pictures::LabelPicture& label)
{
    return QImage(reinterpret_cast<const uchar*>(label.pixels), label.pixelWidth, label.pixelHeight,
                  label.pixelWidth * 4, QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// Gives every label its place and its picture, or nothing at all when the pictures do not fit
// this form, screen and theme.
bool SplashWindow::showPictures()
{
    const pictures::SplashPicture* picture = pictureFor(*this);
    if (!picture)
        return false;
    QList<QLabel*> labels;
    for (const pictures::LabelPicture& part : picture->labels) {
        auto* label = findChild<QLabel*>(QLatin1String(part.name));
        if (!fits(part, label, picture->pixelRatio))
            return false;
        labels << label;
    }
    if (labels.size() != findChildren<QLabel*>().size())
        return false;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const pictures::LabelPicture& part = picture->labels[static_cast<std::size_t>(i)];
        labels[i]->setGeometry(part.x, part.y, part.width, part.height);
        if (auto* text = qobject_cast<PicturedLabel*>(labels[i])) {
            text->setPicture(pixelsOf(part));
        } else {
            QPixmap pixmap = QPixmap::fromImage(pixelsOf(part));
            pixmap.setDevicePixelRatio(picture->pixelRatio);
            labels[i]->setPixmap(pixmap);
        }
    }
    return true;
}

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
    qDrawWinPanel(&painter, rect(), palette(), false);
    painted_ = true;
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event)
{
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

} // namespace ui
