/*
 * Builds the wheel and then, only for a built wheel, proves it and works out its odds; makeWheel
 * does both steps, and checkWheel repeats the second for a result whose sets were set by other
 * means.
 */
#include "ui/wheel/wheel_job.h"

#include <algorithm>

namespace ui {

WheelResult makeWheel(wheel::Pool pool, wheel::Guarantee guarantee, const wheel::Progress& progress,
                      std::shared_ptr<const wheel::Catalogue> designs)
{
    // Sorted first, so the result's pool is ascending, as WheelResult keeps it.
    std::ranges::sort(pool);
    if (!designs)
        designs = std::make_shared<const wheel::Catalogue>(
            wheel::Catalogue::read(wheel::shippedDesignText()));
    WheelResult result{
        pool,
        guarantee,
        wheel::build(pool, guarantee, {designs.get(), wheel::DefaultSeed, 1}, progress),
        {},
        {},
        designs};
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
