/*
 * Assembles a run's status settings from the model, the clock's today and the short date format.
 */
#include "ui/main/run_setting.h"

#include "app/app_model.h"
#include "ui/look/dates.h"

namespace ui {

predict::RunSetting runSetting(const app::AppModel& model, const history::Clock& clock)
{
    return {model.history(), model.calendar(), clock.today(), &shortDateUtf8};
}

} // namespace ui
