#pragma once
// The high-contrast look. The design's colours (red and magenta on green, orange on white...) stay
// the default; this look replaces each of them, where it is used, by black, white, yellow or cyan,
// so every text reads at 7:1 or better and every mark at 3:1, with the same layout and places.
// Backgrounds darker than the middle grey turn black and the others white; a text turns white or
// black against its new background, or yellow (navy on white) where the design coloured it, so
// what the design set apart stays apart. The rest of the program takes a black palette.

#include <QColor>
#include <QPalette>
#include <QString>

#include "formats/result.h"

namespace ui {

bool highContrast();
// Applies at once to every window open, and to every window built later. Call after QApplication
// exists.
void setHighContrast(bool on);

// The stand-ins for a design colour: a background's, and a text's on an already high-contrast
// background. A disabled text turns grey.
QColor highContrastBackground(const QColor& design);
QColor highContrastText(const QColor& design, const QColor& background, bool disabled = false);
// The palette everything outside the design takes.
QPalette highContrastPalette();

// Whether the desktop asks for high contrast. Qt 6.4 has no setting for it, so this looks at what
// the desktop gives every program: a GTK theme named "HighContrast…" (GTK_THEME, or gtk-theme-name
// in the GTK 3 settings file), or a desktop palette every text pair of which, the selection
// included, already reads at 7:1 — no ordinary scheme has that, every high-contrast one does.
bool desktopAsksHighContrast();

// The user's choice, [VIEW] CONTRAST=1 or 0 in the settings file; without one, `desktopAsks`
// (desktopAsksHighContrast(), found once at start).
bool highContrastAtStart(const QString& settingsPath, bool desktopAsks);
formats::Result saveHighContrast(const QString& settingsPath, bool on);

} // namespace ui
