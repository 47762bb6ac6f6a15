#pragma once
// For tests that must run a real modal exec(): acts on the next modal window once it shows, so
// no test ever hangs on one.

#include <QStringList>
#include <QWidget>

#include <functional>

namespace testsupport {

// Calls `action` with the first modal widget that becomes active within `timeoutMs`; past that
// it closes every top-level window left open so the test fails instead of hanging.
void onNextModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);

// The object names of the top-level windows still visible; a test's cleanup() expects none.
QStringList visibleTopLevelWindows();

// A window test's cleanup: every message box shown was checked, and no window is left open.
// Clears the message-box record for the next test either way.
void verifyNothingLeftOver();

} // namespace testsupport
