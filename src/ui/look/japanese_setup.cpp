/*
 * Installs Qt's own Japanese texts, when they load from Qt's translations folder, and then the
 * design font.
 */
#include "ui/look/japanese_setup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "ui/look/look.h"

namespace ui {

void installJapaneseLook(QApplication& app)
{
    // The application owns the translator, so it outlives this call.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    installJapaneseFonts();
}

} // namespace ui
