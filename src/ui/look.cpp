/*
 * Gathers the look shared by the program's forms: design fonts and their substitute, palette and
 * style-sheet colours, the program icon and splash picture, window flags, and placement on screen.
 * Placement works out the window manager's frame, even before a window is shown, and keepInside
 * then keeps the whole frame within the screen's available area. Line draws a straight line as a
 * transparent child widget sized to the line's box. The compiled-in pictures are registered on the
 * first call to programIcon.
 */
#include "look.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include "accessibility.h"
#include "pictures.h"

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
    // The comma expression runs the registration only when this static is first initialised, which
    // the language does once, even with several threads calling.
    static const bool Registered = (registerProgramPictures(), true);
    Q_UNUSED(Registered);
}

// Each side's thickness is the gap between frameGeometry and geometry; with a frame left of 100
// and a client left of 108, the left margin is 8.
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
    // Without a screen there is no area to clamp against, so the point is used as it stands.
    if (!screen) {
        window->move(topLeft);
        return;
    }
    // The widget's size is its client size, so the frame margins are added to clamp the whole
    // outer frame, whose top left move() sets for a top-level window.
    const QSize frame = window->size().grownBy(frameMargins(window));
    window->move(keepInside(QRect(topLeft, frame), screen->availableGeometry()));
}
} // namespace

QPoint keepInside(const QRect& frame, const QRect& available)
{
    // The max is taken last, so a frame larger than the area is pinned to its top left. With an
    // area of 1920 by 1040 at the origin, a 300-wide frame at x 1800 gives left = min(1800, 1920 -
    // 300) = 1620.
    const int left = std::min(frame.left(), available.right() + 1 - frame.width());
    const int top = std::min(frame.top(), available.bottom() + 1 - frame.height());
    return {std::max(left, available.left()), std::max(top, available.top())};
}

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height));
}

QFont designFont(qreal pointSize, int styles)
{
    // The family name is stored as UTF-8 bytes, and installJapaneseFonts maps it to IPAPGothic
    // where the design font is missing.
    QFont font(QString::fromUtf8(DesignFontFamily));
    font.setPointSizeF(pointSize);
    // styles is a bit mask, and each flag is tested on its own, so Bold | Underline gives a bold,
    // underlined font.
    font.setBold((styles & Bold) != 0);
    font.setItalic((styles & Italic) != 0);
    font.setUnderline((styles & Underline) != 0);
    return font;
}

void setDesignFont(QWidget* widget, qreal pointSize, int styles)
{
    widget->setFont(designFont(pointSize, styles));
}

void installJapaneseFonts()
{
    // IPAPGothic is metric-close to the design font; Noto Sans CJK would be much taller.
    QFont::insertSubstitution(QString::fromUtf8(DesignFontFamily), QStringLiteral("IPAPGothic"));
    // The application default, used by widgets without a font of their own, is the substitute at 9
    // points.
    QFont standard(QStringLiteral("IPAPGothic"));
    standard.setPointSizeF(9);
    QApplication::setFont(standard);
}

void setColors(QWidget* widget, QColor text, QColor background)
{
    QPalette palette = widget->palette();
    // Only the active and inactive groups take the text colour, so disabled widgets keep the
    // palette's greyed text.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
    }
    // An invalid colour leaves the background alone; a valid one also turns on auto-fill, without
    // which the Window colour is not painted behind a child widget.
    if (background.isValid()) {
        palette.setColor(QPalette::Window, background);
        palette.setColor(QPalette::Base, background);
        palette.setColor(QPalette::Button, background);
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void setSystemColors(QWidget* widget)
{
    const QPalette system = QApplication::palette();
    setColors(widget, system.color(QPalette::Text), system.color(QPalette::Base));
}

void setDesktopColors(QWidget* widget)
{
    const QPalette desktop = QApplication::palette();
    QPalette palette = widget->palette();
    // Copies every role in all three groups from the application palette, so the widget shows
    // desktop colours even inside a window coloured otherwise; NoRole falls within the numbered
    // range but names no colour.
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = static_cast<QPalette::ColorRole>(role);
        if (colorRole == QPalette::NoRole)
            continue;
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, colorRole, desktop.color(group, colorRole));
    }
    widget->setPalette(palette);
}

void setGreenBody(QWidget* window)
{
    // Only the Window role changes, so text and entry colours stay as they were.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, vbColor(colors::Green));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void setSingleBorder(QLabel* label)
{
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
}

void setBorderedColors(QLabel* label, QColor text, QColor background)
{
    // The colours go into a style sheet, which overrides the label's palette and frame; the border
    // colour is read once, here, so a later palette change does not reach it.
    const QColor border = QApplication::palette().color(QPalette::WindowText);
    label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background-color: %2; border: 1px solid %3; }")
            .arg(text.name(), background.name(), border.name()));
}

QIcon programIcon()
{
    ensureProgramPictures();
    QIcon icon;
    // Three sizes, so each use can pick the nearest; the resource files are found only after
    // ensureProgramPictures has registered them.
    for (int size : {32, 64, 256})
        icon.addFile(QStringLiteral(":/icons/yomikazu-%1.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap programPicture()
{
    // The splash shows it first of all: pixels compiled in spare the image reader's set-up.
    const QImage pixels(reinterpret_cast<const uchar*>(pictures::ProgramPicture),
                        pictures::ProgramPictureWidth, pictures::ProgramPictureHeight,
                        pictures::ProgramPictureWidth * 4, QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(pixels);
}

void makeFixedDialog(QWidget* window, QSize inner)
{
    // A title and a close button only: no system menu and no minimise or maximise buttons.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // setFixedSize pins both the minimum and the maximum to the client size passed in.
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
    // A window with a parent opens on its parent's screen, otherwise on the primary screen; with
    // no screen at all it stays where it is.
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The area's centre less half the client size gives the top left: a 400 by 300 window on a
    // 1920 by 1040 area at the origin goes to (959, 519) - (200, 150) = (759, 369), before
    // moveInside clamps it.
    moveInside(window, screen, area.center() - QPoint(window->width() / 2, window->height() / 2));
}

void placeOnScreenTwips(QWidget* window, int left, int top)
{
    const QWidget* parent = window->parentWidget();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // The offset is counted from the screen's full geometry, so desktop panels do not shift the
    // design position; clamping then uses the available area.
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    moveInside(window, screen, origin + QPoint(twips(left), twips(top)));
}

Line::Line(QWidget* parent, const QString& name, int x1, int y1, int x2, int y2, int width,
           Qt::PenStyle style, QColor color)
    : QWidget(parent), width_(width), style_(style), color_(color)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hideFromAccessibility(this); // a screen reader has nothing to say about a drawn line
    const QPoint a(twips(x1), twips(y1));
    const QPoint b(twips(x2), twips(y2));
    // The box is padded by the pen width on every side so the stroke is not clipped; points (0,0)
    // and (100,0) after conversion give a 101 by 1 box, padded to 105 by 5 for width 2.
    const int pad = width;
    const QRect box = QRect(a, b).normalized().adjusted(-pad, -pad, pad, pad);
    setGeometry(box);
    // The ends are kept relative to the box, as painting happens in the widget's own coordinates.
    from_ = a - box.topLeft();
    to_ = b - box.topLeft();
}

void Line::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(color_, width_, style_);
    // Flat caps stop the stroke exactly at the two points rather than extending it by half the
    // width.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(from_, to_);
}

} // namespace ui
