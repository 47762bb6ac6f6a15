#pragma once
// Opening a web address in the user's browser. Returns at once; whether anything opened is the
// desktop's matter.

#include <QUrl>

namespace services {

class DesktopLinks
{
public:
    virtual ~DesktopLinks() = default;
    virtual void open(const QUrl& url) = 0;
};

class DesktopServicesLinks final : public DesktopLinks
{
public:
    void open(const QUrl& url) override;
};

} // namespace services
