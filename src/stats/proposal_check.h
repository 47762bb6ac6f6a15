#pragma once
// What a kept run won: each of its sets against the draw it was for, once that draw is in the
// history, and what five numbers of the user's own would have won. The prize rule itself is
// prizeTier; this finds the draw and marks which numbers matched.

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "game/game.h"
#include "game/prize_tier.h"
#include "stats/draws.h"
#include "stats/engine_adapter.h"

namespace history {
class DrawHistory;
class PrizeTable;
struct DrawPrizes;
} // namespace history

namespace stats {

// What a run of `sets` sets cost, in 円; wide enough for every run a log can hold together.
constexpr std::int64_t runCost(std::size_t sets)
{
    return game::SetPrice * static_cast<std::int64_t>(sets);
}

// Counts indexed by static_cast<int>(Tier): はずれ, then 1等 to 4等.
using TierCounts = std::array<int, TierCount + 1>;

struct SetOutcome
{
    NumberSet set{};
    std::array<bool, game::SetSize> mainHit{}; // for set[i]
    // set[i] is the bonus number and it lifted the set to 2等; elsewhere the bonus counts for
    // nothing and is not marked.
    std::array<bool, game::SetSize> bonusHit{};
    int mainHits = 0;
    Tier tier = Tier::None;
};

// A run as the user kept it: the draw its sets were for. Any number of sets: a wheel has as many
// as its guarantee needs.
struct KeptRun
{
    int drawNumber = 0;
    std::optional<std::chrono::year_month_day> drawDate;
    std::vector<NumberSet> sets;
};

enum class RunState {
    Waiting,    // the draw is not in the history yet
    Checked,    // every set has its tier
    DateDiffers // the history's draw of that number fell on another day: not the same draw
};

struct RunOutcome
{
    RunState state = RunState::Waiting;
    Draw draw{}; // Checked and DateDiffers
    // The draw's date as the history has it, when it reads.
    std::optional<std::chrono::year_month_day> historyDate;
    std::vector<SetOutcome> sets; // one for each of the run's sets, in its order
    TierCounts tiers{};           // Checked only
};

SetOutcome checkSet(const NumberSet& set, const Draw& draw);

RunOutcome checkRun(const KeptRun& run, const history::DrawHistory& history);

// How often `set` would have won each prize over every draw of `history`.
TierCounts tiersOverHistory(const NumberSet& set, const history::DrawHistory& history);
// The same over the draws from `firstDraw` to the latest: a set played at every draw since.
TierCounts tiersFrom(const NumberSet& set, const history::DrawHistory& history, int firstDraw);

// What one winning ticket of `tier` was paid at a draw: the draw's real prize when the prize file
// knows it, else the theoretical amount, marked so. A tier the file calls 該当なし paid nobody, so
// a set that won it there is valued at the theoretical amount too.
struct Payout
{
    std::int64_t yen = 0;
    bool theoretical = false;
};
Payout payout(Tier tier, const history::DrawPrizes* prizes);

// Money over sets bought: 購入額, 当せん金, 収支 and 払戻率.
struct Balance
{
    std::int64_t sets = 0;
    std::int64_t cost = 0;   // 円
    std::int64_t won = 0;    // 円
    int theoreticalWins = 0; // winning sets valued at the theoretical amount

    std::int64_t net() const { return won - cost; }
    // Won per 円 spent; 0 with nothing bought.
    double returnRate() const { return cost > 0 ? static_cast<double>(won) / cost : 0.0; }
    void add(const Balance& other);
};

// A ledger in total and per calendar year of the draws.
struct Ledger
{
    Balance total;
    std::map<int, Balance> years; // draws whose date does not read count in the total only

    void add(std::optional<std::chrono::year_month_day> drawDate, const Balance& balance);
};

// What a checked run cost and won at draw `drawNumber`'s prizes; nothing bought while it waits
// or when its draw is not the history's.
Balance runBalance(const RunOutcome& outcome, int drawNumber, const history::PrizeTable& prizes);

// `set` bought at every draw of `history`.
Ledger ledgerOverHistory(const NumberSet& set, const history::DrawHistory& history,
                         const history::PrizeTable& prizes);

// Draw `number`'s date as the history has it; nothing when its code does not read.
std::optional<std::chrono::year_month_day> historyDrawDate(const history::DrawHistory& history,
                                                           int number);

} // namespace stats
