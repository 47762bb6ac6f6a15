/*
 * Tests, on draws the model was not fitted on, whether the popularity model predicts crowding and
 * whether buying its least popular sets would have paid more. Usable draws (tickets known, winners
 * and prizes for every tier) are split in time into two halves, and the model fitted on each half
 * judges every draw of the other. Each judged draw pairs the winning set's predicted log-weight
 * with its real crowding for a one-sided rank-correlation test. When returns are asked for, each
 * draw also yields the return of buying the whole least popular fifth, of a random set and of the
 * average real ticket, with bootstrap intervals over draws.
 */
#include "stats/popularity_holdout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "stats/fair_picker.h"

namespace stats {

namespace {

constexpr double TicketPriceYen = game::SetPrice;
// Each tier's part of the pools, as the real payouts of draws 1–1353 show it (medians; the 4等's
// own varies from 19 % to 21 % with its rounding to 100 yen). Only a tier without winners or a
// capped 1等 needs it, to know the pool a bought set would have had.
constexpr std::array<double, TierCount> TierShares{0.664, 0.048, 0.082, 0.206};

// What one draw paid, recast as the prize each tier would have given to a set bought in addition
// to the real tickets.
struct Payout
{
    std::array<double, TierCount> prize{}; // what one more winning ticket would have taken
    double tickets = 0.0;
    bool estimated = false;
    // Yen actually paid to all winners of all four tiers, from the real counts and prizes.
    double paidOut = 0.0;
};

// Gives nullopt when the tickets are unknown, the numbers are malformed, a tier's winner count is
// missing or a tier with winners has no prize, so judge() may dereference winners[0].
std::optional<Payout> payoutOf(const PaidDraw& paid)
{
    const Tickets sold = ticketsSold(paid);
    const std::uint32_t mask = numberMask(paid.draw.mains);
    // Rejects mains that are not five different numbers above 0 (bit 0 marks a 0), and a bonus
    // that is not a lottery number or repeats a main number.
    if (sold.count <= 0.0 || std::popcount(mask) != game::SetSize || (mask & 1u) != 0 ||
        !game::isLotteryNumber(paid.draw.bonus) || (mask >> paid.draw.bonus & 1u) != 0)
        return std::nullopt;
    Payout payout;
    payout.tickets = sold.count;
    payout.estimated = sold.estimated;
    const double pools = sold.count * TicketPriceYen * PayoutShare;
    for (std::size_t t = 0; t < TierShares.size(); ++t) {
        if (!paid.winners[t])
            return std::nullopt;
        const auto winners = static_cast<double>(*paid.winners[t]);
        // With no winners, the pool comes only from the tier's usual share of the estimated pools.
        double pool = TierShares[t] * pools;
        if (winners > 0.0) {
            if (!paid.prizes[t])
                return std::nullopt;
            const auto prize = static_cast<double>(*paid.prizes[t]);
            payout.paidOut += winners * prize;
            const bool capped = t == 0 && *paid.prizes[t] >= FirstPrizeCap;
            // A capped 1等 paid out less than its pool, so the larger share-based estimate is kept;
            // otherwise the real total paid is the pool.
            pool = capped ? std::max(pool, winners * prize) : winners * prize;
        }
        // One more winner splits the pool: 2 winners at 1,000,000 yen give a pool of 2,000,000 and
        // 666,667 yen for the added set.
        double share = pool / (winners + 1.0);
        if (t == 0)
            share = std::min(share, static_cast<double>(FirstPrizeCap));
        payout.prize[t] = share;
    }
    return payout;
}

// One draw judged by the model fitted on the other half.
struct Judged
{
    double fifth = 0.0; // returns, as shares of the cost
    double random = 0.0;
    double ticket = 0.0;
    double predicted = 0.0; // log-weight of the winning set
    double actual = 0.0;    // its 1等 winners against a uniform choice's
};

// A fixed random sample of sets, whose weights without the previous draw's part are computed once
// per model: each draw then only adds that part to place its least popular fifth.
struct Sample
{
    std::vector<std::uint32_t> masks;
    std::vector<double> weights;
    double previousEffect = 0.0;
};

// previousMask 0 leaves the previous-draw part out of the stored weights, so one sample serves
// every draw of a half.
Sample sampleFor(const PopularityModel& model, const std::vector<NumberSet>& sets)
{
    Sample sample;
    for (const NumberSet& set : sets) {
        sample.masks.push_back(numberMask(set));
        sample.weights.push_back(model.logWeight(set, 0));
    }
    // The log of the fitted factor per number shared with the previous draw; judge() adds it once
    // per shared number.
    sample.previousEffect =
        std::log(model.patterns[static_cast<std::size_t>(Pattern::PreviousDraw)].value);
    return sample;
}

Judged judge(const PopularityModel& model, const PaidDraw& paid, const Payout& payout,
             std::uint32_t previousMask, const Sample* sample, std::vector<double>& scratch)
{
    Judged judged;
    const NumberSet& won = paid.draw.mains;
    judged.predicted = model.logWeight(won, previousMask);
    // Winners over those a uniform choice would give: 1,699,110 tickets spread evenly give 10
    // winners per set, so 7 real winners give 0.7.
    judged.actual = static_cast<double>(*paid.winners[0]) / (payout.tickets / CombinationCount);
    if (sample == nullptr)
        return judged;

    scratch.clear();
    for (std::size_t i = 0; i < sample->masks.size(); ++i)
        scratch.push_back(sample->weights[i] +
                          sample->previousEffect * std::popcount(sample->masks[i] & previousMask));
    // The value at index size/5 of the sample's weights marks the limit of the least popular
    // fifth; sets at or below it count as in it.
    const auto fifthAt = scratch.begin() + static_cast<std::ptrdiff_t>(scratch.size() / 5);
    std::nth_element(scratch.begin(), fifthAt, scratch.end());
    const double limit = *fifthAt;

    const std::uint32_t wonMask = numberMask(won);
    double fifthPrizes = 0.0;
    // Adds the tier's prize when the set lies in the fifth, as though every set of the fifth were
    // bought.
    auto add = [&](const NumberSet& set, int tier) {
        if (model.logWeight(set, previousMask) <= limit)
            fifthPrizes += payout.prize[static_cast<std::size_t>(tier)];
    };
    add(won, 0);
    // Lists each winning set once: swapping one main gives 5 × 26 = 130 sets, swapping two gives
    // 10 × 325 = 3,250.
    for (std::size_t i = 0; i < won.size(); ++i) {
        for (int x = game::LowestNumber; x <= game::HighestNumber; ++x) {
            if (wonMask >> x & 1u)
                continue;
            NumberSet set = won;
            set[i] = x;
            // A swap to the bonus number makes 2等, any other swap 3等.
            add(set, x == paid.draw.bonus ? 1 : 2);
            for (std::size_t j = i + 1; j < won.size(); ++j) {
                // Requiring y above x takes each pair of new numbers in one order only, so no set
                // is counted twice.
                for (int y = x + 1; y <= game::HighestNumber; ++y) {
                    if (wonMask >> y & 1u)
                        continue;
                    NumberSet three = set;
                    three[j] = y;
                    add(three, 3);
                }
            }
        }
    }

    // Prizes over the cost of the fifth's sets, taken as exactly 0.2 of all sets, so 1.0 would
    // mean breaking even.
    judged.fifth = fifthPrizes / (0.2 * CombinationCount) / TicketPriceYen;
    // The expected prize of a uniformly chosen set, per yen spent.
    for (int t = 0; t < TierCount; ++t)
        judged.random += payout.prize[static_cast<std::size_t>(t)] * tierChance(tierAt(t));
    judged.random /= TicketPriceYen;
    judged.ticket = payout.paidOut / (payout.tickets * TicketPriceYen);
    return judged;
}

// Ranks from 1, ties sharing their average: {5, 3, 5} gives {2.5, 1, 2.5}.
std::vector<double> ranks(const std::vector<double>& values)
{
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> result(values.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]])
            ++j;
        const double rank = 0.5 * static_cast<double>(i + j) + 1.0;
        for (std::size_t k = i; k <= j; ++k)
            result[order[k]] = rank;
        i = j + 1;
    }
    return result;
}

// Pearson correlation; 0 when either side is constant, avoiding a division by zero.
double correlation(const std::vector<double>& a, const std::vector<double>& b)
{
    const double n = static_cast<double>(a.size());
    const double meanA = std::accumulate(a.begin(), a.end(), 0.0) / n;
    const double meanB = std::accumulate(b.begin(), b.end(), 0.0) / n;
    double ab = 0.0;
    double aa = 0.0;
    double bb = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - meanA) * (b[i] - meanB);
        aa += (a[i] - meanA) * (a[i] - meanA);
        bb += (b[i] - meanB) * (b[i] - meanB);
    }
    return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 0.0;
}

// Takes the 2.5 % and 97.5 % points by truncated index: with 1,000 values, indices 24 and 974.
Share percentiles(std::vector<double>& resampled, double value)
{
    std::sort(resampled.begin(), resampled.end());
    const auto at = [&](double q) {
        const auto i = static_cast<std::size_t>(q * static_cast<double>(resampled.size() - 1));
        return resampled[i];
    };
    return {value, at(0.025), at(0.975)};
}

} // namespace

PopularityHoldout popularityHoldout(const PaidDraws& paid, const HoldoutOptions& options)
{
    PopularityHoldout result;
    std::vector<int> usable;
    std::vector<Payout> payouts;
    for (std::size_t i = 0; i < paid.size(); ++i) {
        if (auto payout = payoutOf(paid[i])) {
            usable.push_back(static_cast<int>(i));
            payouts.push_back(*payout);
        }
    }
    // Each half must reach MinimumDraws, or its fit would come back unfitted.
    if (usable.size() < 2 * static_cast<std::size_t>(MinimumDraws))
        return result;

    const std::size_t half = usable.size() / 2;
    const std::vector<int> earlier(usable.begin(),
                                   usable.begin() + static_cast<std::ptrdiff_t>(half));
    const std::vector<int> later(usable.begin() + static_cast<std::ptrdiff_t>(half), usable.end());
    // Each model later judges only the other half's draws, so no draw tests a fit it took part in.
    const PopularityModel onEarlier = fitPopularity(paid, earlier, FitScope::EffectsOnly);
    const PopularityModel onLater = fitPopularity(paid, later, FitScope::EffectsOnly);
    if (!onEarlier.fitted || !onLater.fitted)
        return result;

    FairPicker picker(options.seed);
    std::vector<NumberSet> sets(
        options.returns ? static_cast<std::size_t>(std::max(options.thresholdSample, 5)) : 0u);
    for (NumberSet& set : sets)
        set = picker.pick<game::SetSize>();
    const Sample forEarlier = options.returns ? sampleFor(onEarlier, sets) : Sample{};
    const Sample forLater = options.returns ? sampleFor(onLater, sets) : Sample{};

    std::vector<Judged> judged;
    judged.reserve(usable.size());
    std::vector<double> scratch;
    for (std::size_t k = 0; k < usable.size(); ++k) {
        // Checked every 64 draws; a false return stops the test and leaves tested false.
        if (options.progress && k % 64 == 0 &&
            !options.progress(static_cast<int>(k), static_cast<int>(usable.size())))
            return result;
        const auto i = static_cast<std::size_t>(usable[k]);
        // The previous draw counts even when not usable itself; bit 0 is cleared so a 0 among its
        // numbers counts as none.
        const std::uint32_t previous = i > 0 ? numberMask(paid[i - 1].draw.mains) & ~1u : 0u;
        const bool inEarlier = k < half;
        const Sample* sample = !options.returns ? nullptr : inEarlier ? &forLater : &forEarlier;
        judged.push_back(
            judge(inEarlier ? onLater : onEarlier, paid[i], payouts[k], previous, sample, scratch));
        result.ticketsEstimated = result.ticketsEstimated || payouts[k].estimated;
    }

    const std::size_t n = judged.size();
    std::vector<double> predicted;
    std::vector<double> actual;
    for (const Judged& j : judged) {
        predicted.push_back(j.predicted);
        actual.push_back(j.actual);
    }
    result.rankCorrelation = correlation(ranks(predicted), ranks(actual));
    // One-sided test of a positive correlation under the normal approximation: r = 0.1 over 401
    // draws gives z = 2 and p ≈ 0.023.
    const double z = result.rankCorrelation * std::sqrt(static_cast<double>(n) - 1.0);
    result.pValue = 0.5 * std::erfc(z / std::sqrt(2.0));

    // Averages one field over n draws chosen by index, the draws in order for the point values or
    // a resample for the bootstrap.
    auto mean = [&](double Judged::*field, auto&& index) {
        double total = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            total += judged[index(i)].*field;
        return total / static_cast<double>(n);
    };
    const auto same = [](std::size_t i) { return i; };
    const double fifth = mean(&Judged::fifth, same);
    const double random = mean(&Judged::random, same);
    const double ticket = mean(&Judged::ticket, same);

    result.drawsTested = static_cast<int>(n);
    // Draw numbers are indices plus one, as draw t is at [t - 1].
    result.firstDraw = usable.front() + 1;
    result.lastDraw = usable.back() + 1;
    result.splitDraw = later.front() + 1;
    result.tested = true;
    if (!options.returns)
        return result;

    // Each round draws n draws with replacement; at least one round keeps the percentiles from
    // reading an empty vector.
    const auto rounds = static_cast<std::size_t>(std::max(options.resamples, 1));
    std::vector<double> fifths(rounds);
    std::vector<double> randoms(rounds);
    std::vector<double> tickets(rounds);
    std::vector<double> gains(rounds);
    std::vector<std::size_t> drawn(n);
    for (std::size_t r = 0; r < rounds; ++r) {
        for (std::size_t& d : drawn)
            d = picker.below(static_cast<std::uint32_t>(n));
        const auto resampled = [&](std::size_t i) { return drawn[i]; };
        fifths[r] = mean(&Judged::fifth, resampled);
        randoms[r] = mean(&Judged::random, resampled);
        tickets[r] = mean(&Judged::ticket, resampled);
        // Taking the difference within each round keeps the pairing of fifth and random returns on
        // the same draws.
        gains[r] = fifths[r] - randoms[r];
    }
    result.leastPopularFifth = percentiles(fifths, fifth);
    result.randomSet = percentiles(randoms, random);
    result.averageTicket = percentiles(tickets, ticket);
    result.gain = percentiles(gains, fifth - random);
    return result;
}

} // namespace stats
