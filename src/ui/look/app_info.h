#pragma once
// The program's title and version as the user sees them.

#include <QString>

namespace ui {

// "ポコタ君のヨミカズ！！！": every window's caption and every message box without a title of its
// own. Never set as the application display name: Qt on Linux would append it to every title.
QString applicationTitle();

// "ﾊﾞｰｼﾞｮﾝ " + major.minor.revision, e.g. "ﾊﾞｰｼﾞｮﾝ 2.3.3" for 2.3.0.3.
QString versionText();

} // namespace ui
