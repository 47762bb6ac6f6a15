/*
 * Estimates which numbers and number patterns players favour, from each draw's first-tier winners
 * set against its tickets sold. Each usable draw becomes an Observation whose offset is the
 * winners expected if tickets were spread evenly over all five-number sets. fitObservations fits a
 * negative binomial regression on number and pattern columns by penalised IRLS, alternating with a
 * moment estimate of the dispersion. fitPopularity then centres the number effects and records the
 * typical ticket count and the latest draw. Unless only the effects are wanted, it also averages
 * the weight of every five-number set, which crowding, prizeShare and leastPopularSets read
 * afterwards.
 */
#include "stats/popularity.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "stats/fair_picker.h"

namespace stats {

namespace {

constexpr int TicketPriceYen = game::SetPrice;
// Columns of the design: the intercept, numbers 1..30 (31 is the reference), the patterns.
constexpr int NumberColumns = game::NumberCount - 1;
constexpr int ColumnCount = 1 + NumberColumns + PatternCount;
constexpr double PriorPrecision = 1.0; // a normal prior of sd 1 on every effect
constexpr double Z95 = 1.959963984540054;
constexpr double LargestSize = 1e6; // the dispersion's size where the fit is Poisson
// The tickets of this many latest usable draws make the typical draw.
constexpr int TypicalDraws = 52;

// Insertion sort of the five values.
std::array<int, game::SetSize> sorted(const NumberSet& set)
{
    std::array<int, game::SetSize> s = set;
    for (std::size_t i = 1; i < s.size(); ++i)
        for (std::size_t j = i; j > 0 && s[j - 1] > s[j]; --j)
            std::swap(s[j - 1], s[j]);
    return s;
}

// Without a popcount instruction in the baseline target, std::popcount is a library call; this
// is the inner loop of every score.
int bitCount(std::uint32_t v)
{
    // Sums bits in pairs, then in nibbles, then in bytes; the multiply gathers the four byte
    // counts into the top byte.
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    return static_cast<int>((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// numberMask puts number n at bit n, so numbers 1..12 are bits 1..12, with bit 0 cleared.
constexpr std::uint32_t LowNumbers = ((1u << 13) - 1) & ~1u; // 1..12

std::array<double, PatternCount> patternValues(std::uint32_t mask, std::uint32_t previousMask)
{
    // Read from the bits, which hold the numbers in ascending order whatever the set's order.
    std::array<int, game::SetSize> s{};
    // Bit n stands for number n, so countr_zero gives the number itself, and clearing the lowest
    // set bit moves on to the next number.
    std::uint32_t rest = mask;
    int sum = 0;
    for (int& n : s) {
        n = std::countr_zero(rest);
        rest &= rest - 1;
        sum += n;
    }
    int progressions = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        for (std::size_t j = i + 1; j < s.size(); ++j) {
            // Each three-term progression is counted once, from its first two terms. {2, 5, 8, 11,
            // 20} gives 3, from 2-5-8, 5-8-11 and 2-11-20. The bound keeps the shift inside the
            // mask.
            const int third = 2 * s[j] - s[i];
            progressions += third <= game::HighestNumber && (mask >> third & 1u) ? 1 : 0;
        }
    }
    const int step = s[1] - s[0];
    const bool even = s[2] - s[1] == step && s[3] - s[2] == step && s[4] - s[3] == step;
    // 80 is five times the middle number 16, so a sum of 80 scores 0 and sums of 60 or 100 score
    // 1.
    const double fromMiddle = (sum - 80) / 20.0;
    // In order: at least four of 1..12, adjacent numbers counted from mask & (mask >> 1),
    // progressions, even spacing, squared distance from the middle sum, and numbers shared with
    // the previous draw.
    return {bitCount(mask & LowNumbers) >= 4 ? 1.0 : 0.0,
            static_cast<double>(bitCount(mask & (mask >> 1))),
            static_cast<double>(progressions),
            even ? 1.0 : 0.0,
            fromMiddle * fromMiddle,
            static_cast<double>(bitCount(mask & previousMask))};
}

bool validSet(const NumberSet& set)
{
    const std::uint32_t mask = numberMask(set);
    // A repeated number lowers the bit count, and numberMask sets bit 0 for any number out of
    // range, so both fail here.
    return bitCount(mask) == game::SetSize && (mask & 1u) == 0;
}

// Calls visit(set) for every five of `numbers` (ascending, different), in lexicographic order.
template <typename Visit> void forEachFive(const std::vector<int>& numbers, Visit visit)
{
    const int n = static_cast<int>(numbers.size());
    if (n < game::SetSize)
        return;
    // Indices into `numbers`, kept strictly increasing; index i can reach at most n - 5 + i.
    std::array<int, game::SetSize> at{0, 1, 2, 3, 4};
    for (;;) {
        NumberSet set{};
        for (std::size_t i = 0; i < at.size(); ++i)
            set[i] = numbers[static_cast<std::size_t>(at[i])];
        visit(set);
        int i = game::SetSize - 1;
        // Finds the rightmost index that can still advance, steps it, and resets the indices after
        // it to follow on consecutively. When no index can advance, every five has been visited:
        // C(31,5) sets for all 31 numbers.
        while (i >= 0 && at[static_cast<std::size_t>(i)] == n - game::SetSize + i)
            --i;
        if (i < 0)
            return;
        ++at[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < game::SetSize; ++j)
            at[static_cast<std::size_t>(j)] = at[static_cast<std::size_t>(j - 1)] + 1;
    }
}

std::vector<int> allNumbers()
{
    std::vector<int> numbers(game::NumberCount);
    std::iota(numbers.begin(), numbers.end(), game::LowestNumber);
    return numbers;
}

// A symmetric positive definite matrix, row-major, factorised in place as L·Lᵀ.
bool cholesky(std::vector<double>& a, int n)
{
    // Builds L column by column, writing only the diagonal and lower triangle. The negated test
    // also rejects NaN pivots, so false means the matrix is not positive definite.
    for (int j = 0; j < n; ++j) {
        double d = a[static_cast<std::size_t>(j * n + j)];
        for (int k = 0; k < j; ++k)
            d -= a[static_cast<std::size_t>(j * n + k)] * a[static_cast<std::size_t>(j * n + k)];
        if (!(d > 0.0))
            return false;
        d = std::sqrt(d);
        a[static_cast<std::size_t>(j * n + j)] = d;
        for (int i = j + 1; i < n; ++i) {
            double s = a[static_cast<std::size_t>(i * n + j)];
            for (int k = 0; k < j; ++k)
                s -=
                    a[static_cast<std::size_t>(i * n + k)] * a[static_cast<std::size_t>(j * n + k)];
            a[static_cast<std::size_t>(i * n + j)] = s / d;
        }
    }
    return true;
}

std::vector<double> choleskySolve(const std::vector<double>& l, int n, std::vector<double> b)
{
    // Forward substitution with L, then back substitution with Lᵀ, read from the lower triangle as
    // l[k·n + i].
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < i; ++k)
            b[static_cast<std::size_t>(i)] -=
                l[static_cast<std::size_t>(i * n + k)] * b[static_cast<std::size_t>(k)];
        b[static_cast<std::size_t>(i)] /= l[static_cast<std::size_t>(i * n + i)];
    }
    for (int i = n - 1; i >= 0; --i) {
        for (int k = i + 1; k < n; ++k)
            b[static_cast<std::size_t>(i)] -=
                l[static_cast<std::size_t>(k * n + i)] * b[static_cast<std::size_t>(k)];
        b[static_cast<std::size_t>(i)] /= l[static_cast<std::size_t>(i * n + i)];
    }
    return b;
}

struct Observation
{
    // Column 0 is the intercept, columns 1..30 are numbers 1..30, and the pattern values follow.
    std::array<double, ColumnCount> x{};
    // The columns where x is not zero: a draw holds 5 of the 30 number columns.
    std::array<int, ColumnCount> used{};
    // Number of valid entries at the front of `used`.
    int usedCount = 0;
    double offset = 0.0; // log of the winners a uniform choice would give
    double winners = 0.0;
};

struct Fit
{
    std::array<double, ColumnCount> beta{};
    std::vector<double> factor; // Cholesky factor of the penalised information
    // Starts at the Poisson end of the dispersion.
    double size = LargestSize;
    bool ok = false;
};

// IRLS of the negative binomial with a fixed size, from `beta`.
bool irls(const std::vector<Observation>& obs, double size, std::array<double, ColumnCount>& beta,
          std::vector<double>& factor)
{
    const int n = ColumnCount;
    // Fisher scoring with the log link: the weight is μ/(1 + μ/size), and the score term w·(y -
    // μ)/μ reduces to (y - μ)/(1 + μ/size).
    for (int iteration = 0; iteration < 100; ++iteration) {
        std::vector<double> info(static_cast<std::size_t>(n * n), 0.0);
        std::vector<double> score(static_cast<std::size_t>(n), 0.0);
        for (const Observation& o : obs) {
            double eta = o.offset;
            for (int j = 0; j < n; ++j)
                eta += o.x[static_cast<std::size_t>(j)] * beta[static_cast<std::size_t>(j)];
            // Clamping η to ±30 keeps exp from overflowing after a large step.
            const double mu = std::exp(std::clamp(eta, -30.0, 30.0));
            const double w = mu / (1.0 + mu / size);
            // The working response less the current fit: (y - μ) / μ, weighted by w.
            const double r = w * (o.winners - mu) / mu;
            // `used` is ascending, so k ≤ j and only the lower triangle is filled here; the mirror
            // loop below fills the upper triangle before factorising.
            for (int a = 0; a < o.usedCount; ++a) {
                const int j = o.used[static_cast<std::size_t>(a)];
                const double xj = o.x[static_cast<std::size_t>(j)];
                score[static_cast<std::size_t>(j)] += xj * r;
                for (int b = 0; b <= a; ++b) {
                    const int k = o.used[static_cast<std::size_t>(b)];
                    info[static_cast<std::size_t>(j * n + k)] +=
                        w * xj * o.x[static_cast<std::size_t>(k)];
                }
            }
        }
        // The prior adds its precision to every diagonal entry except the intercept's and pulls
        // the score toward 0, so effects with little data shrink toward 0.
        for (int j = 1; j < n; ++j) {
            info[static_cast<std::size_t>(j * n + j)] += PriorPrecision;
            score[static_cast<std::size_t>(j)] -=
                PriorPrecision * beta[static_cast<std::size_t>(j)];
        }
        for (int j = 0; j < n; ++j)
            for (int k = j + 1; k < n; ++k)
                info[static_cast<std::size_t>(j * n + k)] =
                    info[static_cast<std::size_t>(k * n + j)];
        if (!cholesky(info, n))
            return false;
        // Newton step: solves info · step = score with the factor just formed.
        const std::vector<double> step = choleskySolve(info, n, score);
        double largest = 0.0;
        for (int j = 0; j < n; ++j) {
            beta[static_cast<std::size_t>(j)] += step[static_cast<std::size_t>(j)];
            largest = std::max(largest, std::abs(step[static_cast<std::size_t>(j)]));
        }
        // The factor belongs to the information at β before this step; the covariance is taken
        // from it later.
        factor = std::move(info);
        // After 100 iterations without settling, the latest β is kept and still reported as
        // success.
        if (largest < 1e-9)
            return true;
    }
    return true;
}

// The size at which the Pearson statistic equals the residual degrees of freedom.
double momentSize(const std::vector<Observation>& obs, const std::array<double, ColumnCount>& beta)
{
    std::vector<double> mus;
    mus.reserve(obs.size());
    for (const Observation& o : obs) {
        double eta = o.offset;
        for (std::size_t j = 0; j < beta.size(); ++j)
            eta += o.x[j] * beta[j];
        mus.push_back(std::exp(std::clamp(eta, -30.0, 30.0)));
    }
    // Residual degrees of freedom: observations less fitted columns.
    const double freedom = static_cast<double>(obs.size()) - ColumnCount;
    auto pearson = [&](double size) {
        double total = 0.0;
        for (std::size_t i = 0; i < obs.size(); ++i) {
            const double d = obs[i].winners - mus[i];
            // Negative binomial variance μ + μ²/size: a smaller size means more variance and a
            // smaller statistic.
            total += d * d / (mus[i] + mus[i] * mus[i] / size);
        }
        return total;
    };
    // If there is no more spread than Poisson at the largest size, that size is kept.
    if (pearson(LargestSize) <= freedom)
        return LargestSize;
    // Bisection on log size over [1e-3, 1e6]. The statistic rises with size, so a value below the
    // degrees of freedom moves the low end up.
    double low = std::log(1e-3);
    double high = std::log(LargestSize);
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (low + high);
        (pearson(std::exp(mid)) < freedom ? low : high) = mid;
    }
    return std::exp(0.5 * (low + high));
}

Fit fitObservations(const std::vector<Observation>& obs)
{
    Fit fit;
    double winners = 0.0;
    double expected = 0.0;
    for (const Observation& o : obs) {
        winners += o.winners;
        expected += std::exp(o.offset);
    }
    // Starts the intercept at log(observed / expected winners); the floor of 0.5 keeps the log
    // finite when no draw had a winner.
    fit.beta[0] = std::log(std::max(winners, 0.5) / expected);
    // Alternates fitting β at a fixed size with re-estimating the size. It stops when the size
    // moves by less than about 0.01 % or after 30 rounds; a failed factorisation returns the fit
    // with ok false.
    for (int round = 0; round < 30; ++round) {
        if (!irls(obs, fit.size, fit.beta, fit.factor))
            return fit;
        const double size = momentSize(obs, fit.beta);
        const bool settled = std::abs(std::log(size / fit.size)) < 1e-4;
        fit.size = size;
        if (settled)
            break;
    }
    // A final fit at the settled size decides ok and leaves the factor matching that fit.
    fit.ok = irls(obs, fit.size, fit.beta, fit.factor);
    return fit;
}

// The inverse of the factorised matrix, column by column.
std::vector<double> inverse(const std::vector<double>& factor, int n)
{
    // Solving against each unit vector gives the covariance of β from the factorised information.
    std::vector<double> result(static_cast<std::size_t>(n * n));
    for (int c = 0; c < n; ++c) {
        std::vector<double> e(static_cast<std::size_t>(n), 0.0);
        e[static_cast<std::size_t>(c)] = 1.0;
        const std::vector<double> column = choleskySolve(factor, n, e);
        for (int r = 0; r < n; ++r)
            result[static_cast<std::size_t>(r * n + c)] = column[static_cast<std::size_t>(r)];
    }
    return result;
}

Ratio ratio(double effect, double variance)
{
    // Returns the effect and its 95 % interval on the ratio scale: exp of the effect, and of the
    // effect ± 1.96 standard deviations.
    const double half = Z95 * std::sqrt(std::max(variance, 0.0));
    return {std::exp(effect), std::exp(effect - half), std::exp(effect + half)};
}

// The share of the 1等 pool a winner takes, relative to the pool: 1 / (1 + co-winners), averaged
// over co-winners that follow Poisson(λ).
double shareWithCoWinners(double lambda)
{
    if (lambda < 1e-9)
        return 1.0;
    // E[1/(1 + K)] for K ~ Poisson(λ) is (1 - e^(-λ))/λ, and expm1 keeps it accurate for small λ;
    // λ = 1 gives about 0.632.
    return -std::expm1(-lambda) / lambda;
}

} // namespace

std::uint32_t numberMask(const NumberSet& set)
{
    std::uint32_t mask = 0;
    // Bit n for number n; any number out of range sets bit 0 instead, which validSet rejects.
    for (int n : set)
        mask |= game::isLotteryNumber(n) ? 1u << n : 1u;
    return mask;
}

Tickets ticketsSold(const PaidDraw& paid)
{
    // Reported sales are used directly. Otherwise tickets are rebuilt from the prize pools and
    // marked as estimated.
    if (paid.sales && *paid.sales > 0)
        return {static_cast<double>(*paid.sales) / TicketPriceYen, false};
    double pools = 0.0;
    for (int t = 0; t < TierCount; ++t) {
        const auto& winners = paid.winners[static_cast<std::size_t>(t)];
        const auto& prize = paid.prizes[static_cast<std::size_t>(t)];
        // A tier with no usable winner count, or with winners but no prize, leaves the draw
        // without an estimate.
        if (!winners || *winners < 0)
            return {};
        if (*winners == 0)
            continue; // its pool passed to the next tier
        if (!prize || *prize <= 0)
            return {};
        pools += static_cast<double>(*winners) * static_cast<double>(*prize);
    }
    if (pools <= 0.0)
        return {};
    // The pools paid out are PayoutShare of sales, so dividing by PayoutShare and the ticket price
    // gives tickets.
    return {pools / (PayoutShare * TicketPriceYen), true};
}

double PopularityModel::logWeight(const NumberSet& set, std::uint32_t previousMask) const
{
    double weight = 0.0;
    // Out-of-range entries add no number effect, though numberMask still marks them in bit 0 for
    // the patterns.
    for (int n : set)
        if (game::isLotteryNumber(n))
            weight += numberEffect_[static_cast<std::size_t>(n - game::LowestNumber)];
    const auto values = patternValues(numberMask(set), previousMask);
    for (std::size_t p = 0; p < values.size(); ++p)
        weight += values[p] * patternEffect_[p];
    return weight;
}

double PopularityModel::crowding(const NumberSet& set) const
{
    // Measured against the mean weight over all five-number sets, so 1 means an average set; only
    // a full fit sets logAverage_.
    return std::exp(logWeight(set) - logAverage_);
}

double PopularityModel::prizeShare(const NumberSet& set) const
{
    // average is the tickets a uniformly chosen set would carry, and crowding times average is
    // this set's expected co-winner count. With average 2 and crowding 0.5, λ is 1, so the share
    // is 0.632/0.432, about 1.46 times an average set's.
    const double average = typicalTickets / CombinationCount;
    // Without a ticket count, the crowding alone is inverted.
    if (!(average > 0.0))
        return 1.0 / crowding(set);
    return shareWithCoWinners(crowding(set) * average) / shareWithCoWinners(average);
}

PopularityModel fitPopularity(const PaidDraws& paid, const std::vector<int>& use, FitScope scope)
{
    std::vector<int> indices = use;
    // An empty list means every draw.
    if (indices.empty()) {
        indices.resize(paid.size());
        std::iota(indices.begin(), indices.end(), 0);
    }
    std::vector<Observation> obs;
    std::vector<double> tickets;
    obs.reserve(indices.size());
    for (int i : indices) {
        if (i < 0 || static_cast<std::size_t>(i) >= paid.size())
            continue;
        const PaidDraw& p = paid[static_cast<std::size_t>(i)];
        const Tickets sold = ticketsSold(p);
        // Skips indices out of range, mains that are not five distinct numbers in range, a missing
        // or negative first-tier winner count, and draws without a ticket figure.
        if (!validSet(p.draw.mains) || !p.winners[0] || *p.winners[0] < 0 || sold.count <= 0.0)
            continue;
        const std::uint32_t previous =
            i > 0 ? numberMask(paid[static_cast<std::size_t>(i - 1)].draw.mains) & ~1u : 0u;
        Observation o;
        o.x[0] = 1.0;
        for (int n : p.draw.mains)
            if (n < game::HighestNumber)
                o.x[static_cast<std::size_t>(n)] = 1.0;
        const auto values = patternValues(numberMask(p.draw.mains), previous);
        std::copy(values.begin(), values.end(), o.x.begin() + 1 + NumberColumns);
        for (int j = 0; j < ColumnCount; ++j)
            if (o.x[static_cast<std::size_t>(j)] != 0.0)
                o.used[static_cast<std::size_t>(o.usedCount++)] = j;
        // Each ticket wins the first tier with chance 1/CombinationCount, so this is the log of
        // the winners that even spreading would give; the fit models departures from it.
        o.offset = std::log(sold.count / CombinationCount);
        o.winners = static_cast<double>(*p.winners[0]);
        obs.push_back(o);
        tickets.push_back(sold.count);
    }

    PopularityModel model;
    model.drawsUsed = static_cast<int>(obs.size());
    // With too few usable draws the model stays unfitted, though drawsUsed is still reported.
    if (model.drawsUsed < MinimumDraws)
        return model;
    const Fit fit = fitObservations(obs);
    if (!fit.ok)
        return model;

    // Numbers against the average number: the effects less their mean, whose variances follow
    // from the covariance of the reference-coded ones.
    const std::vector<double> cov = inverse(fit.factor, ColumnCount);
    auto at = [&](int r, int c) { return cov[static_cast<std::size_t>(r * ColumnCount + c)]; };
    double mean = 0.0;
    double meanVariance = 0.0;
    std::array<double, game::NumberCount> rowToMean{};
    // mean is the average of the 31 raw effects, with number 31 at 0. Var(β_n - mean) = Var β_n -
    // 2·Cov(β_n, mean) + Var mean, where Cov(β_n, mean) is row n's covariance sum divided by 31.
    for (int a = 1; a <= NumberColumns; ++a) {
        mean += fit.beta[static_cast<std::size_t>(a)];
        for (int b = 1; b <= NumberColumns; ++b) {
            meanVariance += at(a, b);
            rowToMean[static_cast<std::size_t>(a - 1)] += at(a, b);
        }
    }
    const double count = game::NumberCount;
    mean /= count;
    meanVariance /= count * count;
    for (int n = 0; n < game::NumberCount; ++n) {
        // Number 31's centred effect is -mean, so its variance is that of the mean.
        const bool reference = n == NumberColumns;
        const double raw = reference ? 0.0 : fit.beta[static_cast<std::size_t>(n + 1)];
        const double variance =
            reference ? meanVariance
                      : at(n + 1, n + 1) - 2.0 * rowToMean[static_cast<std::size_t>(n)] / count +
                            meanVariance;
        // logWeight adds these centred effects, so the 31 of them sum to zero.
        model.numberEffect_[static_cast<std::size_t>(n)] = raw - mean;
        model.numbers[static_cast<std::size_t>(n)] = ratio(raw - mean, variance);
    }
    for (int p = 0; p < PatternCount; ++p) {
        const int column = 1 + NumberColumns + p;
        model.patternEffect_[static_cast<std::size_t>(p)] =
            fit.beta[static_cast<std::size_t>(column)];
        model.patterns[static_cast<std::size_t>(p)] =
            ratio(fit.beta[static_cast<std::size_t>(column)], at(column, column));
    }
    model.dispersion = fit.size;

    // Mean tickets over the last 52 observations used, or over all of them if there are fewer.
    const std::size_t typical = std::min<std::size_t>(tickets.size(), TypicalDraws);
    model.typicalTickets =
        std::accumulate(tickets.end() - static_cast<std::ptrdiff_t>(typical), tickets.end(), 0.0) /
        static_cast<double>(typical);
    // Future sets follow the history's latest draw, whether or not its payouts are known.
    for (auto it = paid.rbegin(); it != paid.rend(); ++it) {
        // Scans from the end for the latest valid draw in all of `paid`, not just the draws used.
        if (validSet(it->draw.mains)) {
            model.previous = sorted(it->draw.mains);
            model.previousMask_ = numberMask(model.previous);
            break;
        }
    }

    model.fitted = true;
    // EffectsOnly skips the pass over every set, leaving logAverage_ and fifthWeight_ unset.
    if (scope == FitScope::EffectsOnly)
        return model;
    std::vector<double> weights;
    weights.reserve(CombinationCount);
    double total = 0.0;
    double shift = 0.0;
    forEachFive(allNumbers(), [&](const NumberSet& set) {
        // Log-mean-exp: shifting by the first weight keeps exp in range.
        const double w = model.logWeight(set);
        if (weights.empty())
            shift = w;
        total += std::exp(w - shift);
        weights.push_back(w);
    });
    model.logAverage_ = shift + std::log(total / static_cast<double>(weights.size()));
    // nth_element places at index size/5 the weight with a fifth of the sets below it.
    const auto fifth = weights.begin() + static_cast<std::ptrdiff_t>(weights.size() / 5);
    std::nth_element(weights.begin(), fifth, weights.end());
    model.fifthWeight_ = *fifth;
    return model;
}

LeastPopularSets leastPopularSets(const PopularityModel& model, const std::vector<int>& pool,
                                  int count, std::uint64_t seed)
{
    std::vector<int> numbers;
    for (int n : pool)
        if (game::isLotteryNumber(n))
            numbers.push_back(n);
    // forEachFive needs ascending, distinct numbers, so the pool is filtered to valid numbers,
    // sorted and deduplicated; fewer than five numbers give no sets.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    std::vector<NumberSet> inFifth;
    forEachFive(numbers, [&](const NumberSet& set) {
        if (model.inLeastPopularFifth(set))
            inFifth.push_back(set);
    });

    LeastPopularSets result;
    FairPicker picker(seed);
    const auto wanted = static_cast<std::size_t>(std::max(count, 0));
    // A partial shuffle: the first `wanted` of a uniformly shuffled list.
    for (std::size_t i = 0; i < inFifth.size() && i < wanted; ++i) {
        // Swapping a uniform pick from the unchosen tail into place i samples without replacement,
        // so every subset of the fifth is equally likely.
        const std::size_t j = i + picker.below(static_cast<std::uint32_t>(inFifth.size() - i));
        std::swap(inFifth[i], inFifth[j]);
        result.sets.push_back(inFifth[i]);
    }
    // If the fifth holds too few sets, the rest come from the other sets, lowest weight first.
    if (result.sets.size() < wanted) {
        std::vector<std::pair<double, NumberSet>> others;
        forEachFive(numbers, [&](const NumberSet& set) {
            if (!model.inLeastPopularFifth(set))
                others.emplace_back(model.logWeight(set), set);
        });
        // Set only when this branch runs: true when every set from the pool lies in the fifth.
        result.allInFifth = others.empty();
        const std::size_t more = std::min(wanted - result.sets.size(), others.size());
        std::partial_sort(others.begin(), others.begin() + static_cast<std::ptrdiff_t>(more),
                          others.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < more; ++i)
            result.sets.push_back(others[i].second);
    }
    return result;
}

} // namespace stats
