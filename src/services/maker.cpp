/*
 * Each value comes from a macro set at build time; makerPageUrl appends a fixed path to the site
 * address.
 */
#include "services/maker.h"

namespace services {

QString supportAddress()
{
    return QStringLiteral(YOMIKAZU_SUPPORT_ADDRESS);
}

QUrl makerPageUrl(MakerPage page)
{
    // A value outside the three cases leaves the path empty and gives the bare site address.
    QString path;
    switch (page) {
    case MakerPage::Home:
        path = QStringLiteral("/index.htm");
        break;
    case MakerPage::Update:
        path = QStringLiteral("/dlcn/mvw-dlcn.shtml");
        break;
    case MakerPage::Member:
        path = QStringLiteral("/mvw-member.htm");
        break;
    }
    return QUrl(QStringLiteral(YOMIKAZU_SITE_URL) + path);
}

QString buildVersion()
{
    return QStringLiteral(YOMIKAZU_VERSION);
}

} // namespace services
