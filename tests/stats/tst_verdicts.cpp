/*
 * Checks the verdict helpers of stats/verdicts.h, one data-driven pair per helper. The cases cover
 * the strict 0.05 cut on p-values, the direction of an observed count against its expectation when
 * a result counts as beyond chance, Holm's step-down adjustment of a list of p-values, and where a
 * count falls against a chance band. Boundary rows pin each cut: a p-value exactly at 0.05 is not
 * beyond chance, and a count on a band edge is inside.
 */
#include <QTest>

#include <cmath>

#include "stats/verdicts.h"

using stats::BandSide;
using stats::Verdict;

// Registered as metatypes so that the two enums can be QTest data columns.
Q_DECLARE_METATYPE(BandSide)
Q_DECLARE_METATYPE(Verdict)

class TestVerdicts : public QObject
{
    Q_OBJECT

private slots:
    void beyondChance_data();
    void beyondChance();
    void verdict_data();
    void verdict();
    void holmAdjusted_data();
    void holmAdjusted();
    void sideOf_data();
    void sideOf();
};

void TestVerdicts::beyondChance_data()
{
    QTest::addColumn<bool>("pair");
    QTest::addColumn<double>("pValue");
    QTest::addColumn<bool>("beyond");
    // Each case runs once for each of the two figure types, which shows that both use the same
    // level. The row names carry the figure's name so that a failure names the type.
    for (const bool pair : {false, true}) {
        const char* figure = pair ? "largest pair" : "spread of counts";
        QTest::addRow("%s, far under the level", figure) << pair << 0.0005 << true;
        QTest::addRow("%s, just under the level", figure) << pair << 0.0499 << true;
        // The cut is strict: p < 0.05 is beyond chance, and p = 0.05 is not.
        QTest::addRow("%s, at the level", figure) << pair << 0.05 << false;
        QTest::addRow("%s, nothing found", figure) << pair << 1.0 << false;
    }
}

void TestVerdicts::beyondChance()
{
    QFETCH(bool, pair);
    QFETCH(double, pValue);
    QFETCH(bool, beyond);
    stats::Uniformity uniformity;
    uniformity.pValue = pValue;
    stats::LargestPairChance chance;
    chance.pValue = pValue;
    // Both structs are filled with the same p-value and only the one chosen by the pair column is
    // judged.
    QCOMPARE(pair ? stats::beyondChance(chance) : stats::beyondChance(uniformity), beyond);
}

void TestVerdicts::verdict_data()
{
    QTest::addColumn<int>("observed");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("pValue");
    QTest::addColumn<Verdict>("verdict");
    // A verdict needs both a direction (observed above or below expected) and p < 0.05. 450
    // against 401.4 at 0.015 is Better, while 420 at 0.35 has the direction but not the level, so
    // it is AsChance.
    QTest::newRow("more, clear") << 450 << 401.4 << 0.015 << Verdict::Better;
    QTest::newRow("more, not clear") << 420 << 401.4 << 0.35 << Verdict::AsChance;
    QTest::newRow("fewer, clear") << 360 << 401.4 << 0.036 << Verdict::Worse;
    QTest::newRow("more, exactly at the level") << 440 << 401.4 << 0.05 << Verdict::AsChance;
    QTest::newRow("fewer, exactly at the level") << 363 << 401.4 << 0.05 << Verdict::AsChance;
    // Zero observed against 8 expected is below, and with p = 0.0003 it is Worse. A count of 0
    // gets no special case.
    QTest::newRow("none won, clear") << 0 << 8.0 << 0.0003 << Verdict::Worse;
}

void TestVerdicts::verdict()
{
    QFETCH(int, observed);
    QFETCH(double, expected);
    QFETCH(double, pValue);
    QFETCH(Verdict, verdict);
    stats::FairSpread spread;
    spread.observed = observed;
    spread.expected = expected;
    QCOMPARE(stats::verdict(spread, pValue), verdict);
}

void TestVerdicts::holmAdjusted_data()
{
    QTest::addColumn<QList<double>>("raw");
    QTest::addColumn<QList<double>>("adjusted");
    // Trace: sorted ascending, each value is multiplied by the number of tests left, so 0.01·3 =
    // 0.03, 0.02·2 = 0.04 and 0.03·1 = 0.03. The last value is then raised to 0.04 so that the
    // adjusted values never fall.
    QTest::newRow("sorted: scaled by how many remain, never falling")
        << QList<double>{0.01, 0.02, 0.03} << QList<double>{0.03, 0.04, 0.04};
    // Sorted order is 0.001·3 = 0.003, then 0.04·2 = 0.08, then 0.5·1 = 0.5. The results go back
    // to their input places.
    QTest::newRow("unsorted, results in the order given")
        << QList<double>{0.04, 0.001, 0.5} << QList<double>{0.08, 0.003, 0.5};
    // 0.02 * 2 would fall below the 0.045 of the smaller p-value before it.
    QTest::newRow("never below a smaller raw one's")
        << QList<double>{0.015, 0.02} << QList<double>{0.03, 0.03};
    // 0.6·2 = 1.2 is capped to 1, and 0.7 is then raised to that 1.
    QTest::newRow("capped at one") << QList<double>{0.6, 0.7} << QList<double>{1.0, 1.0};
    // The first 0.01 is doubled to 0.02, and the second, at the last step, is 0.01 raised to 0.02.
    QTest::newRow("ties keep their order")
        << QList<double>{0.01, 0.01} << QList<double>{0.02, 0.02};
    // An empty input gives an empty result rather than failing.
    QTest::newRow("none") << QList<double>{} << QList<double>{};
}

void TestVerdicts::holmAdjusted()
{
    QFETCH(QList<double>, raw);
    QFETCH(QList<double>, adjusted);
    const std::vector<double> result = stats::holmAdjusted({raw.begin(), raw.end()});
    QCOMPARE(result.size(), static_cast<std::size_t>(adjusted.size()));
    for (std::size_t i = 0; i < result.size(); ++i)
        QVERIFY2(std::abs(result[i] - adjusted[static_cast<qsizetype>(i)]) < 1e-12,
                 qPrintable(QString::number(result[i])));
}

void TestVerdicts::sideOf_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("count");
    QTest::addColumn<BandSide>("side");
    // The band is closed at both ends: Below only under low and Above only over high. Edges
    // between whole counts (7.6, 12.4) leave 7 and 13 just outside.
    QTest::newRow("under the low edge") << 8.0 << 12.0 << 7 << BandSide::Below;
    QTest::newRow("on the low edge") << 8.0 << 12.0 << 8 << BandSide::Inside;
    QTest::newRow("on the high edge") << 8.0 << 12.0 << 12 << BandSide::Inside;
    QTest::newRow("over the high edge") << 8.0 << 12.0 << 13 << BandSide::Above;
    QTest::newRow("edges between counts, under") << 7.6 << 12.4 << 7 << BandSide::Below;
    QTest::newRow("edges between counts, over") << 7.6 << 12.4 << 13 << BandSide::Above;
    // A short history's band reaches below zero: a number never drawn is no surprise.
    QTest::newRow("never drawn, band below zero") << -0.8 << 1.8 << 0 << BandSide::Inside;
    // No draws at all: every count is 0 and none is flagged.
    QTest::newRow("no draws") << 0.0 << 0.0 << 0 << BandSide::Inside;
}

void TestVerdicts::sideOf()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, count);
    QFETCH(BandSide, side);
    // The band's first field is given the midpoint of the edges, which these cases do not depend
    // on.
    const stats::ChanceBand band{(low + high) / 2, low, high};
    QCOMPARE(stats::sideOf(count, band), side);
}

QTEST_GUILESS_MAIN(TestVerdicts)
#include "tst_verdicts.moc"
