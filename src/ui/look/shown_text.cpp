/*
 * Turns CR LF line breaks into LF, for a QString or UTF-8 text.
 */
#include "ui/look/shown_text.h"

namespace ui {

QString shownText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString shownText(const std::string& utf8)
{
    return shownText(QString::fromStdString(utf8));
}

} // namespace ui
