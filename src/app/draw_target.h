#pragma once
// The draw a run's sets are for: the one after the latest the history holds.

#include <chrono>
#include <optional>

namespace app {

struct DrawTarget
{
    int number = 0; // 0: not known
    std::optional<std::chrono::year_month_day> date;
    // Drawn already: the history lacks draws held since, so the run is for a past draw.
    bool past = false;
};

} // namespace app
