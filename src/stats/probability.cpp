#include "stats/probability.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace stats {

namespace {

constexpr double Epsilon = 1e-15;
constexpr int MaxIterations = 1000;

// The series converges fast for x < a + 1; it gives P(a, x), the lower part.
double lowerBySeries(double a, double x)
{
    double term = 1.0 / a;
    double sum = term;
    for (int n = 1; n < MaxIterations; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::abs(term) < std::abs(sum) * Epsilon)
            break;
    }
    return sum * std::exp(-x + a * std::log(x) - logGamma(a));
}

// Lentz's continued fraction for Q(a, x), fast for x >= a + 1.
double upperByContinuedFraction(double a, double x)
{
    constexpr double Tiny = std::numeric_limits<double>::min() / Epsilon;
    double b = x + 1.0 - a;
    double c = 1.0 / Tiny;
    double d = 1.0 / b;
    double h = d;
    for (int i = 1; i < MaxIterations; ++i) {
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        if (std::abs(d) < Tiny)
            d = Tiny;
        c = b + an / c;
        if (std::abs(c) < Tiny)
            c = Tiny;
        d = 1.0 / d;
        const double delta = d * c;
        h *= delta;
        if (std::abs(delta - 1.0) < Epsilon)
            break;
    }
    return std::exp(-x + a * std::log(x) - logGamma(a)) * h;
}

} // namespace

double logGamma(double x)
{
    // Lanczos approximation, g = 7, nine coefficients: about 15 correct digits for x > 0.
    static constexpr std::array<double, 9> Coefficients = {
        0.99999999999980993,  676.5203681218851,     -1259.1392167224028,
        771.32342877765313,   -176.61502916214059,   12.507343278686905,
        -0.13857109526572012, 9.9843695780195716e-6, 1.5056327351493116e-7};
    if (x < 0.5) {
        // Reflection keeps the approximation where it is accurate.
        return std::log(std::numbers::pi / std::abs(std::sin(std::numbers::pi * x))) -
               logGamma(1.0 - x);
    }
    x -= 1.0;
    double sum = Coefficients[0];
    for (std::size_t i = 1; i < Coefficients.size(); ++i)
        sum += Coefficients[i] / (x + static_cast<double>(i));
    const double t = x + 7.5;
    return 0.5 * std::log(2.0 * std::numbers::pi) + (x + 0.5) * std::log(t) - t + std::log(sum);
}

double upperRegularizedGamma(double a, double x)
{
    if (x <= 0.0)
        return 1.0;
    if (x < a + 1.0)
        return std::clamp(1.0 - lowerBySeries(a, x), 0.0, 1.0);
    return std::clamp(upperByContinuedFraction(a, x), 0.0, 1.0);
}

double chiSquareSurvival(double x, int degreesOfFreedom)
{
    return upperRegularizedGamma(0.5 * degreesOfFreedom, 0.5 * x);
}

double noncentralChiSquareSurvival(double x, int degreesOfFreedom, double noncentrality)
{
    const double half = 0.5 * std::max(noncentrality, 0.0);
    if (half == 0.0)
        return chiSquareSurvival(x, degreesOfFreedom);
    // The Poisson weights around their mode hold all but a negligible part of the mass.
    const int last = static_cast<int>(half + 12.0 * std::sqrt(half) + 40.0);
    double total = 0.0;
    for (int j = 0; j <= last; ++j) {
        const double weight = std::exp(-half + j * std::log(half) - logGamma(j + 1.0));
        total += weight * upperRegularizedGamma(0.5 * degreesOfFreedom + j, 0.5 * x);
    }
    return std::clamp(total, 0.0, 1.0);
}

double chiSquareCritical(double tail, int degreesOfFreedom)
{
    double low = 0.0;
    double high = degreesOfFreedom + 10.0;
    while (chiSquareSurvival(high, degreesOfFreedom) > tail)
        high *= 2.0;
    for (int i = 0; i < 200 && high - low > 1e-10 * high; ++i) {
        const double middle = 0.5 * (low + high);
        (chiSquareSurvival(middle, degreesOfFreedom) > tail ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

double binomialChance(int successes, int trials, double p)
{
    if (successes < 0 || successes > trials)
        return 0.0;
    return std::exp(logGamma(trials + 1.0) - logGamma(successes + 1.0) -
                    logGamma(trials - successes + 1.0) + successes * std::log(p) +
                    (trials - successes) * std::log1p(-p));
}

double binomialTwoSided(int successes, int trials, double p)
{
    if (trials <= 0 || successes < 0 || successes > trials)
        return 1.0;
    if (p <= 0.0)
        return successes == 0 ? 1.0 : 0.0;
    if (p >= 1.0)
        return successes == trials ? 1.0 : 0.0;

    // log P(X = k) for every k by the ratio of neighbours: no factorial ever overflows, and the
    // rounding that builds up over tens of thousands of steps stays far below what a p-value
    // shows.
    const double logOdds = std::log(p) - std::log1p(-p);
    std::vector<double> logPmf(static_cast<std::size_t>(trials) + 1);
    logPmf[0] = trials * std::log1p(-p);
    for (int k = 0; k < trials; ++k) {
        logPmf[static_cast<std::size_t>(k) + 1] = logPmf[static_cast<std::size_t>(k)] +
                                                  std::log(static_cast<double>(trials - k)) -
                                                  std::log(static_cast<double>(k + 1)) + logOdds;
    }
    // Outcomes as likely as the observed one, up to rounding, count as no more likely.
    const double limit = logPmf[static_cast<std::size_t>(successes)] + 1e-7;
    double total = 0.0;
    for (double logP : logPmf) {
        if (logP <= limit)
            total += std::exp(logP);
    }
    return std::min(total, 1.0);
}

int binomialQuantile(double share, int trials, double p)
{
    double below = 0.0;
    for (int k = 0; k < trials; ++k) {
        below += binomialChance(k, trials, p);
        if (below >= share)
            return k;
    }
    return trials;
}

} // namespace stats
