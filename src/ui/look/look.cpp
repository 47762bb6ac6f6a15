#include "ui/look/look.h"

#include <QApplication>
#include <QGroupBox>
#include <QLayout>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <optional>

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

namespace {

qreal desktopTextScale = 1;

// The scale a window takes: the desktop's text scale, less where its frame would not fit.
qreal windowScale(const QWidget* window)
{
    if (desktopTextScale <= 1)
        return 1;
    const QWidget* parent = window->parentWidget();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return desktopTextScale;
    const QMargins margins = frameMargins(window);
    const QSize inner = window->size();
    const QSize area = screen->availableGeometry().size().shrunkBy(margins);
    const qreal fits =
        std::min(qreal(area.width()) / inner.width(), qreal(area.height()) / inner.height());
    return std::max<qreal>(1, std::min(desktopTextScale, fits));
}

// Rounds edges rather than sizes, so parts that touch keep touching.
QRect scaled(const QRect& box, qreal scale)
{
    const auto at = [scale](int x) { return qRound(x * scale); };
    return QRect(QPoint(at(box.left()), at(box.top())),
                 QPoint(at(box.right() + 1) - 1, at(box.bottom() + 1) - 1));
}

QSize scaled(const QSize& size, qreal scale)
{
    return {qRound(size.width() * scale), qRound(size.height() * scale)};
}

QFont scaled(QFont font, qreal scale)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * scale));
    return font;
}

QString scaledStyleSheet(const QString& sheet, qreal scale)
{
    static const QRegularExpression PointSize(QStringLiteral("(\\d+(?:\\.\\d+)?)pt\\b"));
    QString shown;
    qsizetype from = 0;
    for (auto it = PointSize.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        shown += sheet.mid(from, match.capturedStart(1) - from);
        shown += QString::number(match.captured(1).toDouble() * scale, 'g', 4);
        from = match.capturedEnd(1);
    }
    return shown + sheet.mid(from);
}

// Parts whose children stand where the form or the code put them, not where a layout or the
// part itself does.
bool holdsPlacedParts(const QWidget* widget)
{
    const QMetaObject* kind = widget->metaObject();
    return !widget->layout() &&
           (widget->isWindow() || kind == &QWidget::staticMetaObject ||
            kind == &QFrame::staticMetaObject || kind == &QGroupBox::staticMetaObject ||
            widget->inherits("ui::ControlGroup"));
}

bool laidOut(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(widget) >= 0;
}

// The font `part` is to have at `scale`, where it does not simply inherit its parent's: the size
// its form or its code gave it, or the design's for a part that takes the application's font,
// which is already the desktop's size.
std::optional<QFont> scaledFont(const QWidget* part, qreal scale)
{
    if (part->testAttribute(Qt::WA_SetFont))
        return scaled(part->font(), scale);
    if (part->isWindow() || part->testAttribute(Qt::WA_StyleSheet)) {
        QFont font = part->font();
        font.setPointSizeF(DesignPointSize * scale);
        return font;
    }
    return std::nullopt;
}

void scaleBelow(QWidget* container, qreal scale, QList<std::pair<QWidget*, QFont>>& fonts)
{
    for (QWidget* part : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (part->isWindow())
            continue;
        if (const auto font = scaledFont(part, scale))
            fonts.append({part, *font});
        if (!part->styleSheet().isEmpty())
            part->setStyleSheet(scaledStyleSheet(part->styleSheet(), scale));
        if (holdsPlacedParts(container) && !laidOut(part))
            part->setGeometry(scaled(part->geometry(), scale));
        scaleBelow(part, scale, fonts);
    }
}

} // namespace

qreal textScale()
{
    return desktopTextScale;
}

bool scaleWithDesktopText(QWidget* window)
{
    const qreal scale = windowScale(window);
    if (qFuzzyCompare(scale, 1))
        return false;
    // Every font is read before any is set: a part that inherits its font would otherwise read
    // its parent's already grown one.
    QList<std::pair<QWidget*, QFont>> fonts{{window, *scaledFont(window, scale)}};
    scaleBelow(window, scale, fonts);
    for (const auto& [part, font] : fonts)
        part->setFont(font);
    const bool fixed = window->minimumSize() == window->maximumSize();
    const QSize size = scaled(window->size(), scale);
    if (fixed)
        window->setFixedSize(size);
    else
        window->resize(size);
    return true;
}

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
    // Only the size: the family stays the design's.
    const qreal desktop = QApplication::font().pointSizeF();
    desktopTextScale = desktop > DesignPointSize ? desktop / DesignPointSize : 1;
    QFont standard(QString::fromLatin1(DesignFontFamily));
    standard.setPointSizeF(DesignPointSize * desktopTextScale);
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

namespace {

// Centres its window as it is first shown, before it reaches the screen: only then has the window
// the size its contents, fonts and style give it.
class CentreWhenShown : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            centreOnScreen(static_cast<QWidget*>(watched));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void centreWhenShown(QWidget* window)
{
    window->installEventFilter(new CentreWhenShown(window));
}

void openCentred(QWidget* window, QSize wanted)
{
    if (const QScreen* screen = window->screen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 0.9);
    window->resize(wanted);
    centreWhenShown(window);
}

void placeOnScreenTwips(QWidget* window, int left, int top)
{
    const QWidget* parent = window->parentWidget();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    moveInside(window, screen, origin + QPoint(twips(left), twips(top)));
}

} // namespace ui
