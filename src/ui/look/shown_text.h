#pragma once

#include <QString>

#include <string>

namespace ui {

// The program's texts break lines with CR LF; Qt breaks them at LF and would show the CR.
QString shownText(QString text);
QString shownText(const std::string& utf8);

} // namespace ui
