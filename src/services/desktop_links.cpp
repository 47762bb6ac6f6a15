#include "services/desktop_links.h"

#include <QDesktopServices>

namespace services {

void DesktopServicesLinks::open(const QUrl& url)
{
    // The browser's fate is not ours to report: under X openUrl says true even when nothing opens.
    QDesktopServices::openUrl(url);
}

} // namespace services
