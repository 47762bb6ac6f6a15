/*
 * Turns each Windows line end into a single newline, from a QString or from UTF-8 text.
 */
#include "shown_text.h"

namespace ui {

QString ShownText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString ShownText(const std::string& utf8)
{
    return ShownText(QString::fromStdString(utf8));
}

} // namespace ui
