#include "look.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

// The pictures are compiled into this static library, whose linker drops the resource
// registration unless something refers to it; Q_INIT_RESOURCE must stand outside a namespace.
static void RegisterProgramPictures()
{
    Q_INIT_RESOURCE(resources);
}

namespace ui {

namespace {
void EnsureProgramPictures()
{
    static const bool registered = (RegisterProgramPictures(), true);
    Q_UNUSED(registered);
}
} // namespace

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

void PlaceTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(TwipsRect(left, top, width, height));
}

QFont DesignFont(qreal pointSize, int styles)
{
    QFont font(QString::fromUtf8(DesignFontFamily));
    font.setPointSizeF(pointSize);
    font.setBold((styles & Bold) != 0);
    font.setItalic((styles & Italic) != 0);
    font.setUnderline((styles & Underline) != 0);
    return font;
}

void SetDesignFont(QWidget* widget, qreal pointSize, int styles)
{
    widget->setFont(DesignFont(pointSize, styles));
}

void InstallJapaneseFonts()
{
    // IPAPGothic is metric-close to the design font; Noto Sans CJK would be much taller.
    QFont::insertSubstitution(QString::fromUtf8(DesignFontFamily), QStringLiteral("IPAPGothic"));
    QFont standard(QStringLiteral("IPAPGothic"));
    standard.setPointSizeF(9);
    QApplication::setFont(standard);
}

void SetColors(QWidget* widget, QColor text, QColor background)
{
    QPalette palette = widget->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
    }
    if (background.isValid()) {
        palette.setColor(QPalette::Window, background);
        palette.setColor(QPalette::Base, background);
        palette.setColor(QPalette::Button, background);
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void SetSystemColors(QWidget* widget)
{
    const QPalette system = QApplication::palette();
    SetColors(widget, system.color(QPalette::Text), system.color(QPalette::Base));
}

void SetDesktopColors(QWidget* widget)
{
    const QPalette desktop = QApplication::palette();
    QPalette palette = widget->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = static_cast<QPalette::ColorRole>(role);
        if (colorRole == QPalette::NoRole)
            continue;
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, colorRole, desktop.color(group, colorRole));
    }
    widget->setPalette(palette);
}

void SetGreenBody(QWidget* window)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, VbColor(colors::Green));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void SetSingleBorder(QLabel* label)
{
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
}

void SetBorderedColors(QLabel* label, QColor text, QColor background)
{
    const QColor border = QApplication::palette().color(QPalette::WindowText);
    label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background-color: %2; border: 1px solid %3; }")
            .arg(text.name(), background.name(), border.name()));
}

QIcon ProgramIcon()
{
    EnsureProgramPictures();
    QIcon icon;
    for (int size : {32, 64, 256})
        icon.addFile(QStringLiteral(":/icons/yomikazu-%1.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap ProgramPicture()
{
    EnsureProgramPictures();
    return QPixmap(QStringLiteral(":/icons/yomikazu-256.png"));
}

void MakeFixedDialog(QWidget* window, QSize inner)
{
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(inner);
    window->setWindowIcon(ProgramIcon());
}

void MakeSizableWindow(QWidget* window, QSize inner)
{
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window->resize(inner);
    window->setWindowIcon(ProgramIcon());
}

void CentreOnScreen(QWidget* window)
{
    const QWidget* parent = window->parentWidget();
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

void PlaceOnScreenTwips(QWidget* window, int left, int top)
{
    const QWidget* parent = window->parentWidget();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    window->move(origin + QPoint(Twips(left), Twips(top)));
}

Line::Line(QWidget* parent, const QString& name, int x1, int y1, int x2, int y2, int width,
           Qt::PenStyle style, QColor color)
    : QWidget(parent), width_(width), style_(style), color_(color)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPoint a(Twips(x1), Twips(y1));
    const QPoint b(Twips(x2), Twips(y2));
    const int pad = width;
    const QRect box = QRect(a, b).normalized().adjusted(-pad, -pad, pad, pad);
    setGeometry(box);
    from_ = a - box.topLeft();
    to_ = b - box.topLeft();
}

void Line::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(color_, width_, style_);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(from_, to_);
}

} // namespace ui
