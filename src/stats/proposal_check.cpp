#include "stats/proposal_check.h"

#include <algorithm>
#include <string>
#include <variant>

#include "history/draw_calendar.h"
#include "history/draw_history.h"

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
        outcome.bonusHit[i] =
            outcome.tier == Tier::Second && !outcome.mainHit[i] && n == draw.bonus;
    }
    return outcome;
}

std::optional<std::chrono::year_month_day> historyDrawDate(const history::DrawHistory& history,
                                                           int number)
{
    if (number < 1 || number > history.drawCount())
        return std::nullopt;
    const auto date = history::dateFromCode(history.draw(number).dateCode, number);
    if (const auto* day = std::get_if<std::chrono::year_month_day>(&date))
        return *day;
    return std::nullopt;
}

RunOutcome checkRun(const KeptRun& run, const history::DrawHistory& history)
{
    RunOutcome outcome;
    outcome.sets.resize(run.sets.size());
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
    for (int t = std::max(1, firstDraw); t <= history.drawCount(); ++t)
        ++counts[static_cast<std::size_t>(prizeTier(set, engine::drawFrom(history.draw(t))))];
    return counts;
}

} // namespace stats
