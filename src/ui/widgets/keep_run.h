#pragma once
// Keeping a run or a wheel in the log of kept runs, the one way every window does it.

#include <QString>

#include "app/draw_target.h"
#include "formats/proposal_log.h"

class QWidget;

namespace ui {

// Appends `record` to `logFile`. A run for a draw held already is kept only knowingly, after a
// question: 当せん照合 would check it against a draw that was held before the run was made. A
// failed write says why and that the `what` (予想, 組) stays on screen. True once it is kept.
bool keepRun(QWidget* parent, const QString& logFile, const formats::ProposalRecord& record,
             const app::DrawTarget& target, const QString& what);

} // namespace ui
