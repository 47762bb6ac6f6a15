/*
 * Walks the prize table row by row in a single pass. Each paid tier's prize goes into that tier's
 * running mean and range, and a paid 1等 prize goes into its calendar year, dated by the history.
 * Rows that qualify also feed two return figures: the expected payback of a random set, and the
 * prizes paid over the sales. Years are gathered in a std::map, so firstByYear comes out
 * ascending. Each return is averaged only over the rows that qualified and stays empty when none
 * did.
 */
#include "stats/prize_figures.h"

#include <algorithm>
#include <map>

#include "history/draw_entry.h"
#include "history/draw_history.h"
#include "stats/proposal_check.h"

namespace stats {

namespace {

// A winner count that is unknown reads as zero, so a 該当なし tier and a tier with missing figures are
// both left out.
bool paid(const history::TierPrize& tier)
{
    return tier.winners.value_or(0) > 0 && tier.prize.has_value();
}

void note(history::PrizeAverage& mean, std::int64_t& lowest, std::int64_t& highest,
          std::int64_t prize)
{
    // Kept as a running mean: the sum of 1,400 prizes of up to 40,000,000 fits a double exactly
    // anyway, but a mean never needs a second pass.
    ++mean.draws;
    // Incremental mean: after prizes of 100 and 300, the second call gives 100 + (300 − 100) / 2 =
    // 200.
    mean.yen += (static_cast<double>(prize) - mean.yen) / mean.draws;
    // The first prize seeds both bounds, since lowest and highest start at 0 and min would
    // otherwise stay at 0.
    lowest = mean.draws == 1 ? prize : std::min(lowest, prize);
    highest = mean.draws == 1 ? prize : std::max(highest, prize);
}

} // namespace

PrizeFigures prizeFigures(const history::PrizeTable& prizes, const history::DrawHistory& history)
{
    PrizeFigures figures;
    std::map<int, FirstPrizeYear> years;
    double randomSum = 0.0;
    double paidOut = 0.0;
    double sales = 0.0;
    for (const history::DrawPrizes& row : prizes.rows()) {
        for (std::size_t t = 0; t < row.tiers.size(); ++t) {
            TierPrizeFigures& tier = figures.tiers[t];
            if (paid(row.tiers[t]))
                note(tier.mean, tier.lowest, tier.highest, *row.tiers[t].prize);
        }
        const history::TierPrize& first = row.tiers[0];
        // A draw the history does not hold, or whose date code does not read, gets no day and so
        // counts in no year.
        const auto day = historyDrawDate(history, row.draw);
        if (paid(first) && day) {
            FirstPrizeYear& year = years[static_cast<int>(day->year())];
            year.year = static_cast<int>(day->year());
            note(year.mean, year.lowest, year.highest, *first.prize);
            year.capped += *first.prize >= FirstPrizeCap ? 1 : 0;
        }
        // The expected value of a random set is the sum over tiers of chance times prize, divided
        // by the set price to give a return per 円.
        if (std::all_of(row.tiers.begin(), row.tiers.end(), paid)) {
            double expected = 0.0;
            for (std::size_t t = 0; t < row.tiers.size(); ++t)
                expected += tierChance(tierAt(static_cast<int>(t))) *
                            static_cast<double>(*row.tiers[t].prize);
            randomSum += expected / game::SetPrice;
            ++figures.randomSetDraws;
        }
        if (row.sales && *row.sales > 0 &&
            std::all_of(row.tiers.begin(), row.tiers.end(), [](const history::TierPrize& tier) {
                // optional == 0 holds only for a known zero: a tier with an unknown winner count
                // fails both tests and keeps the whole draw out.
                return tier.winners == 0 || paid(tier);
            })) {
            for (const history::TierPrize& tier : row.tiers)
                paidOut += static_cast<double>(tier.winners.value_or(0)) *
                           static_cast<double>(tier.prize.value_or(0));
            sales += static_cast<double>(*row.sales);
            ++figures.salesDraws;
        }
    }
    for (const auto& [year, figuresOfYear] : years)
        figures.firstByYear.push_back(figuresOfYear);
    // This is a mean of per-draw returns, each draw weighing the same, while soldTicketReturn is a
    // ratio of totals, where draws with larger sales weigh more.
    if (figures.randomSetDraws > 0)
        figures.randomSetReturn = randomSum / figures.randomSetDraws;
    if (sales > 0)
        figures.soldTicketReturn = paidOut / sales;
    return figures;
}

} // namespace stats
