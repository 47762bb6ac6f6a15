#pragma once
// What a kept run won: each of its sets against the draw it was for, once that draw is in the
// history, and what five numbers of the user's own would have won. The prize rule itself is
// prizeTier; this finds the draw and marks which numbers matched.

#include <array>
#include <chrono>
#include <optional>

#include "game/game.h"
#include "game/prize_tier.h"
#include "stats/draws.h"
#include "stats/engine_adapter.h"

namespace history {
class DrawHistory;
}

namespace stats {

inline constexpr int TicketPrice = 200; // 円 a set
inline constexpr int RunCost = TicketPrice * game::SetsPerRun;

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

// A run as the user kept it: the draw its sets were for.
struct KeptRun
{
    int drawNumber = 0;
    std::optional<std::chrono::year_month_day> drawDate;
    engine::RunSets sets{};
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
    std::array<SetOutcome, game::SetsPerRun> sets{};
    TierCounts tiers{}; // Checked only
};

SetOutcome checkSet(const NumberSet& set, const Draw& draw);

RunOutcome checkRun(const KeptRun& run, const history::DrawHistory& history);

// How often `set` would have won each prize over every draw of `history`.
TierCounts tiersOverHistory(const NumberSet& set, const history::DrawHistory& history);

// Draw `number`'s date as the history has it; nothing when its code does not read.
std::optional<std::chrono::year_month_day> historyDrawDate(const history::DrawHistory& history,
                                                           int number);

} // namespace stats
