/*
 * Checks the numeric routines of stats/probability.h against closed forms and stored reference
 * values: log-gamma at factorials, the upper regularized gamma and the chi-square tail that rests
 * on it, the two-sided binomial p-value, the noncentral chi-square tail, the chi-square critical
 * point as the inverse of that tail, and the binomial quantile. Most checks come in pairs, where a
 * _data method fills named columns with one row per case and its partner fetches them by name and
 * runs the routine once per row. Results are compared through near(), a relative tolerance, so
 * large and small values are held to the same number of digits.
 */
#include <QTest>

#include <cmath>
#include <numbers>

#include "stats/probability.h"

namespace {

// Relative agreement, with an absolute floor for values near 0.
bool near(double actual, double expected, double tolerance = 1e-9)
{
    // The allowed gap scales with the expected value: near(x, 1000.0) with the default 1e-9
    // accepts a difference of up to 1e-6. For an expected 0 the floor turns this into an absolute
    // gap of tolerance · 1e-12, so a result of 0 must come out almost exactly 0.
    return std::abs(actual - expected) <= tolerance * std::max(std::abs(expected), 1e-12);
}

// Prints 15 significant digits so that a failure shows where the two values part, which the
// default formatting would round away.
QString describe(double actual, double expected)
{
    return QStringLiteral("got %1, expected %2").arg(actual, 0, 'g', 15).arg(expected, 0, 'g', 15);
}

} // namespace

class TestProbability : public QObject
{
    Q_OBJECT

private slots:
    void logGammaAtFactorials();
    void upperRegularizedGamma_data();
    void upperRegularizedGamma();
    void chiSquareSurvival_data();
    void chiSquareSurvival();
    void binomialTwoSided_data();
    void binomialTwoSided();
    void noncentralChiSquareSurvival_data();
    void noncentralChiSquareSurvival();
    void chiSquareCritical();
    void binomialQuantile_data();
    void binomialQuantile();
};

void TestProbability::logGammaAtFactorials()
{
    double factorial = 1.0;
    // Γ(n + 1) = n!, built up in the loop so that the running product is the factorial for each n
    // up to 30! (about 2.65e32). That is still inside the range of a double, and the comparison is
    // made on logarithms.
    for (int n = 1; n <= 30; ++n) {
        factorial *= n;
        QVERIFY2(near(stats::logGamma(n + 1.0), std::log(factorial), 1e-13),
                 qPrintable(QStringLiteral("Γ(%1)").arg(n + 1)));
    }
    // Γ(0.5) = √π, so the routine is also checked at a non-integer argument below 1, where the
    // factorial identity gives no reference.
    QVERIFY(near(stats::logGamma(0.5), 0.5 * std::log(std::numbers::pi), 1e-13));
    QVERIFY(near(stats::logGamma(0.1), 2.252712651734206, 1e-13));
}

// Reference values from mpmath at 40 digits.
void TestProbability::upperRegularizedGamma_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("q");
    // Q(1, x) reduces to exp(−x) and Q(0.5, x) to erfc(√x), which gives two closed-form anchors
    // alongside the stored digits.
    QTest::newRow("a=1 is exp(-x)") << 1.0 << 3.0 << std::exp(-3.0);
    QTest::newRow("a=0.5 is erfc(sqrt x)") << 0.5 << 2.0 << 0.0455002638963584;
    QTest::newRow("series side, near 1") << 3.0 << 0.1 << 0.999845346929735;
    // A chi-square tail with k degrees at x is Q(k/2, x/2), so a = 15 and x = 21.9 stand for 30
    // degrees at 43.8, close to that distribution's 5 % point.
    QTest::newRow("30 df around 5 %") << 15.0 << 21.9 << 0.0497203560416087;
    QTest::newRow("large a") << 100.0 << 120.0 << 0.0278637398905207;
    // At x = 0 no mass lies below, so the upper tail is the whole 1 for any a.
    QTest::newRow("x=0") << 15.0 << 0.0 << 1.0;
}

void TestProbability::upperRegularizedGamma()
{
    QFETCH(double, a);
    QFETCH(double, x);
    QFETCH(double, q);
    const double got = stats::upperRegularizedGamma(a, x);
    QVERIFY2(near(got, q), qPrintable(describe(got, q)));
}

void TestProbability::chiSquareSurvival_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("df");
    QTest::addColumn<double>("p");
    // Each 5 % point is given to only a few digits, so the expected tail is close to 0.05 but not
    // exactly 0.05 and is stored at full precision.
    QTest::newRow("1 df, 5 % point") << 3.841459 << 1 << 0.0499999946531958;
    QTest::newRow("1 df, tiny x") << 0.001 << 1 << 0.97477287936996;
    // With 2 degrees the tail is Q(1, x/2) = exp(−x/2); at x = 5 that is exp(−2.5).
    QTest::newRow("2 df is exp(-x/2)") << 5.0 << 2 << std::exp(-2.5);
    QTest::newRow("30 df, 5 % point") << 43.77297 << 30 << 0.0500000189358861;
    QTest::newRow("30 df, at the mean") << 30.0 << 30 << 0.46565370894401;
    QTest::newRow("30 df, far left") << 10.0 << 30 << 0.999773746323823;
    QTest::newRow("30 df, right tail") << 60.0 << 30 << 0.000920682396148666;
    QTest::newRow("30 df, far right") << 100.0 << 30 << 1.85680233651024e-9;
}

void TestProbability::chiSquareSurvival()
{
    QFETCH(double, x);
    QFETCH(int, df);
    QFETCH(double, p);
    const double got = stats::chiSquareSurvival(x, df);
    QVERIFY2(near(got, p), qPrintable(describe(got, p)));
}

// Reference values: the sum of every outcome no more likely than the observed one, in exact
// arithmetic (mpmath), as R's binom.test gives them.
void TestProbability::binomialTwoSided_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("expected");
    QTest::newRow("3 of 10, fair coin") << 3 << 10 << 0.5 << 0.34375;
    QTest::newRow("all 10 of 10") << 10 << 10 << 0.5 << 0.001953125;
    QTest::newRow("7 of 20 at 0.1") << 7 << 20 << 0.1 << 0.00238608940896612;
    QTest::newRow("0 of 20 at 0.1") << 0 << 20 << 0.1 << 0.254529978024904;
    // The mean of Binomial(20, 0.1) is 2, which is also its most likely outcome. Every outcome is
    // then no more likely than the observed one, so the two-sided sum takes in all the mass, 1.
    QTest::newRow("the mode gives 1") << 2 << 20 << 0.1 << 1.0;
    QTest::newRow("5 of 100 at 0.1, below") << 5 << 100 << 0.1 << 0.130149851751915;
    QTest::newRow("15 of 100 at 0.1, above") << 15 << 100 << 0.1 << 0.0962840479283575;
    // Backtest sizes: 1,399 draws of 15 sets.
    QTest::newRow("two 1等 in 20985") << 2 << 20985 << 1.0 / 169911 << 0.00702674147501749;
    QTest::newRow("one 2等 in 20985") << 1 << 20985 << 5.0 / 169911 << 0.460729653483606;
    QTest::newRow("450 4等 in 20985") << 450 << 20985 << 3250.0 / 169911 << 0.0155341902159164;
    QTest::newRow("360 4等 in 20985") << 360 << 20985 << 3250.0 / 169911 << 0.036453264841951;
    // The mean here is 20985/169911 ≈ 0.12, so 0 is the most likely outcome and, as in the mode
    // case above, the two-sided p-value is 1.
    QTest::newRow("none in 20985 at 1/169911") << 0 << 20985 << 1.0 / 169911 << 1.0;
}

void TestProbability::binomialTwoSided()
{
    QFETCH(int, k);
    QFETCH(int, n);
    QFETCH(double, p);
    QFETCH(double, expected);
    const double got = stats::binomialTwoSided(k, n, p);
    // A looser 1e-8 than the default, for sums of many small terms such as the 20985-trial rows.
    QVERIFY2(near(got, expected, 1e-8), qPrintable(describe(got, expected)));
}

// With one degree of freedom X is (Z + μ)², μ² the noncentrality: its tail is two normal tails.
// Checks the Poisson mixture, which is the same for any number of degrees.
void TestProbability::noncentralChiSquareSurvival_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("mu");
    QTest::newRow("no shift is the central one") << 3.841459 << 0.0;
    QTest::newRow("small shift") << 3.841459 << 0.5;
    QTest::newRow("shift at the 5 % point") << 3.841459 << 1.96;
    QTest::newRow("large shift") << 10.0 << 5.0;
    QTest::newRow("far tail") << 40.0 << 1.0;
}

void TestProbability::noncentralChiSquareSurvival()
{
    QFETCH(double, x);
    QFETCH(double, mu);
    // Reference for one degree: X > x when Z + μ > √x or Z + μ < −√x, giving the normal tails
    // 0.5·erfc((√x − μ)/√2) + 0.5·erfc((√x + μ)/√2). With μ = 0 the two terms are equal and the
    // result is the central tail.
    const double root = std::sqrt(x);
    const double expected = 0.5 * std::erfc((root + mu) / std::numbers::sqrt2) +
                            0.5 * std::erfc((root - mu) / std::numbers::sqrt2);
    // The routine takes the noncentrality itself, μ², not the shift μ.
    const double got = stats::noncentralChiSquareSurvival(x, 1, mu * mu);
    QVERIFY2(near(got, expected, 1e-9), qPrintable(describe(got, expected)));
}

void TestProbability::chiSquareCritical()
{
    // Closed against the well-known 5 % critical points of 30 and 1 degrees of freedom.
    QVERIFY(near(stats::chiSquareCritical(0.05, 30), 43.7729718257, 1e-8));
    QVERIFY(near(stats::chiSquareCritical(0.05, 1), 3.8414588207, 1e-8));
    // Round trip: the tail at the returned point must give back the tail that was asked for. This
    // covers the middle (0.5), a small level (0.05/8) and a far one (1e-6).
    for (double tail : {0.5, 0.05 / 8, 1e-6}) {
        const double x = stats::chiSquareCritical(tail, 30);
        QVERIFY2(near(stats::chiSquareSurvival(x, 30), tail, 1e-8), qPrintable(QString::number(x)));
    }
}

// Nearest rank: the smallest k whose cumulative chance reaches the share.
void TestProbability::binomialQuantile_data()
{
    QTest::addColumn<double>("share");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("p");
    QTest::addColumn<int>("k");
    // Binomial(10, 1/2): P(X <= 1) = 0.0107, P(X <= 2) = 0.0547, P(X <= 7) = 0.9453, P(X <= 8) =
    // 0.9893.
    QTest::newRow("fair coin, low end") << 0.025 << 10 << 0.5 << 2;
    QTest::newRow("fair coin, high end") << 0.975 << 10 << 0.5 << 8;
    // P(X = 0) = (1 − 1/169911)^20985 ≈ exp(−0.12) ≈ 0.88, already past 0.025, so the smallest k
    // that qualifies is 0.
    QTest::newRow("a rare tier: none is already more than 2.5 %")
        << 0.025 << 20985 << 1.0 / 169911 << 0;
    // With n = 0 all the mass sits at 0, so 0 is returned for any share.
    QTest::newRow("no trials") << 0.975 << 0 << 0.5 << 0;
}

void TestProbability::binomialQuantile()
{
    QFETCH(double, share);
    QFETCH(int, n);
    QFETCH(double, p);
    QFETCH(int, k);
    QCOMPARE(stats::binomialQuantile(share, n, p), k);
}

QTEST_GUILESS_MAIN(TestProbability)
#include "tst_probability.moc"
