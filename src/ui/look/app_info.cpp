#include "ui/look/app_info.h"

#include <QStringList>

#include "services/maker.h"

namespace ui {

QString applicationTitle()
{
    return QStringLiteral("ポコタ君のヨミカズ！！！");
}

QString versionText()
{
    // major.minor.build.revision: the build field is never shown.
    const QStringList fields = services::buildVersion().split(u'.');
    return QStringLiteral("ﾊﾞｰｼﾞｮﾝ %1.%2.%3")
        .arg(fields.value(0), fields.value(1), fields.value(3));
}

} // namespace ui
