#include <QTest>

#include <cmath>

#include "stats/number_figures.h"
#include "stats/test_family.h"
#include "stats_fixtures.h"

using stats::TestFamily;

namespace {

// A step on a family: expect a test, record its p-value, or drop it.
struct Step
{
    enum Kind { Expect, Record, Drop } kind;
    QString key;
    double p = 1.0;
};

} // namespace

Q_DECLARE_METATYPE(Step)

class TestTestFamily : public QObject
{
    Q_OBJECT

private slots:
    void adjustsOverTheWholeFamily_data();
    void adjustsOverTheWholeFamily();
    void fairHistoriesGetAClaimAtTheNominalRate();
    void theCountTestFindsWhatItSaysItFinds_data();
    void theCountTestFindsWhatItSaysItFinds();
};

void TestTestFamily::adjustsOverTheWholeFamily_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("adjusted"); // < 0: not recorded, so no verdict
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("beyond");
    QTest::addColumn<bool>("any"); // a claim anywhere in the family

    using S = Step;
    // 0.01 alone would be clear; among eight tests it is 0.08.
    const QList<Step> eight = {{S::Record, "counts", 0.01},
                               {S::Expect, "a"},
                               {S::Expect, "b"},
                               {S::Expect, "c"},
                               {S::Expect, "d"},
                               {S::Expect, "e"},
                               {S::Expect, "f"},
                               {S::Expect, "g"}};
    QTest::newRow("a test still to come counts as finding nothing")
        << eight << "counts" << 0.08 << 8 << false << false;
    QTest::newRow("no verdict before its p-value arrives")
        << eight << "a" << -1.0 << 8 << false << false;
    QList<Step> dropped = eight;
    for (const char* key : {"a", "b", "c", "d", "e", "f"})
        dropped.append({S::Drop, key});
    QTest::newRow("tests not made leave the family")
        << dropped << "counts" << 0.02 << 2 << true << true;
    QList<Step> arrived = eight;
    arrived.append({S::Record, "a", 0.001});
    // Holm: 0.001 · 8, then 0.01 · 7.
    QTest::newRow("a smaller p-value arriving moves the others down the steps")
        << arrived << "counts" << 0.07 << 8 << false << true;
    QTest::newRow("the arrived one is read at the first step")
        << arrived << "a" << 0.008 << 8 << true << true;
    QTest::newRow("recording twice replaces the value")
        << QList<Step>{{S::Record, "x", 0.5}, {S::Record, "x", 0.01}} << "x" << 0.01 << 1 << true
        << true;
    QTest::newRow("expecting a recorded test keeps its value")
        << QList<Step>{{S::Record, "x", 0.01}, {S::Expect, "x"}} << "x" << 0.01 << 1 << true
        << true;
    QTest::newRow("at the level is no claim")
        << QList<Step>{{S::Record, "x", 0.025}, {S::Record, "y", 0.5}} << "x" << 0.05 << 2 << false
        << false;
}

void TestTestFamily::adjustsOverTheWholeFamily()
{
    QFETCH(QList<Step>, steps);
    QFETCH(QString, key);
    QFETCH(double, adjusted);
    QFETCH(int, size);
    QFETCH(bool, beyond);
    QFETCH(bool, any);
    TestFamily tests;
    for (const Step& step : steps) {
        const std::string name = step.key.toStdString();
        if (step.kind == Step::Expect)
            tests.expect(name);
        else if (step.kind == Step::Record)
            tests.record(name, step.p);
        else
            tests.drop(name);
    }
    QCOMPARE(tests.size(), size);
    const std::optional<double> p = tests.adjusted(key.toStdString());
    if (adjusted < 0)
        QVERIFY(!p);
    else
        QVERIFY2(p && std::abs(*p - adjusted) < 1e-12, qPrintable(QString::number(p.value_or(-1))));
    QCOMPARE(tests.beyondChance(key.toStdString()), beyond);
    QCOMPARE(tests.anyBeyondChance(), any);
}

// The window's whole family on fair histories: any "not chance" sentence, on any tab, in at most
// 5 % of them. Long enough that every belief is tested. The simulations are shorter than the
// window's, which changes their precision, not their error rate; the pairs' one serves every
// history, as the window's one seed does.
void TestTestFamily::fairHistoriesGetAClaimAtTheNominalRate()
{
    constexpr int Histories = 200;
    constexpr int Draws = 300;
    stats::AnalysisOptions options;
    options.pairs.histories = 399;
    options.backtest.replays.replays = 199;
    const auto largestPairs = stats::simulateLargestPairs(Draws, options.pairs);
    QVERIFY(largestPairs);
    options.simulatedLargestPairs = &*largestPairs;
    int claimed = 0;
    int size = 0;
    for (int h = 0; h < Histories; ++h) {
        options.backtest.replays.seed = 5000 + static_cast<std::uint64_t>(h);
        FairHistories fair(static_cast<unsigned>(h + 1));
        const TestFamily tests = stats::analysisFamily(fair.history(Draws), options);
        QCOMPARE(tests.pending(), 0);
        size = tests.size();
        claimed += tests.anyBeyondChance() ? 1 : 0;
    }
    QCOMPARE(size, 8); // the counts, the largest pair, the backtest and five beliefs
    qInfo("%d of %d fair histories got a claim", claimed, Histories);
    const double rate = static_cast<double>(claimed) / Histories;
    const double allowed = 0.05 + 3.0 * std::sqrt(0.05 * 0.95 / Histories);
    QVERIFY2(rate <= allowed, qPrintable(QStringLiteral("%1 of %2").arg(claimed).arg(Histories)));
}

void TestTestFamily::theCountTestFindsWhatItSaysItFinds_data()
{
    QTest::addColumn<int>("draws");
    QTest::addColumn<double>("level");
    QTest::newRow("the whole history, at Holm's first step of eight") << 1400 << 0.05 / 8;
    QTest::newRow("the latest 100 draws, alone") << 100 << 0.05;
}

// The counts' sentences say what a test that found nothing could have found: one number at the
// share they name is found at least 80 % of the time at the level named.
void TestTestFamily::theCountTestFindsWhatItSaysItFinds()
{
    QFETCH(int, draws);
    QFETCH(double, level);
    constexpr int Histories = 150;
    const double share = stats::detectableShare(draws, level);
    QVERIFY2(share > 5.0 / 31 + 0.02 && share < 0.5, qPrintable(QString::number(share)));
    int found = 0;
    for (int h = 0; h < Histories; ++h) {
        FairHistories source(static_cast<unsigned>(h + 77));
        stats::Draws history;
        for (int t = 0; t < draws; ++t)
            history.push_back(source.chance(share) ? source.drawWith(7) : source.drawWithout(7));
        found += stats::numberFigures(history).uniformity.pValue < level ? 1 : 0;
    }
    const double rate = static_cast<double>(found) / Histories;
    QVERIFY2(rate >= 0.8 - 3.0 * std::sqrt(0.8 * 0.2 / Histories),
             qPrintable(QStringLiteral("%1 of %2 at %3").arg(found).arg(Histories).arg(share)));
}

QTEST_GUILESS_MAIN(TestTestFamily)
#include "tst_test_family.moc"
