#pragma once
// The maker's web site and support mail address, fixed when the program is built.

#include <QString>
#include <QUrl>

namespace services {

enum class MakerPage {
    Home,   // "/index.htm"
    Update, // "/dlcn/mvw-dlcn.shtml"
    Member, // "/mvw-member.htm"
};

QString supportAddress();
QUrl makerPageUrl(MakerPage page);

// The program's version as the build knows it ("2.3.0.3").
QString buildVersion();

} // namespace services
