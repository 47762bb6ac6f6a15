#pragma once

class QApplication;

namespace ui {

// Qt's own Japanese texts (はい, いいえ, ...) and the fonts, so the whole program reads Japanese
// whatever the desktop's language.
void installJapaneseLook(QApplication& app);

} // namespace ui
