#pragma once
// What every window says when its printout does not reach a printer.

#include "services/window_printer.h"

class QWidget;

namespace ui {

// Nothing when printed; otherwise a warning over `parent` naming what went wrong.
void tellPrintOutcome(QWidget* parent, services::PrintResult result);

} // namespace ui
