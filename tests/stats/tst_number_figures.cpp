#include <QTest>

#include <algorithm>

#include "stats/number_figures.h"
#include "stats_fixtures.h"

using stats::Draw;
using stats::Draws;

namespace {

const stats::NumberFigure& figureOf(const stats::NumberFigures& figures, int number)
{
    return figures.numbers.at(static_cast<std::size_t>(number - 1));
}

} // namespace

class TestNumberFigures : public QObject
{
    Q_OBJECT

private slots:
    void countsRecentAndSince();
    void recentWindowIsTheLatestHundred();
    void chanceBand();
    void uniformHistoryHasNoSpread();
    void fairHistoriesAreFlaggedAtTheNominalRate();
    void plantedNumberIsCaught_data();
    void plantedNumberIsCaught();
    void emptyHistory();
};

void TestNumberFigures::countsRecentAndSince()
{
    const Draws draws = {
        Draw{{1, 2, 3, 4, 5}, 6}, Draw{{1, 7, 8, 9, 10}, 2}, Draw{{1, 2, 11, 12, 13}, 14},
        Draw{{0, 32, 15, 16, 16}, 1}, // damaged: values outside 1..31 and a repeat
    };
    const stats::NumberFigures figures = stats::numberFigures(draws);
    QCOMPARE(figures.drawCount, 4);
    QCOMPARE(figureOf(figures, 1).count, 3); // the bonus is not a main number
    QCOMPARE(figureOf(figures, 1).drawsSince, 1);
    QCOMPARE(figureOf(figures, 2).count, 2);
    QCOMPARE(figureOf(figures, 2).drawsSince, 1);
    QCOMPARE(figureOf(figures, 7).drawsSince, 2);
    QCOMPARE(figureOf(figures, 16).count, 1);
    QCOMPARE(figureOf(figures, 16).drawsSince, 0);
    QCOMPARE(figureOf(figures, 6).count, 0);
    QVERIFY(!figureOf(figures, 6).drawsSince.has_value());
    QVERIFY(!figureOf(figures, 31).drawsSince.has_value());
    int total = 0;
    for (const auto& figure : figures.numbers)
        total += figure.count;
    QCOMPARE(total, 17);
}

void TestNumberFigures::recentWindowIsTheLatestHundred()
{
    // 150 draws: 7 in the first 60 only, 8 in the last 40 only, 9 in all of them.
    Draws draws;
    for (int t = 1; t <= 150; ++t)
        draws.push_back(Draw{{t <= 60 ? 7 : 20, t > 110 ? 8 : 21, 9, 22, 23}, 24});
    const stats::NumberFigures figures = stats::numberFigures(draws);
    QCOMPARE(figures.recentDraws, 100);
    QCOMPARE(figureOf(figures, 7).count, 60);
    QCOMPARE(figureOf(figures, 7).recentCount, 10); // draws 51..60
    QCOMPARE(figureOf(figures, 7).drawsSince, 90);
    QCOMPARE(figureOf(figures, 8).recentCount, 40);
    QCOMPARE(figureOf(figures, 9).recentCount, 100);

    const stats::NumberFigures shortWindow =
        stats::numberFigures(Draws(draws.begin(), draws.begin() + 30));
    QCOMPARE(shortWindow.recentDraws, 30);
    QCOMPARE(figureOf(shortWindow, 7).recentCount, 30);

    // 30 draws of 1 to 5, then 100 that hold every number about equally: the whole history is
    // far from even, the latest hundred are not, and each view has its own test.
    Draws skewedThenEven(30, Draw{{1, 2, 3, 4, 5}, 6});
    for (int t = 0; t < 100; ++t) {
        Draw d;
        for (int i = 0; i < 5; ++i)
            d.mains[static_cast<std::size_t>(i)] = (t + 6 * i) % 31 + 1;
        skewedThenEven.push_back(d);
    }
    const stats::NumberFigures split = stats::numberFigures(skewedThenEven);
    QVERIFY(split.uniformity.pValue < 0.001);
    QVERIFY2(split.recentUniformity.pValue > 0.99,
             qPrintable(QString::number(split.recentUniformity.pValue)));
}

void TestNumberFigures::chanceBand()
{
    const stats::ChanceBand band = stats::chanceBand(1400);
    QCOMPARE(band.expected, 1400.0 * 5 / 31);
    // sd = sqrt(1400 · 5/31 · 26/31) = 13.7618...
    QVERIFY(std::abs(band.high - band.expected - 2 * 13.761761) < 1e-5);
    QVERIFY(std::abs(band.expected - band.low - 2 * 13.761761) < 1e-5);
    QVERIFY(band.holds(226));
    QVERIFY(!band.holds(254));
    QVERIFY(!band.holds(198));
    // Exact: 31 times the binomial chance of a count below 199 or above 253.
    QVERIFY2(std::abs(band.outsideByChance - 1.41) < 0.01,
             qPrintable(QString::number(band.outsideByChance)));
}

// 31 draws that between them hold every number exactly five times: no spread at all.
void TestNumberFigures::uniformHistoryHasNoSpread()
{
    Draws draws;
    for (int t = 0; t < 31; ++t) {
        Draw d;
        for (int i = 0; i < 5; ++i)
            d.mains[static_cast<std::size_t>(i)] = (t + 6 * i) % 31 + 1;
        draws.push_back(d);
    }
    const stats::NumberFigures figures = stats::numberFigures(draws);
    for (const auto& figure : figures.numbers)
        QCOMPARE(figure.count, 5);
    QCOMPARE(figures.uniformity.chiSquare, 0.0);
    QCOMPARE(figures.uniformity.pValue, 1.0);
}

// If X² were left unscaled, or scaled the wrong way, the rate below would drift far from 5 %:
// unscaled X² against 30 df flags well under 1 % of fair histories.
void TestNumberFigures::fairHistoriesAreFlaggedAtTheNominalRate()
{
    FairHistories source(20240601);
    constexpr int Histories = 1000;
    int flagged = 0;
    int flaggedRecent = 0;
    double meanChiSquare = 0.0;
    double meanOutside = 0.0;
    for (int h = 0; h < Histories; ++h) {
        const stats::NumberFigures figures = stats::numberFigures(source.history(300));
        flagged += figures.uniformity.pValue < 0.05 ? 1 : 0;
        flaggedRecent += figures.recentUniformity.pValue < 0.05 ? 1 : 0;
        meanChiSquare += figures.uniformity.chiSquare / Histories;
        for (const stats::NumberFigure& figure : figures.numbers)
            meanOutside += figures.band.holds(figure.count) ? 0.0 : 1.0 / Histories;
    }
    QVERIFY2(flagged >= 30 && flagged <= 70, qPrintable(QString::number(flagged)));
    QVERIFY2(flaggedRecent >= 30 && flaggedRecent <= 70,
             qPrintable(QString::number(flaggedRecent)));
    QVERIFY2(std::abs(meanChiSquare - 26.0) < 1.0, qPrintable(QString::number(meanChiSquare)));
    // The counts are not independent, but each one's band is its own: the mean is exact.
    const double outside = stats::chanceBand(300).outsideByChance;
    QVERIFY2(std::abs(meanOutside - outside) < 0.15,
             qPrintable(QStringLiteral("%1 against %2").arg(meanOutside).arg(outside)));
}

void TestNumberFigures::plantedNumberIsCaught_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<double>("planted"); // the share of draws forced to hold or avoid it
    QTest::addColumn<bool>("favoured");
    QTest::newRow("7 forced into 12 % of draws") << 7 << 0.12 << true;
    QTest::newRow("19 kept out of 70 % of draws") << 19 << 0.70 << false;
}

void TestNumberFigures::plantedNumberIsCaught()
{
    QFETCH(int, number);
    QFETCH(double, planted);
    QFETCH(bool, favoured);

    FairHistories source(7);
    Draws draws;
    for (int t = 0; t < 300; ++t) {
        if (source.chance(planted))
            draws.push_back(favoured ? source.drawWith(number) : source.drawWithout(number));
        else
            draws.push_back(source.draw());
    }
    const stats::NumberFigures figures = stats::numberFigures(draws);
    QVERIFY2(figures.uniformity.pValue < 0.05,
             qPrintable(QString::number(figures.uniformity.pValue)));
    const int count = figureOf(figures, number).count;
    QVERIFY2(!figures.band.holds(count), qPrintable(QString::number(count)));
    QCOMPARE(count > figures.band.expected, favoured);
}

void TestNumberFigures::emptyHistory()
{
    const stats::NumberFigures figures = stats::numberFigures({});
    QCOMPARE(figures.drawCount, 0);
    QCOMPARE(figures.uniformity.pValue, 1.0);
    QCOMPARE(figures.band.expected, 0.0);
}

QTEST_GUILESS_MAIN(TestNumberFigures)
#include "tst_number_figures.moc"
