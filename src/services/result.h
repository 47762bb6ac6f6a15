#pragma once
// Success, or a failure with a reason the window can show to the user.

#include <QString>

namespace services {

struct ServiceResult
{
    bool ok = true;
    QString reason; // empty on success

    static ServiceResult success() { return {}; }
    static ServiceResult failure(const QString& why) { return {false, why}; }
    explicit operator bool() const { return ok; }
};

} // namespace services
