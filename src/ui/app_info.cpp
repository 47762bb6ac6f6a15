#include "app_info.h"

namespace ui {

namespace {
// 2.3.0.3: the third field is never shown.
constexpr int VersionMajor = 2;
constexpr int VersionMinor = 3;
constexpr int VersionRevision = 3;
} // namespace

QString ApplicationTitle()
{
    return QStringLiteral("ポコタ君のヨミカズ！！！");
}

QString VersionText()
{
    return QStringLiteral("ﾊﾞｰｼﾞｮﾝ %1.%2.%3")
        .arg(VersionMajor)
        .arg(VersionMinor)
        .arg(VersionRevision);
}

} // namespace ui
