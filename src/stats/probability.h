#pragma once
// The few distributions the figures need, written out so the library depends on nothing but
// the standard library. All are safe to call from several threads at once.

namespace stats {

// log Γ(x) for x > 0. std::lgamma writes the global signgam, so worker threads avoid it.
double logGamma(double x);

// Q(a, x) = Γ(a, x) / Γ(a), the upper regularized incomplete gamma function, for a > 0, x >= 0.
double upperRegularizedGamma(double a, double x);

// P(X >= x) for X following χ² with `degreesOfFreedom`.
double chiSquareSurvival(double x, int degreesOfFreedom);

// P(X >= x) for X following the noncentral χ² with `degreesOfFreedom` and noncentrality
// `noncentrality` >= 0: a mixture of central ones with Poisson weights.
double noncentralChiSquareSurvival(double x, int degreesOfFreedom, double noncentrality);

// The x with P(X >= x) = `tail` for X following χ² with `degreesOfFreedom`, 0 < tail < 1.
double chiSquareCritical(double tail, int degreesOfFreedom);

// P(X = successes) for X following Binomial(trials, p), 0 < p < 1.
double binomialChance(int successes, int trials, double p);

// Two-sided exact binomial test of `successes` out of `trials` with chance `p` per trial: the
// total probability of every outcome no more likely than the one observed.
double binomialTwoSided(int successes, int trials, double p);

// The smallest k with P(X <= k) >= share for X following Binomial(trials, p): the nearest-rank
// quantile, as the simulated ranges are read.
int binomialQuantile(double share, int trials, double p);

} // namespace stats
