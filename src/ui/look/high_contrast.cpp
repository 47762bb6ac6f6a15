#include "ui/look/high_contrast.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

#include "formats/profile_file.h"
#include "ui/look/focus_marks.h"

namespace ui {

namespace {

// The setting lives in the VIEW section under CONTRAST as "1" or "0". Any other value leaves the
// choice to the desktop.
const QString Section = QStringLiteral("VIEW");
const QString ContrastKey = QStringLiteral("CONTRAST");

// What a widget looked like before the look changed it, kept on the widget itself.
constexpr const char* DesignPaletteProperty = "yomikazuDesignPalette";
constexpr const char* DesignStyleSheetProperty = "yomikazuDesignStyleSheet";
// The value here was read through the widget's meta-object, and showDesign writes it back through
// the same property.
constexpr const char* DesignColorProperty = "yomikazuDesignColor";

const QColor Black(0x00, 0x00, 0x00);
const QColor White(0xFF, 0xFF, 0xFF);
const QColor Yellow(0xFF, 0xFF, 0x00);
const QColor Cyan(0x00, 0xFF, 0xFF);
const QColor Navy(0x00, 0x00, 0xA0);
const QColor LightGrey(0xA0, 0xA0, 0xA0);
const QColor DarkGrey(0x59, 0x59, 0x59);

// Below this luminance white stands out more than black does.
constexpr double MiddleLuminance = 0.179;

bool isDark(const QColor& color)
{
    return relativeLuminance(color) < MiddleLuminance;
}

// A colour the design chose to set a text apart, not a shade of grey.
bool isAccent(const QColor& color)
{
    // For example, pure red (saturation 1, value 1) counts as an accent and turns yellow or navy,
    // while any grey (saturation 0) becomes plain white or black.
    return color.toHsv().hsvSaturationF() > 0.25 && color.valueF() > 0.2;
}

constexpr QPalette::ColorGroup Groups[] = {QPalette::Active, QPalette::Inactive,
                                           QPalette::Disabled};

// Background roles map straight to black or white by their own luminance and need no partner
// colour.
bool isBackgroundRole(QPalette::ColorRole role)
{
    switch (role) {
    case QPalette::Window:
    case QPalette::Base:
    case QPalette::AlternateBase:
    case QPalette::Button:
    case QPalette::ToolTipBase:
        return true;
    default:
        return false;
    }
}

// The background a text role is drawn on; NoRole for roles that are no text.
QPalette::ColorRole backgroundOf(QPalette::ColorRole role)
{
    switch (role) {
    case QPalette::WindowText:
    case QPalette::BrightText:
        return QPalette::Window;
    case QPalette::Text:
    case QPalette::Link:
    case QPalette::LinkVisited:
    case QPalette::PlaceholderText:
        return QPalette::Base;
    case QPalette::ButtonText:
        return QPalette::Button;
    case QPalette::ToolTipText:
        return QPalette::ToolTipBase;
    case QPalette::HighlightedText:
        // HighlightedText sits on Highlight, which standIn derives from Base rather than from the
        // design's own highlight.
        return QPalette::Highlight;
    default:
        return QPalette::NoRole;
    }
}

// The selection stands out from the base it marks.
QColor highContrastHighlight(const QColor& base)
{
    return isDark(base) ? Cyan : Navy;
}

// The high-contrast colour a widget that does not fill its own background stands on: its
// nearest ancestor's that does. A style sheet may have set every colour of a widget's palette,
// the window's among them, from the palette of the time: only what is drawn counts.
QColor backgroundBehind(const QWidget* widget)
{
    const QWidget* filled = widget;
    // The walk stops at a window, at a widget that fills its own background, or at a widget with
    // no parent, so `filled` is never null.
    while (!filled->isWindow() && !filled->autoFillBackground() && filled->parentWidget())
        filled = filled->parentWidget();
    return highContrastBackground(filled->palette().color(filled->backgroundRole()));
}

// `design`'s colour in `role`, given that the widget's other colours are `current` (the ones it
// inherits may already be high-contrast: every stand-in maps to itself) and that `behind` shows
// through where it draws no background of its own.
QColor standIn(const QPalette& design, const QPalette& current, const QColor& behind,
               QPalette::ColorGroup group, QPalette::ColorRole role)
{
    // Window is taken from `behind`, because the widget may draw no window colour of its own. Any
    // other background comes from the design if the design set it, and otherwise from the widget's
    // current palette, and is then mapped to black or white.
    const auto background = [&](QPalette::ColorRole backgroundRole) -> QColor {
        if (backgroundRole == QPalette::Window)
            return behind;
        const QPalette& from = design.isBrushSet(group, backgroundRole) ? design : current;
        const QColor shown = highContrastBackground(from.color(group, backgroundRole));
        if (backgroundRole != QPalette::Highlight)
            return shown;
        // The highlight stands in contrast to the mapped Base, giving cyan on a black base and
        // navy on a white one.
        return highContrastHighlight(
            highContrastBackground((design.isBrushSet(group, QPalette::Base) ? design : current)
                                       .color(group, QPalette::Base)));
    };
    const QColor color = design.color(group, role);
    // Background roles are handled first. Text roles are then matched to their background, so red
    // WindowText standing in front of black becomes yellow.
    if (isBackgroundRole(role))
        return highContrastBackground(color);
    if (role == QPalette::Highlight)
        return background(QPalette::Highlight);
    if (const QPalette::ColorRole under = backgroundOf(role); under != QPalette::NoRole)
        return highContrastText(color, background(under), group == QPalette::Disabled);
    return color; // bevel shades keep the design's
}

QPalette highContrastPaletteFor(const QPalette& design, const QPalette& current,
                                const QColor& behind)
{
    // The copy keeps the design's resolve mask, so only roles the design set are replaced, and
    // roles it left unset go on inheriting.
    QPalette shown = design;
    for (const QPalette::ColorGroup group : Groups) {
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto role = static_cast<QPalette::ColorRole>(r);
            // Only roles the design set are touched; NoRole is skipped because it is no colour.
            if (role != QPalette::NoRole && design.isBrushSet(group, role))
                shown.setColor(group, role, standIn(design, current, behind, group, role));
        }
    }
    return shown;
}

QString highContrastStyleSheet(const QString& design, const QPalette& palette)
{
    // Only six-digit hex colours are matched, and only the first of each kind is rewritten.
    static const QRegularExpression HexBackground(
        QStringLiteral("background-color:\\s*(#[0-9a-fA-F]{6})"));
    // The lookbehind keeps this from matching inside "background-color" or any other hyphenated
    // property.
    static const QRegularExpression HexText(
        QStringLiteral("(?<![-\\w])color:\\s*(#[0-9a-fA-F]{6})"));
    QString shown = design;
    // Without a hex background, the sheet stands on Base if it refers to palette(base) and on
    // Window otherwise.
    QColor background = highContrastBackground(palette.color(
        design.contains(QStringLiteral("palette(base)")) ? QPalette::Base : QPalette::Window));
    if (const auto match = HexBackground.match(design); match.hasMatch()) {
        background = highContrastBackground(QColor(match.captured(1)));
        // A hex name is always seven characters, so the positions in `shown` found next are not
        // shifted by this replacement.
        shown.replace(match.capturedStart(1), match.capturedLength(1), background.name());
    }
    // For example, "background-color: #208040; color: #ffffff" becomes black behind white, because
    // that green's luminance is about 0.16, below the middle value.
    if (const auto match = HexText.match(shown); match.hasMatch())
        shown.replace(match.capturedStart(1), match.capturedLength(1),
                      highContrastText(QColor(match.captured(1)), background).name());
    return shown;
}

bool hasOwnPalette(const QWidget* widget)
{
    // Any brush set on the palette, as its resolve mask shows, counts as the widget's own.
    return widget->palette().resolveMask() != 0;
}

// The index of a drawn widget's colour property (a line's), or -1.
int colorPropertyOf(const QWidget* widget)
{
    // Only a property named "color" of type QColor counts. A "color" property of any other type
    // gives -1.
    const int index = widget->metaObject()->indexOfProperty("color");
    if (index < 0 || widget->metaObject()->property(index).metaType().id() != QMetaType::QColor)
        return -1;
    return index;
}

// Keeps what the widget looks like in the design, the first time only.
void rememberDesign(QWidget* widget)
{
    // Each value is stored only if nothing is stored yet, so polishing the widget again or turning
    // the look on a second time never stores high-contrast colours as the design.
    if (!widget->property(DesignPaletteProperty).isValid() && hasOwnPalette(widget))
        widget->setProperty(DesignPaletteProperty, widget->palette());
    if (!widget->property(DesignStyleSheetProperty).isValid() && !widget->styleSheet().isEmpty())
        widget->setProperty(DesignStyleSheetProperty, widget->styleSheet());
    if (const int index = colorPropertyOf(widget);
        index >= 0 && !widget->property(DesignColorProperty).isValid())
        widget->setProperty(DesignColorProperty,
                            widget->metaObject()->property(index).read(widget));
}

// A style sheet first: setting one puts back the palette the widget had when it was polished.
void showHighContrast(QWidget* widget)
{
    if (const QVariant design = widget->property(DesignStyleSheetProperty); design.isValid()) {
        const QString shown = highContrastStyleSheet(design.toString(), widget->palette());
        // The sheet is set only when it differs, since setting one repolishes the widget and
        // restores its polished palette.
        if (shown != widget->styleSheet())
            widget->setStyleSheet(shown);
    }
    if (const QVariant design = widget->property(DesignPaletteProperty); design.isValid()) {
        // The palette is applied after the sheet for that reason. Otherwise the sheet would undo
        // it.
        widget->setPalette(highContrastPaletteFor(design.value<QPalette>(), widget->palette(),
                                                  backgroundBehind(widget)));
    }
    if (const QVariant design = widget->property(DesignColorProperty); design.isValid()) {
        // The line's colour is matched against its own window colour, mapped to black or white.
        const QColor background = highContrastBackground(widget->palette().color(QPalette::Window));
        widget->metaObject()
            ->property(colorPropertyOf(widget))
            .write(widget, highContrastText(design.value<QColor>(), background));
    }
}

void showDesign(QWidget* widget)
{
    // The kept sheet goes back before the kept palette, for the same reason as in
    // showHighContrast. Widgets with nothing kept simply inherit the application palette.
    if (const QVariant design = widget->property(DesignStyleSheetProperty);
        design.isValid() && design.toString() != widget->styleSheet())
        widget->setStyleSheet(design.toString());
    if (const QVariant design = widget->property(DesignPaletteProperty); design.isValid())
        widget->setPalette(design.value<QPalette>());
    if (const QVariant design = widget->property(DesignColorProperty); design.isValid())
        widget->metaObject()->property(colorPropertyOf(widget)).write(widget, design);
}

// Shared by the event filter, highContrast() and setHighContrast(), which alone changes it.
bool lookOn = false;

// Gives each widget the look as Qt polishes it, before it is first drawn.
class NewWidgetsLook : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter acts only while the look is on, and at Polish, before the widget is first
        // drawn. It returns false so Qt still handles the event.
        if (lookOn && event->type() == QEvent::Polish && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            rememberDesign(widget);
            showHighContrast(widget);
        }
        return false;
    }
};

QPalette& desktopPalette()
{
    // Filled with the application palette when the look goes on, and put back when it goes off.
    static QPalette palette;
    return palette;
}

QList<QWidget*> polishedWidgets()
{
    QList<QWidget*> polished;
    // Only polished widgets are taken. The others get the look from the filter when Qt polishes
    // them.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->testAttribute(Qt::WA_WState_Polished))
            polished.append(widget);
    }
    return polished;
}

bool themeNameAsksHighContrast(const QString& name)
{
    // A case-insensitive substring test, so "HighContrastInverse" and "highcontrast" both count.
    return name.contains(QStringLiteral("HighContrast"), Qt::CaseInsensitive);
}

bool paletteIsHighContrast(const QPalette& palette)
{
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::Window, QPalette::WindowText},
        {QPalette::Base, QPalette::Text},
        {QPalette::Button, QPalette::ButtonText},
        {QPalette::Highlight, QPalette::HighlightedText}};
    // Every pair must reach 7 in the Active group. Black on white, at 21, passes, and a single
    // pair below 7 fails the whole palette.
    for (const auto& [background, text] : pairs) {
        if (contrastRatio(palette.color(QPalette::Active, background),
                          palette.color(QPalette::Active, text)) < 7)
            return false;
    }
    return true;
}

} // namespace

bool highContrast()
{
    return lookOn;
}

void setHighContrast(bool wanted)
{
    // Asking for the current state does nothing at all, not even installing the filter.
    if (wanted == lookOn)
        return;
    // Runs once, on the first real change. The filter, a child of qApp, stays installed and is
    // governed by lookOn from then on.
    static auto* const Installed = [] {
        auto* look = new NewWidgetsLook(qApp);
        qApp->installEventFilter(look);
        return look;
    }();
    Q_UNUSED(Installed);
    // The list is taken before lookOn changes, so widgets already polished are handled here and
    // not twice.
    const QList<QWidget*> widgets = polishedWidgets();
    lookOn = wanted;
    if (lookOn) {
        // Every widget's design first: a child's own colours cannot be told apart once its
        // parent's high-contrast ones have spread to it.
        for (QWidget* widget : widgets)
            rememberDesign(widget);
        // The desktop palette must be saved before the application palette is replaced, or the
        // saved copy would already be high-contrast.
        desktopPalette() = QApplication::palette();
        QApplication::setPalette(highContrastPalette());
        for (QWidget* widget : widgets)
            showHighContrast(widget);
    } else {
        QApplication::setPalette(desktopPalette());
        for (QWidget* widget : widgets)
            showDesign(widget);
    }
}

QColor highContrastBackground(const QColor& design)
{
    // For example, the design's green body maps to black, and a pale grey maps to white.
    return isDark(design) ? Black : White;
}

QColor highContrastText(const QColor& design, const QColor& background, bool disabled)
{
    const bool dark = isDark(background);
    // Disabled text is checked first, then accents, then plain text. So red on white gives navy,
    // and disabled red on white gives dark grey.
    if (disabled)
        return dark ? LightGrey : DarkGrey;
    if (isAccent(design))
        return dark ? Yellow : Navy;
    return dark ? White : Black;
}

QPalette highContrastPalette()
{
    // Built from a default palette, with every group set alike. The disabled texts are then set to
    // light grey afterwards.
    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, const QColor& color) {
        for (const QPalette::ColorGroup group : Groups)
            palette.setColor(group, role, color);
    };
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::ToolTipBase})
        set(role, Black);
    set(QPalette::AlternateBase, QColor(0x1A, 0x1A, 0x1A));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
          QPalette::Light, QPalette::Shadow})
        set(role, White);
    for (const QPalette::ColorRole role :
         {QPalette::BrightText, QPalette::Link, QPalette::LinkVisited})
        set(role, Yellow);
    set(QPalette::Midlight, QColor(0xC0, 0xC0, 0xC0));
    set(QPalette::Dark, QColor(0xC0, 0xC0, 0xC0));
    set(QPalette::Mid, LightGrey);
    set(QPalette::PlaceholderText, QColor(0xC0, 0xC0, 0xC0));
    set(QPalette::Highlight, Cyan);
    set(QPalette::HighlightedText, Black);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, LightGrey);
    return palette;
}

bool desktopAsksHighContrast()
{
    // Two GTK theme names are checked first, the environment's and then the one in the user's
    // gtk-3.0 settings.ini, before the palette itself.
    if (themeNameAsksHighContrast(qEnvironmentVariable("GTK_THEME")))
        return true;
    const QString gtkSettings =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(QStringLiteral("gtk-3.0/settings.ini"));
    if (themeNameAsksHighContrast(formats::readProfileString(
            gtkSettings, QStringLiteral("Settings"), QStringLiteral("gtk-theme-name"), QString())))
        return true;
    // While the look is on, the application palette is the program's own high-contrast one, which
    // would always pass, so the saved desktop palette is checked instead.
    return paletteIsHighContrast(lookOn ? desktopPalette() : QApplication::palette());
}

bool highContrastAtStart(const QString& settingsPath, bool desktopAsks)
{
    // An empty path skips the file. Only a trimmed "1" or "0" decides; a missing or other value
    // leaves the choice to `desktopAsks`.
    const QString chosen =
        settingsPath.isEmpty()
            ? QString()
            : formats::readProfileString(settingsPath, Section, ContrastKey, QString()).trimmed();
    if (chosen == QLatin1String("1"))
        return true;
    if (chosen == QLatin1String("0"))
        return false;
    return desktopAsks;
}

formats::Result saveHighContrast(const QString& settingsPath, bool wanted)
{
    // Writes the same "1" or "0" that highContrastAtStart reads back, and returns the writer's
    // result.
    return formats::writeProfileString(settingsPath, Section, ContrastKey,
                                       wanted ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace ui
