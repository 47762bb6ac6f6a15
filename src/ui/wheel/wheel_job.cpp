#include "ui/wheel/wheel_job.h"

#include <algorithm>

namespace ui {

WheelResult makeWheel(wheel::Pool pool, wheel::Guarantee guarantee, const wheel::Progress& progress)
{
    std::ranges::sort(pool);
    WheelResult result{
        pool, guarantee, wheel::build(pool, guarantee, wheel::DefaultSeed, progress), {}, {}};
    checkWheel(result);
    return result;
}

void checkWheel(WheelResult& result)
{
    if (!result.built())
        return;
    result.proof = wheel::prove(result.pool, result.guarantee, result.wheel.sets);
    result.odds = wheel::odds(result.wheel.sets);
}

} // namespace ui
