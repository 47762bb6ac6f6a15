#pragma once
// For the start-up benchmark: when a window is first painted, prints the monotonic clock and the
// number of widgets in the window, then ends the program.

class QWidget;

namespace app {

// True when the environment asks for the probe (YOMIKAZU_REPORT_FIRST_PAINT=1).
bool firstPaintProbeWanted();
void reportFirstPaint(QWidget* window);

} // namespace app
