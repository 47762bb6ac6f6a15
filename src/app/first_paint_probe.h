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
// The probe: at `window`'s first paint, prints the monotonic clock and the number of widgets in
// the window, then ends the program.
void reportFirstPaint(QWidget* window);

} // namespace app
