#include "game/prize_tier.h"

#include <algorithm>

namespace stats {

Tier prizeTier(const NumberSet& set, const Draw& draw)
{
    const auto inDraw = [&draw](int n) {
        return std::find(draw.mains.begin(), draw.mains.end(), n) != draw.mains.end();
    };
    const auto mainHits = std::count_if(set.begin(), set.end(), inDraw);
    switch (mainHits) {
    case 5:
        return Tier::First;
    case 4: {
        // The one set number that missed the main numbers may be the bonus; a malformed draw
        // whose bonus repeats a main number cannot lift 3等 to 2等 with it.
        const bool bonusHit = game::isLotteryNumber(draw.bonus) && !inDraw(draw.bonus) &&
                              std::find(set.begin(), set.end(), draw.bonus) != set.end();
        return bonusHit ? Tier::Second : Tier::Third;
    }
    case 3:
        return Tier::Fourth;
    default:
        return Tier::None;
    }
}

} // namespace stats
