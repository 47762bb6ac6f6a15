#pragma once
// A window's first paint: start-up closes the splash on it, and the start-up benchmark reads the
// clock at it.

#include <functional>

class QWidget;

namespace app {

// Calls `action` once, as `window`'s first paint begins.
void onFirstPaint(QWidget& window, std::function<void()> action);

// True when the environment asks for the benchmark's probe (YOMIKAZU_REPORT_FIRST_PAINT=1).
bool firstPaintProbeWanted();
// The probe prints one line per moment: its name and the monotonic clock in nanoseconds, and for
// a window's first paint the number of widgets in the window.
void reportNow(const char* moment);
void reportFirstPaint(QWidget& window, const char* moment);
// Ends the program once `window`'s first paint has begun.
void exitOnFirstPaint(QWidget& window);

} // namespace app
