#pragma once
// What the windows share in how they are drawn and placed: screen places in twips, colours
// written &H00BBGGRR&, the font standing in for "ＭＳ Ｐゴシック" and the green body of the windows
// built without a form. The forms hold every other place, font and colour.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace ui {

// 15 twips make one device-independent pixel; Qt scales pixels on dense screens.
constexpr int twips(int twips)
{
    return (twips + 7) / 15;
}

// A colour written &H00BBGGRR&.
constexpr QRgb vbRgb(quint32 bgr)
{
    return qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}
inline QColor vbColor(quint32 bgr)
{
    return QColor(vbRgb(bgr));
}

namespace colors {
inline constexpr quint32 Green = 0x00008000;
inline constexpr quint32 Yellow = 0x0000FFFF;
inline constexpr quint32 Red = 0x000000FF;
inline constexpr quint32 Magenta = 0x00FF00FF;
inline constexpr quint32 Cyan = 0x00FFFF00;
inline constexpr quint32 White = 0x00FFFFFF;
inline constexpr quint32 Black = 0x00000000;
inline constexpr quint32 Blue = 0x00FF0000;
inline constexpr quint32 LightBlue = 0x00FF8080;
inline constexpr quint32 Teal = 0x00C0C000;
inline constexpr quint32 LightGrey = 0x00E0E0E0;
inline constexpr quint32 Silver = 0x00C0C0C0;
inline constexpr quint32 Grey = 0x00808080;
inline constexpr quint32 Orange = 0x000080FF;
inline constexpr quint32 BrightGreen = 0x0000FF00;
} // namespace colors

enum FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

// The font that stands in for the designed "ＭＳ Ｐゴシック": IPAPGothic has its proportional
// kana and nearly its metrics, where Noto Sans CJK would be much taller. The forms name it too.
// Named directly, not through a substitution for the Windows name: Qt would first look for that
// name in vain, which costs every new font a fallback search (2 ms on the splash alone).
inline constexpr const char* DesignFontFamily = "IPAPGothic";
QFont designFont(qreal pointSize, int styles = Regular);

// The design's text size, for which every fixed window is laid out.
inline constexpr qreal DesignPointSize = 9;

// Makes the design font the application font, so no window mixes a Latin font with fixed-width
// kana, at the size of the desktop's application font when that is larger than the design's:
// windows built with layouts then take the desktop's text size as they are. Call after
// QApplication exists, before any window is built; calling it again keeps the size it found.
void installJapaneseFonts();
// The desktop's text size over the design's, 1 where the desktop's is no larger.
qreal textScale();

// Grows a window laid out to the design's sizes with the desktop's text: every font, every place
// and size its form or its code set, and the window's own size, by textScale() or by as much of it
// as lets its frame fit the available area of its screen, so its proportions stay and it stays
// whole on screen. Call once every part with a place of its own exists, before the window is
// placed or shown. Returns whether anything changed: at the design's text size nothing does.
bool scaleWithDesktopText(QWidget* window);

// The green body, for the windows built without a form.
void setGreenBody(QWidget* window);
// The program's icon, for window icons and pictures.
QIcon programIcon();
QPixmap programPicture(); // the large rendering, for pictures stretched to their box

// Window kinds: a fixed dialog border with only a close box, or a sizable border with minimize
// and maximize buttons.
void makeFixedDialog(QWidget* window, QSize inner);
void makeSizableWindow(QWidget* window, QSize inner);
// Centres a window on the screen of its parent (or the primary screen), rather than over the
// parent as Qt places dialogs. Call after the window has its size.
void centreOnScreen(QWidget* window);
// Centres `window` on its screen as it is first shown, at the size it has then.
void centreWhenShown(QWidget* window);
// Gives a new window of the program's own `wanted` size, as far as 90 % of the screen allows, and
// centres it on the screen as it is first shown: placed by the program rather than the window
// manager, which may leave part of it off screen.
void openCentred(QWidget* window, QSize wanted);
// Places a window at its designed place, in twips from the top left of its owner's screen. Call
// after the window has its size.
void placeOnScreenTwips(QWidget* window, int left, int top);
// Both keep the window's frame inside the screen's available area: on a small screen, or at a
// large scale, the designed place would put the lower controls out of reach. Where the frame fits,
// this is where it already is; else it moves just enough to fit, and a frame larger than the area
// goes to the area's top left, so its title bar and first controls stay on screen.
QPoint keepInside(const QRect& frame, const QRect& available);

} // namespace ui
