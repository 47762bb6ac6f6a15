#pragma once
// What a run's status texts read, for the main window and the results window alike.

#include "predict/prediction_run.h"

namespace app {
class AppModel;
}

namespace ui {

// The model's history and calendar, the clock's today, and dates as the user's settings write
// them.
predict::RunSetting runSetting(const app::AppModel& model, const history::Clock& clock);

} // namespace ui
