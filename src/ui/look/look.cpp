#include "ui/look/look.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include <algorithm>

// The pictures are compiled into this static library, whose linker drops the resource
// registration unless something refers to it; Q_INIT_RESOURCE must stand outside a namespace.
static void registerProgramPictures()
{
    Q_INIT_RESOURCE(resources);
}

namespace ui {

namespace {
void ensureProgramPictures()
{
    static const bool Registered = (registerProgramPictures(), true);
    Q_UNUSED(Registered);
}

QMargins marginsOf(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// The window manager's frame around `window`: its own once it is on screen, else its owner's,
// else the style's idea of a title bar and a border, so a window placed before it is shown does
// not lose its bottom edge to its title bar.
QMargins frameMargins(const QWidget* window)
{
    if (window->isVisible())
        return marginsOf(window);
    if (const QWidget* owner = window->parentWidget(); owner && owner->window()->isVisible())
        return marginsOf(owner->window());
    const QStyle* style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return {border, title, border, border};
}

// Moves `window` so that its frame's top left is at `topLeft`, or as near to it as keeps the whole
// frame inside the available area of `screen`.
void moveInside(QWidget* window, const QScreen* screen, QPoint topLeft)
{
    if (!screen) {
        window->move(topLeft);
        return;
    }
    const QSize frame = window->size().grownBy(frameMargins(window));
    window->move(keepInside(QRect(topLeft, frame), screen->availableGeometry()));
}
} // namespace

QPoint keepInside(const QRect& frame, const QRect& available)
{
    const int left = std::min(frame.left(), available.right() + 1 - frame.width());
    const int top = std::min(frame.top(), available.bottom() + 1 - frame.height());
    return {std::max(left, available.left()), std::max(top, available.top())};
}

QFont designFont(qreal pointSize, int styles)
{
    QFont font(QString::fromLatin1(DesignFontFamily));
    font.setPointSizeF(pointSize);
    font.setBold((styles & Bold) != 0);
    font.setItalic((styles & Italic) != 0);
    font.setUnderline((styles & Underline) != 0);
    return font;
}

void installJapaneseFonts()
{
    QFont standard(QString::fromLatin1(DesignFontFamily));
    standard.setPointSizeF(9);
    QApplication::setFont(standard);
}

void setGreenBody(QWidget* window)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, vbColor(colors::Green));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

QIcon programIcon()
{
    ensureProgramPictures();
    QIcon icon;
    for (int size : {32, 64, 256})
        icon.addFile(QStringLiteral(":/icons/yomikazu-%1.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap programPicture()
{
    ensureProgramPictures();
    return QPixmap(QStringLiteral(":/icons/yomikazu-256.png"));
}

void makeFixedDialog(QWidget* window, QSize inner)
{
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(inner);
    window->setWindowIcon(programIcon());
}

void makeSizableWindow(QWidget* window, QSize inner)
{
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window->resize(inner);
    window->setWindowIcon(programIcon());
}

void centreOnScreen(QWidget* window)
{
    const QWidget* parent = window->parentWidget();
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    moveInside(window, screen, area.center() - QPoint(window->width() / 2, window->height() / 2));
}

void placeOnScreenTwips(QWidget* window, int left, int top)
{
    const QWidget* parent = window->parentWidget();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    moveInside(window, screen, origin + QPoint(twips(left), twips(top)));
}

} // namespace ui
