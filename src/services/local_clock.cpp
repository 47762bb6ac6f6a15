#include "services/local_clock.h"

#include <time.h>

namespace services {

std::chrono::year_month_day localDateAt(std::time_t instant)
{
    tzset(); // localtime_r need not notice a changed TZ by itself
    std::tm local{};
    localtime_r(&instant, &local); // honours TZ and the system's zone, unlike gmtime
    return std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                       std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                       std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

std::chrono::year_month_day LocalClock::today() const
{
    return localDateAt(std::time(nullptr));
}

} // namespace services
