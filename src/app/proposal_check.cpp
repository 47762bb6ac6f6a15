/*
 * Checks proposed sets against drawn numbers. It names tiers and methods for display, marks which
 * numbers of a set hit the mains or the bonus, and grades a saved run against the draw of its
 * number in the history, or one set against every draw. checkRun leaves the sets ungraded when the
 * draw number lies outside the history, or when the record's date and the history's date disagree.
 */
#include "app/proposal_check.h"

#include <algorithm>
#include <string>
#include <variant>

#include "history/draw_calendar.h"
#include "history/draw_history.h"
#include "stats/engine_adapter.h"

namespace app {

namespace {

QDate toQDate(std::chrono::year_month_day date)
{
    return QDate(static_cast<int>(date.year()),
                 static_cast<int>(static_cast<unsigned>(date.month())),
                 static_cast<int>(static_cast<unsigned>(date.day())));
}

} // namespace

// Tier::None, and any value not listed here, falls through to はずれ.
QString tierName(stats::Tier tier)
{
    switch (tier) {
    case stats::Tier::First:
        return QStringLiteral("1等");
    case stats::Tier::Second:
        return QStringLiteral("2等");
    case stats::Tier::Third:
        return QStringLiteral("3等");
    case stats::Tier::Fourth:
        return QStringLiteral("4等");
    case stats::Tier::None:
        break;
    }
    return QStringLiteral("はずれ");
}

QString methodName(game::Method mode)
{
    // Any method other than DataNarrowing is named 気まぐれモード.
    return mode == game::Method::DataNarrowing ? QStringLiteral("データ絞込モード")
                                               : QStringLiteral("気まぐれモード");
}

SetOutcome checkSet(const formats::ProposalSet& set, const stats::Draw& draw)
{
    SetOutcome outcome;
    outcome.set = set;
    outcome.tier = stats::prizeTier(set, draw);
    for (std::size_t i = 0; i < set.size(); ++i) {
        const int n = set[i];
        outcome.mainHit[i] = std::find(draw.mains.begin(), draw.mains.end(), n) != draw.mains.end();
        outcome.mainHits += outcome.mainHit[i] ? 1 : 0;
        // The bonus is marked only in a second-tier set, and only on the number that missed the
        // mains and equals the bonus. In other tiers a number equal to the bonus stays unmarked.
        outcome.bonusHit[i] =
            outcome.tier == stats::Tier::Second && !outcome.mainHit[i] && n == draw.bonus;
    }
    return outcome;
}

std::optional<QDate> historyDrawDate(const history::DrawHistory& history, int number)
{
    // Numbers outside 1..drawCount give no date, and so does a date code that dateFromCode does
    // not turn into a day.
    if (number < 1 || number > history.drawCount())
        return std::nullopt;
    const auto date = history::dateFromCode(history.draw(number).dateCode, number);
    if (const auto* day = std::get_if<std::chrono::year_month_day>(&date))
        return toQDate(*day);
    return std::nullopt;
}

RunOutcome checkRun(const formats::ProposalRecord& record, const history::DrawHistory& history)
{
    RunOutcome outcome;
    // The sets are copied before any early return, so a run that cannot be graded still lists
    // them.
    for (std::size_t i = 0; i < record.sets.size(); ++i)
        outcome.sets[i].set = record.sets[i];
    // A draw's number is its place in the history.
    if (record.drawNumber < 1 || record.drawNumber > history.drawCount())
        return outcome;

    outcome.draw = stats::engine::drawFrom(history.draw(record.drawNumber));
    outcome.historyDate = historyDrawDate(history, record.drawNumber);
    // A history from elsewhere may number its draws differently; the day tells.
    if (record.drawDate && outcome.historyDate && *record.drawDate != *outcome.historyDate) {
        outcome.state = RunState::DateDiffers;
        return outcome;
    }
    outcome.state = RunState::Checked;
    for (std::size_t i = 0; i < record.sets.size(); ++i) {
        outcome.sets[i] = checkSet(record.sets[i], outcome.draw);
        // The tier's enum value indexes the counts. For example, sets scoring Third, None and
        // Third add 2 at Third's index.
        ++outcome.tiers[static_cast<std::size_t>(outcome.sets[i].tier)];
    }
    return outcome;
}

TierCounts tiersOverHistory(const formats::ProposalSet& set, const history::DrawHistory& history)
{
    TierCounts counts{};
    // Goes over draws 1 to drawCount, the history's own numbering; an empty history leaves every
    // count at zero.
    for (int t = 1; t <= history.drawCount(); ++t)
        ++counts[static_cast<std::size_t>(
            stats::prizeTier(set, stats::engine::drawFrom(history.draw(t))))];
    return counts;
}

} // namespace app
