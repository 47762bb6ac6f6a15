/*
 * Checks, reads and describes the t/m promise a wheel makes. poolError and guaranteeError turn bad
 * input into a Japanese message, empty when it is accepted; the other functions do no checking of
 * their own. lowerBound gives a floor under the number of sets any wheel for the promise can have.
 */
#include "wheel/guarantee.h"
#include "game/game.h"

#include <algorithm>
#include <charconv>

#include "wheel/subsets.h"

namespace wheel {

namespace {

std::string number(std::int64_t value)
{
    return std::to_string(value);
}

} // namespace

std::string poolError(const Pool& pool)
{
    std::vector<bool> seen(MaxPoolSize + 1, false);
    for (int n : pool) {
        // This is checked before seen is indexed by n, so a number that is not accepted never
        // reaches the lookup.
        if (!game::isLotteryNumber(n))
            return "プールの数字は1から31までです（" + number(n) + "）。";
        if (seen[static_cast<std::size_t>(n)])
            return "プールに同じ数字が二度あります（" + number(n) + "）。";
        seen[static_cast<std::size_t>(n)] = true;
    }
    // The size is judged only after every number passes, so a pool of four numbers with a repeat
    // reports the repeat.
    if (pool.size() < MinPoolSize) {
        return "プールには" + number(MinPoolSize) + "個以上の数字を選んでください（いまは" +
               number(static_cast<std::int64_t>(pool.size())) + "個）。";
    }
    return {};
}

std::string guaranteeError(Guarantee guarantee, int poolSize)
{
    const int t = guarantee.matches;
    const int m = guarantee.inPool;
    // The order is m, then t against m, then m against the pool: for 3/4 over a pool of 3, only
    // the last check fails.
    if (m < MinMatches || m > SetSize)
        return "プールに入る当せん数字の数は2から5までです（" + number(m) + "）。";
    if (t < MinMatches || t > m) {
        return "一致数は2から、プールに入る当せん数字の数（" + number(m) + "）までです（" +
               number(t) + "）。";
    }
    if (m > poolSize) {
        return "当せん数字が" + number(m) + "個入るには、プールの数字が足りません（" +
               number(poolSize) + "個）。";
    }
    return {};
}

std::optional<Guarantee> parseGuarantee(std::string_view text)
{
    // The text splits at the first slash. "3/4/5" fails because "4/5" does not read whole, an
    // empty side such as "3/" fails, and a leading space or plus fails, though "-1/4" reads.
    const auto slash = text.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const auto whole = [](std::string_view part, int& value) {
        const auto* end = part.data() + part.size();
        const auto [stop, error] = std::from_chars(part.data(), end, value);
        return !part.empty() && error == std::errc{} && stop == end;
    };
    Guarantee guarantee;
    if (!whole(text.substr(0, slash), guarantee.matches) ||
        !whole(text.substr(slash + 1), guarantee.inPool))
        return std::nullopt;
    return guarantee;
}

std::vector<Guarantee> guaranteesFor(int poolSize)
{
    std::vector<Guarantee> list;
    // A pool of 6 gives 1 + 2 + 3 + 4 = 10 pairs, from 2/2 to 5/5.
    for (int m = MinMatches; m <= std::min(SetSize, poolSize); ++m) {
        for (int t = MinMatches; t <= m; ++t)
            list.push_back({t, m});
    }
    return list;
}

std::string describe(Guarantee guarantee)
{
    return "当せん数字が" + number(guarantee.inPool) + "個プールに入れば、どれかの組で" +
           number(guarantee.matches) + "個一致";
}

stats::Tier securedTier(Guarantee guarantee)
{
    switch (guarantee.matches) {
    case 3:
        return stats::Tier::Fourth;
    case 4:
        return stats::Tier::Third;
    case 5:
        return stats::Tier::First;
    default:
        return stats::Tier::None;
    }
}

std::int64_t lowerBound(int poolSize, Guarantee guarantee)
{
    const int t = guarantee.matches;
    const int m = guarantee.inPool;
    if (t == m) {
        // L(v, k, t) = ceil(v / k * L(v - 1, k - 1, t - 1)), unwound from L(v - t, k - t, 0) = 1.
        std::int64_t bound = 1;
        // (v × bound + k - 1) / k is the ceiling. For a pool of 10 and 3/3 the steps give 3, then
        // 7 (9 × 3 over 4), then 14 (10 × 7 over 5).
        for (int i = t - 1; i >= 0; --i) {
            const std::int64_t v = poolSize - i;
            const std::int64_t k = SetSize - i;
            bound = (v * bound + k - 1) / k;
        }
        return bound;
    }
    // Every set matches the same count of m-subsets, so all of them over that count, rounded up,
    // bounds the sets. For a pool of 10 and 3/4 that is 50 + 5 = 55 per set over 210, giving 4.
    std::int64_t matchedBySet = 0;
    for (int j = t; j <= std::min(m, SetSize); ++j)
        matchedBySet += binomial(SetSize, j) * binomial(poolSize - SetSize, m - j);
    const auto targets = binomial(poolSize, m);
    return std::max<std::int64_t>(1, (targets + matchedBySet - 1) / matchedBySet);
}

} // namespace wheel
