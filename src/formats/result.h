#pragma once
// Success, or a failure with a reason the window can show to the user.

#include <QString>

namespace formats {

struct Result
{
    bool ok = true;
    QString reason; // empty on success

    static Result success() { return {}; }
    static Result failure(const QString& why) { return {false, why}; }
    explicit operator bool() const { return ok; }
};

} // namespace formats
