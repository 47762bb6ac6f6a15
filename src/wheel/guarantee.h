#pragma once
// What a wheel promises: when m of the winning main numbers are in the pool, at least one of
// its sets matches t of them. Written "t/m", as on the command line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "game/prize_tier.h"

namespace wheel {

inline constexpr int SetSize = game::SetSize;
inline constexpr int MinPoolSize = SetSize + 1; // a pool of five is a single set, no wheel
inline constexpr int MaxPoolSize = game::NumberCount;
inline constexpr int MinMatches = 2;

struct Guarantee
{
    int matches = 3; // t
    int inPool = 4;  // m

    friend bool operator==(const Guarantee&, const Guarantee&) = default;
};

// The pool's numbers, each once, in any order.
using Pool = std::vector<int>;

// Why the pool cannot be wheeled, in Japanese; empty when it can.
std::string poolError(const Pool& pool);
// Why the guarantee makes no sense for a pool of `poolSize` numbers, in Japanese; empty when it
// does.
std::string guaranteeError(Guarantee guarantee, int poolSize);

// "3/4" and the like; nothing when the text is not of that form (the numbers are not checked).
std::optional<Guarantee> parseGuarantee(std::string_view text);
inline constexpr const char* GuaranteeFormatError =
    "保証は「3/4」のように「一致数/プールに入る当せん数字の数」で指定してください。";

// Every guarantee that makes sense for the pool size, weakest first: by m, then by t.
std::vector<Guarantee> guaranteesFor(int poolSize);

// 「当せん数字が4個プールに入れば、どれかの組で3個一致」
std::string describe(Guarantee guarantee);
// The lowest prize the matched numbers are sure to win: 3 → 4等, 4 → 3等, 5 → 1等; none for 2.
stats::Tier securedTier(Guarantee guarantee);

// No wheel for the guarantee over a pool of that size has fewer sets. For t = m it is
// Schönheim's bound on the covering number; for t < m, how many m-subsets there are over how
// many one set can match t of.
std::int64_t lowerBound(int poolSize, Guarantee guarantee);

} // namespace wheel
