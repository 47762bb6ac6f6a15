#pragma once
// What a kept run won: each of its sets against the draw it was for, once that draw is in the
// history, and what five numbers of the user's own would have won. The prize rule itself is
// stats::prizeTier; this finds the draw and marks which numbers matched.

#include <QDate>
#include <QString>

#include <array>
#include <optional>

#include "formats/proposal_log.h"
#include "game/prize_tier.h"
#include "stats/draws.h"

namespace history {
class DrawHistory;
}

namespace app {

inline constexpr int TicketPrice = 200; // 円 a set
inline constexpr int RunCost = TicketPrice * game::SetsPerRun;

// Counts indexed by static_cast<int>(stats::Tier): はずれ, then 1等 to 4等.
using TierCounts = std::array<int, stats::TierCount + 1>;

struct SetOutcome
{
    formats::ProposalSet set{};
    std::array<bool, game::SetSize> mainHit{}; // for set[i]
    // set[i] is the bonus number and it lifted the set to 2等; elsewhere the bonus counts for
    // nothing and is not marked.
    std::array<bool, game::SetSize> bonusHit{};
    int mainHits = 0;
    stats::Tier tier = stats::Tier::None;
};

enum class RunState {
    Waiting,    // the draw is not in the history yet
    Checked,    // every set has its tier
    DateDiffers // the history's draw of that number fell on another day: not the same draw
};

struct RunOutcome
{
    RunState state = RunState::Waiting;
    stats::Draw draw{};               // Checked and DateDiffers
    std::optional<QDate> historyDate; // the draw's date as the history has it, when it reads
    std::array<SetOutcome, game::SetsPerRun> sets{};
    TierCounts tiers{}; // Checked only
};

QString tierName(stats::Tier tier); // "1等" .. "4等", "はずれ"
QString methodName(game::Method mode);

SetOutcome checkSet(const formats::ProposalSet& set, const stats::Draw& draw);

RunOutcome checkRun(const formats::ProposalRecord& record, const history::DrawHistory& history);

// How often `set` would have won each prize over every draw of `history`.
TierCounts tiersOverHistory(const formats::ProposalSet& set, const history::DrawHistory& history);

// Draw `number`'s date as the history has it; nothing when its code does not read.
std::optional<QDate> historyDrawDate(const history::DrawHistory& history, int number);

} // namespace app
