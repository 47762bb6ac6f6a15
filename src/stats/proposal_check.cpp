/*
 * Checks kept runs and single sets against the drawn history, then turns the tiers into money.
 * checkRun finds the run's draw by its number, refuses it when its date disagrees with the
 * history's, and passes each set to checkSet. runBalance prices a checked run through payout,
 * which prefers the prize table's real amount and falls back to the theoretical one. tiersFrom and
 * ledgerOverHistory replay one set at every draw. A Ledger adds each Balance to its total, and
 * also to a year when the date reads.
 */
#include "stats/proposal_check.h"

#include <algorithm>
#include <string>
#include <variant>

#include "history/draw_calendar.h"
#include "history/draw_entry.h"
#include "history/draw_history.h"
#include "history/prize_table.h"

namespace stats {

SetOutcome checkSet(const NumberSet& set, const Draw& draw)
{
    SetOutcome outcome;
    outcome.set = set;
    outcome.tier = prizeTier(set, draw);
    for (std::size_t i = 0; i < set.size(); ++i) {
        const int n = set[i];
        outcome.mainHit[i] = std::find(draw.mains.begin(), draw.mains.end(), n) != draw.mains.end();
        outcome.mainHits += outcome.mainHit[i] ? 1 : 0;
        // The bonus is marked only on a 2等 set, and only on a number that missed the mains.
        outcome.bonusHit[i] =
            outcome.tier == Tier::Second && !outcome.mainHit[i] && n == draw.bonus;
    }
    return outcome;
}

std::optional<std::chrono::year_month_day> historyDrawDate(const history::DrawHistory& history,
                                                           int number)
{
    // Draw numbers are 1-based places in the history; an out-of-range number gives no date instead
    // of reading past the end.
    if (number < 1 || number > history.drawCount())
        return std::nullopt;
    // Any Heisei year: the first draws fell in 1999, before the calendar's two-digit rule.
    return history::heiseiDate(history.draw(number).dateCode);
}

RunOutcome checkRun(const KeptRun& run, const history::DrawHistory& history)
{
    RunOutcome outcome;
    outcome.sets.resize(run.sets.size());
    // The sets are copied in before the range check, so a Waiting outcome still lists the run's
    // sets in order, with Tier::None.
    for (std::size_t i = 0; i < run.sets.size(); ++i)
        outcome.sets[i].set = run.sets[i];
    // A draw's number is its place in the history.
    if (run.drawNumber < 1 || run.drawNumber > history.drawCount())
        return outcome;

    outcome.draw = engine::drawFrom(history.draw(run.drawNumber));
    outcome.historyDate = historyDrawDate(history, run.drawNumber);
    // A history from elsewhere may number its draws differently; the day tells.
    if (run.drawDate && outcome.historyDate && *run.drawDate != *outcome.historyDate) {
        outcome.state = RunState::DateDiffers;
        return outcome;
    }
    outcome.state = RunState::Checked;
    for (std::size_t i = 0; i < run.sets.size(); ++i) {
        outcome.sets[i] = checkSet(run.sets[i], outcome.draw);
        // The tier's enum value indexes TierCounts directly, so misses land at index 0.
        ++outcome.tiers[static_cast<std::size_t>(outcome.sets[i].tier)];
    }
    return outcome;
}

TierCounts tiersOverHistory(const NumberSet& set, const history::DrawHistory& history)
{
    return tiersFrom(set, history, 1);
}

TierCounts tiersFrom(const NumberSet& set, const history::DrawHistory& history, int firstDraw)
{
    TierCounts counts{};
    // A firstDraw below 1 is raised to 1. A firstDraw past the latest draw runs no iterations and
    // leaves every count at zero.
    for (int t = std::max(1, firstDraw); t <= history.drawCount(); ++t)
        ++counts[static_cast<std::size_t>(prizeTier(set, engine::drawFrom(history.draw(t))))];
    return counts;
}

Payout payout(Tier tier, const history::DrawPrizes* prizes)
{
    // A miss is worth 0 円 and is not theoretical, so it never adds to theoreticalWins.
    if (tier == Tier::None)
        return {};
    if (prizes) {
        const history::TierPrize& paid = prizes->tier(tier);
        // A null prizes (draw not in the table), no winners or an unstated prize all fall through
        // to the theoretical amount.
        if (paid.winners.value_or(0) > 0 && paid.prize)
            return {*paid.prize, false};
    }
    // TheoreticalPrizes starts at 1等, so the tier's value less one indexes it.
    return {TheoreticalPrizes[static_cast<std::size_t>(static_cast<int>(tier) - 1)], true};
}

void Balance::add(const Balance& other)
{
    sets += other.sets;
    cost += other.cost;
    won += other.won;
    theoreticalWins += other.theoreticalWins;
}

void Ledger::add(std::optional<std::chrono::year_month_day> drawDate, const Balance& balance)
{
    total.add(balance);
    if (drawDate)
        years[static_cast<int>(drawDate->year())].add(balance);
}

Balance runBalance(const RunOutcome& outcome, int drawNumber, const history::PrizeTable& prizes)
{
    Balance balance;
    // Waiting and DateDiffers give an empty balance: nothing bought, no cost.
    if (outcome.state != RunState::Checked)
        return balance;
    balance.sets = static_cast<std::int64_t>(outcome.sets.size());
    balance.cost = runCost(outcome.sets.size());
    const history::DrawPrizes* paid = prizes.find(drawNumber);
    for (const SetOutcome& set : outcome.sets) {
        const Payout won = payout(set.tier, paid);
        balance.won += won.yen;
        balance.theoreticalWins += won.theoretical ? 1 : 0;
    }
    return balance;
}

Ledger ledgerOverHistory(const NumberSet& set, const history::DrawHistory& history,
                         const history::PrizeTable& prizes)
{
    Ledger ledger;
    for (int t = 1; t <= history.drawCount(); ++t) {
        const Payout won =
            payout(prizeTier(set, engine::drawFrom(history.draw(t))), prizes.find(t));
        ledger.add(historyDrawDate(history, t),
                   {1, runCost(1), won.yen, won.theoretical && won.yen > 0 ? 1 : 0});
    }
    return ledger;
}

} // namespace stats
