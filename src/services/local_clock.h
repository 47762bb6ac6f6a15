#pragma once
// Today's date on the user's own calendar: the local time zone, never UTC.

#include <chrono>
#include <ctime>

#include "history/draw_calendar.h"

namespace services {

// The local calendar date at `instant` (seconds since the epoch) in the process's time zone.
std::chrono::year_month_day localDateAt(std::time_t instant);

class LocalClock final : public history::Clock
{
public:
    std::chrono::year_month_day today() const override;
};

} // namespace services
