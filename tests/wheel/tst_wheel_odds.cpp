#include <QTest>

#include <algorithm>
#include <cmath>

#include "wheel/construction.h"
#include "wheel/odds.h"

using Sets = std::vector<stats::NumberSet>;
using stats::Tier;

Q_DECLARE_METATYPE(Sets)

namespace {

// Every main draw with every bonus, judged by the program's prize rule. The bonus only ever
// tells 2等 from 3等, so a main draw in which no set wins 3等 without a bonus counts once for
// all 26 of its bonus numbers; the others are tried bonus by bonus.
class BruteForce
{
public:
    explicit BruteForce(const Sets& sets) : sets_(sets)
    {
        auto& d = draw_.mains;
        for (d[0] = 1; d[0] <= 27; ++d[0])
            for (d[1] = d[0] + 1; d[1] <= 28; ++d[1])
                for (d[2] = d[1] + 1; d[2] <= 29; ++d[2])
                    for (d[3] = d[2] + 1; d[3] <= 30; ++d[3])
                        for (d[4] = d[3] + 1; d[4] <= 31; ++d[4])
                            addMainDraw();
    }

    std::array<std::int64_t, stats::TierCount> outcomes{}; // draws with a winner of the tier
    std::array<std::int64_t, stats::TierCount> wins{};     // set wins summed over draws
    std::int64_t anyWinDraws = 0; // main draws in which some set wins something

private:
    void addMainDraw()
    {
        draw_.bonus = 0;
        tiers_.clear();
        for (const auto& set : sets_)
            tiers_.push_back(stats::prizeTier(set, draw_));
        // Without a bonus, four matched numbers win 3等: whether some set wins does not depend
        // on the bonus.
        if (std::any_of(tiers_.begin(), tiers_.end(), [](Tier tier) { return tier != Tier::None; }))
            ++anyWinDraws;
        if (std::find(tiers_.begin(), tiers_.end(), Tier::Third) == tiers_.end()) {
            add(26);
            return;
        }
        const auto& mains = draw_.mains;
        for (draw_.bonus = 1; draw_.bonus <= 31; ++draw_.bonus) {
            if (std::find(mains.begin(), mains.end(), draw_.bonus) != mains.end())
                continue;
            tiers_.clear();
            for (const auto& set : sets_)
                tiers_.push_back(stats::prizeTier(set, draw_));
            add(1);
        }
    }

    // Adds the tiers won in one draw, weighted by how many bonus numbers give them.
    void add(std::int64_t weight)
    {
        std::array<bool, stats::TierCount> won{};
        for (const Tier tier : tiers_) {
            if (tier == Tier::None)
                continue;
            const auto index = static_cast<std::size_t>(tier) - 1;
            won[index] = true;
            wins[index] += weight;
        }
        for (std::size_t i = 0; i < won.size(); ++i)
            outcomes[i] += won[i] ? weight : 0;
    }

    const Sets& sets_;
    stats::Draw draw_;
    std::vector<Tier> tiers_;
};

} // namespace

class TestWheelOdds : public QObject
{
    Q_OBJECT

private slots:
    void againstBruteForce_data();
    void againstBruteForce();
    void oneSet();
    void guaranteeOddsAgainstBruteForce_data();
    void guaranteeOddsAgainstBruteForce();
};

void TestWheelOdds::againstBruteForce_data()
{
    QTest::addColumn<Sets>("sets");
    // Draws 1 2 3 4 x: two four-match sets with different fifth numbers, so 3等 whatever the
    // bonus, and 2等 for two of the bonus numbers.
    QTest::newRow("sets sharing four") << Sets{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}};
    QTest::newRow("a small wheel")
        << Sets{{1, 2, 3, 4, 5}, {1, 2, 6, 7, 8}, {3, 4, 6, 7, 9}, {5, 8, 9, 30, 31}};
    // Bought twice: twice the winning sets, but not twice the chance.
    QTest::newRow("the same set twice") << Sets{{10, 11, 12, 13, 14}, {10, 11, 12, 13, 14}};
}

void TestWheelOdds::againstBruteForce()
{
    QFETCH(Sets, sets);
    const auto odds = wheel::odds(sets);
    const BruteForce expected(sets);
    double expectedReturn = 0.0;
    for (std::size_t i = 0; i < odds.tiers.size(); ++i) {
        const auto& tier = odds.tiers[i];
        QCOMPARE(tier.winningOutcomes, expected.outcomes[i]);
        QCOMPARE(tier.chance, static_cast<double>(expected.outcomes[i]) / wheel::DrawOutcomes);
        QCOMPARE(tier.expectedSets, static_cast<double>(expected.wins[i]) / wheel::DrawOutcomes);
        QCOMPARE(tier.expectedReturn,
                 tier.expectedSets * static_cast<double>(wheel::TheoreticalPrizes[i]));
        expectedReturn += tier.expectedReturn;
    }
    QCOMPARE(odds.expectedReturn, expectedReturn);
    QCOMPARE(odds.cost, 200 * static_cast<std::int64_t>(sets.size()));
    QCOMPARE(odds.winningDraws, expected.anyWinDraws);
}

// One set wins each tier in as many draws as the prize rule's own counts say, and returns
// 15,250,000円 over 169,911 draws on average.
void TestWheelOdds::oneSet()
{
    const auto odds = wheel::odds({{1, 9, 17, 25, 31}});
    QCOMPARE(wheel::DrawOutcomes, std::int64_t{169911} * 26);
    for (int i = 0; i < stats::TierCount; ++i) {
        const auto& tier = odds.tiers[static_cast<std::size_t>(i)];
        QCOMPARE(tier.chance, stats::tierChance(stats::tierAt(i)));
        QCOMPARE(tier.expectedSets, stats::tierChance(stats::tierAt(i)));
    }
    QCOMPARE(odds.expectedReturn, 15'250'000.0 / 169'911);
    QCOMPARE(odds.cost, std::int64_t{200});
}

void TestWheelOdds::guaranteeOddsAgainstBruteForce_data()
{
    QTest::addColumn<wheel::Pool>("pool");
    QTest::addColumn<int>("matches");
    QTest::addColumn<int>("inPool");
    // How often the guarantee applies, in hundredths of a per cent; how often the wheel wins
    // something and how often as many random sets would, in tenths.
    QTest::addColumn<int>("appliesBasisPoints");
    QTest::addColumn<int>("anyWinPermille");
    QTest::addColumn<int>("randomPermille");
    // The Steiner system of 66 sets: certainty when all four are in the pool, rarely a win.
    QTest::newRow("11 numbers 4/4")
        << wheel::Pool{2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31} << 4 << 4 << 416 << 226 << 735;
    QTest::newRow("10 numbers 3/4")
        << wheel::Pool{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 3 << 4 << 274 << -1 << -1;
}

void TestWheelOdds::guaranteeOddsAgainstBruteForce()
{
    QFETCH(wheel::Pool, pool);
    QFETCH(int, matches);
    QFETCH(int, inPool);
    QFETCH(int, appliesBasisPoints);
    QFETCH(int, anyWinPermille);
    QFETCH(int, randomPermille);
    const auto designs = wheel::Catalogue::read(wheel::shippedDesignText());
    const wheel::Guarantee guarantee{matches, inPool};
    const auto built = wheel::build(pool, guarantee, {&designs, wheel::DefaultSeed, 1});
    QCOMPARE(built.outcome, wheel::Outcome::Built);
    const auto count = static_cast<int>(built.sets.size());

    // Every main draw against every set, the plain way: a set wins something when it shares
    // three numbers with the draw.
    std::int64_t anyWin = 0;
    std::int64_t applies = 0;
    std::int64_t oneSetWins = 0;
    std::vector<std::array<bool, 32>> marked;
    for (const auto& set : built.sets) {
        std::array<bool, 32> numbers{};
        for (int n : set)
            numbers[static_cast<std::size_t>(n)] = true;
        marked.push_back(numbers);
    }
    std::array<int, 5> d{};
    for (d[0] = 1; d[0] <= 27; ++d[0])
        for (d[1] = d[0] + 1; d[1] <= 28; ++d[1])
            for (d[2] = d[1] + 1; d[2] <= 29; ++d[2])
                for (d[3] = d[2] + 1; d[3] <= 30; ++d[3])
                    for (d[4] = d[3] + 1; d[4] <= 31; ++d[4]) {
                        const auto inThePool = std::count_if(d.begin(), d.end(), [&](int n) {
                            return std::find(pool.begin(), pool.end(), n) != pool.end();
                        });
                        applies += inThePool >= inPool ? 1 : 0;
                        const auto shared = [&](const std::array<bool, 32>& numbers) {
                            return std::count_if(d.begin(), d.end(), [&](int n) {
                                return numbers[static_cast<std::size_t>(n)];
                            });
                        };
                        oneSetWins += shared(marked.front()) >= 3 ? 1 : 0;
                        anyWin += std::any_of(marked.begin(), marked.end(),
                                              [&](const auto& m) { return shared(m) >= 3; })
                                      ? 1
                                      : 0;
                    }
    const auto odds = wheel::odds(built.sets);
    QCOMPARE(odds.winningDraws, anyWin);
    QCOMPARE(odds.anyWin, static_cast<double>(anyWin) / 169'911);
    const auto chance = wheel::guaranteeApplies(static_cast<int>(pool.size()), guarantee);
    QCOMPARE(chance.draws, applies);
    QCOMPARE(chance.chance, static_cast<double>(applies) / 169'911);
    const double random = wheel::randomSetsAnyWin(count);
    QVERIFY(qFuzzyCompare(random, 1.0 - std::pow(1.0 - oneSetWins / 169'911.0, count)));

    QCOMPARE(std::lround(chance.chance * 10'000), appliesBasisPoints);
    if (anyWinPermille >= 0) {
        QCOMPARE(count, 66);
        QCOMPARE(std::lround(odds.anyWin * 1000), anyWinPermille);
        QCOMPARE(std::lround(random * 1000), randomPermille);
    }
}

QTEST_GUILESS_MAIN(TestWheelOdds)
#include "tst_wheel_odds.moc"
