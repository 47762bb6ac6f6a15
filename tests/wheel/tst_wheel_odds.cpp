#include <QTest>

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

private:
    void addMainDraw()
    {
        draw_.bonus = 0;
        tiers_.clear();
        for (const auto& set : sets_)
            tiers_.push_back(stats::prizeTier(set, draw_));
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

QTEST_GUILESS_MAIN(TestWheelOdds)
#include "tst_wheel_odds.moc"
