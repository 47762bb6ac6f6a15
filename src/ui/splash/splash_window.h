#pragma once
// The splash shown at start-up: who made the program and which version it is.

#include <QByteArray>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>

#include <chrono>
#include <memory>

namespace Ui {
class SplashWindow;
}

namespace ui {

// How long start-up keeps the splash on screen once it is painted.
inline constexpr std::chrono::milliseconds SplashHold{2000};

// Picture: shows the picture made of the drawn splash for this screen's scale (resources/splash),
// where the screen and the theme's colours are the ones it was made with, so that it comes up
// without loading a font; else drawn from its form, as Live always is.
enum class SplashDrawing { Picture, Live };

class SplashWindow : public QDialog
{
    Q_OBJECT
public:
    // `hold`: how long closing keeps the window on screen before it goes.
    explicit SplashWindow(std::chrono::milliseconds hold = SplashHold,
                          SplashDrawing drawing = SplashDrawing::Picture,
                          QWidget* parent = nullptr);
    ~SplashWindow() override;

    bool showsPicture() const { return !picture_.isNull(); }

    // Shows the window and returns once it is exposed and painted; handles no user input.
    void showPainted();
    // Keeps the window on screen until `hold` has passed since `shownAt` started; a later close
    // then holds no more.
    void finishHold(const QElapsedTimer& shownAt);

protected:
    // Every close, whoever asks for it, first keeps the window on screen for the hold.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sizeLabelsToText();

    std::unique_ptr<Ui::SplashWindow> form_;
    QImage picture_;
    QString pictureColours_;
    std::chrono::milliseconds hold_;
    bool painted_ = false;
    bool held_ = false;
};

// The splash drawn from its form on this screen, as the picture file for this screen's scale that
// scripts/render-splash.sh commits.
QByteArray drawSplashPicture();

} // namespace ui
