#include <QTest>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "history/draw_history.h"
#include "stats/engine_adapter.h"
#include "stats/popularity.h"
#include "stats/popularity_holdout.h"
#include "stats_fixtures.h"

using stats::NumberSet;
using stats::PaidDraw;
using stats::PaidDraws;

Q_DECLARE_METATYPE(PaidDraw)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

constexpr int SetCount = 169911;
constexpr double Tickets = 2'600'000.0; // about what a draw sells now

void forEverySet(const std::function<void(const NumberSet&)>& visit)
{
    NumberSet s{};
    for (s[0] = 1; s[0] <= 27; ++s[0])
        for (s[1] = s[0] + 1; s[1] <= 28; ++s[1])
            for (s[2] = s[1] + 1; s[2] <= 29; ++s[2])
                for (s[3] = s[2] + 1; s[3] <= 30; ++s[3])
                    for (s[4] = s[3] + 1; s[4] <= 31; ++s[4])
                        visit(s);
}

// Players whose share of tickets on a set is proportional to the product of its numbers' factors,
// times `neighbourFactor` for each pair of consecutive numbers in it.
struct Players
{
    std::array<double, 31> numberFactor{};
    double neighbourFactor = 1.0;
    double average = 1.0; // of weight() over all sets

    Players() { numberFactor.fill(1.0); }

    double weight(NumberSet s) const
    {
        std::sort(s.begin(), s.end());
        double w = 1.0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            w *= numberFactor[static_cast<std::size_t>(s[i] - 1)];
            if (i + 1 < s.size() && s[i + 1] == s[i] + 1)
                w *= neighbourFactor;
        }
        return w;
    }

    double averageWeight() const
    {
        double total = 0.0;
        forEverySet([&](const NumberSet& s) { total += weight(s); });
        return total / SetCount;
    }
};

// 1..12 and 20 chosen less or more, as players' birthdays and superstitions might have them.
Players plantedPlayers(double neighbourFactor)
{
    Players players;
    for (int n = 1; n <= 31; ++n)
        players.numberFactor[static_cast<std::size_t>(n - 1)] =
            n <= 12 ? 1.15 : (n == 20 ? 0.75 : (n % 7 == 0 ? 0.9 : 1.0));
    players.neighbourFactor = neighbourFactor;
    players.average = players.averageWeight();
    return players;
}

// Fair draws with their sales known; each tier's winners are Poisson around what the players'
// choices give, the lower tiers as if chosen uniformly, and every prize is its pool's share.
PaidDraws simulatedPayouts(const Players& players, int draws, unsigned seed)
{
    FairHistories fair(seed);
    std::mt19937 engine(seed * 7919u + 1u);
    const std::array<double, 4> shares{0.664, 0.048, 0.082, 0.206};
    PaidDraws paid;
    for (int d = 0; d < draws; ++d) {
        PaidDraw p;
        p.draw = fair.draw();
        p.sales = static_cast<std::int64_t>(Tickets * 200);
        for (std::size_t t = 0; t < 4; ++t) {
            const double uniform = Tickets * stats::tierChance(stats::tierAt(static_cast<int>(t)));
            const double mean =
                t == 0 ? uniform * players.weight(p.draw.mains) / players.average : uniform;
            const auto winners = std::poisson_distribution<std::int64_t>(mean)(engine);
            p.winners[t] = winners;
            if (winners > 0)
                p.prizes[t] = static_cast<std::int64_t>(shares[t] * Tickets * 90 /
                                                        static_cast<double>(winners));
        }
        paid.push_back(p);
    }
    return paid;
}

// How many numbers' intervals miss their planted factor.
int numbersMissed(const stats::PopularityModel& model, const Players& players)
{
    // The model measures each number against the average number: the planted factors on the same
    // footing.
    double meanLog = 0.0;
    for (double f : players.numberFactor)
        meanLog += std::log(f) / 31.0;
    int missed = 0;
    for (std::size_t n = 0; n < 31; ++n) {
        const double planted = std::exp(std::log(players.numberFactor[n]) - meanLog);
        missed += model.numbers[n].low <= planted && planted <= model.numbers[n].high ? 0 : 1;
    }
    return missed;
}

// The shipped history and prize file, read as the program would; empty when the prize file is
// not there.
PaidDraws shippedPayouts()
{
    const std::string data = std::string(qgetenv("YOMIKAZU_SOURCE_DIR").constData()) + "/data/";
    std::ifstream prizes(data + "prizes.csv");
    std::ifstream historyFile(data + "MVMLDB.MVD", std::ios::binary);
    if (!prizes || !historyFile)
        return {};
    std::stringstream text;
    text << historyFile.rdbuf();
    history::DrawHistory history;
    if (history::parseDrawHistory(text.str(), "MVMLDB.MVD", history))
        return {};
    const stats::Draws draws = stats::engine::drawsFrom(history);
    PaidDraws paid(draws.size());
    for (std::size_t i = 0; i < draws.size(); ++i)
        paid[i].draw = draws[i];
    std::string line;
    std::getline(prizes, line); // the header
    while (std::getline(prizes, line)) {
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, ',');)
            fields.push_back(field);
        fields.resize(10);
        const auto draw = std::stoul(fields[0]);
        if (draw < 1 || draw > paid.size())
            continue;
        PaidDraw& p = paid[draw - 1];
        for (std::size_t t = 0; t < 4; ++t) {
            if (!fields[1 + 2 * t].empty())
                p.winners[t] = std::stoll(fields[1 + 2 * t]);
            if (!fields[2 + 2 * t].empty())
                p.prizes[t] = std::stoll(fields[2 + 2 * t]);
        }
        if (!fields[9].empty())
            p.sales = std::stoll(fields[9]);
    }
    return paid;
}

} // namespace

class TestPopularity : public QObject
{
    Q_OBJECT

private slots:
    void ticketsSold_data();
    void ticketsSold();
    void fitRecoversPlantedPopularity_data();
    void fitRecoversPlantedPopularity();
    void holdoutFindsPlantedPopularity();
    void holdoutKeepsItsErrorRateWhenPlayersChooseUniformly();
    void leastPopularSets_data();
    void leastPopularSets();
    void shippedPayouts();
};

void TestPopularity::ticketsSold_data()
{
    QTest::addColumn<PaidDraw>("paid");
    QTest::addColumn<double>("tickets");
    QTest::addColumn<bool>("estimated");

    PaidDraw pools;
    pools.winners = {10, 50, 1000, 30000};
    pools.prizes = {1'000'000, 100'000, 10'000, 1'000};
    // 10,000,000 + 5,000,000 + 10,000,000 + 30,000,000 yen is 45 % of 122,222,222 yen.
    QTest::newRow("from the pools") << pools << 55'000'000.0 / 90.0 << true;

    PaidDraw noFirst = pools;
    noFirst.winners[0] = 0;
    noFirst.prizes[0].reset();
    QTest::newRow("a tier without winners passed its pool on")
        << noFirst << 45'000'000.0 / 90.0 << true;

    PaidDraw sold = pools;
    sold.sales = 520'000'000;
    QTest::newRow("sales known") << sold << 2'600'000.0 << false;

    PaidDraw unknown = pools;
    unknown.winners[2].reset();
    QTest::newRow("a tier unknown") << unknown << 0.0 << false;

    PaidDraw noPrize = pools;
    noPrize.prizes[3].reset();
    QTest::newRow("winners without their prize") << noPrize << 0.0 << false;
}

void TestPopularity::ticketsSold()
{
    QFETCH(PaidDraw, paid);
    QFETCH(double, tickets);
    QFETCH(bool, estimated);
    const stats::Tickets sold = stats::ticketsSold(paid);
    QVERIFY2(std::abs(sold.count - tickets) < 1e-6, qPrintable(QString::number(sold.count)));
    QCOMPARE(sold.estimated, estimated);
}

void TestPopularity::fitRecoversPlantedPopularity_data()
{
    QTest::addColumn<double>("neighbourFactor");
    QTest::newRow("numbers only") << 1.0;
    QTest::newRow("numbers and a liking for neighbours") << 1.3;
    QTest::newRow("numbers and a dislike of neighbours") << 0.8;
}

void TestPopularity::fitRecoversPlantedPopularity()
{
    QFETCH(double, neighbourFactor);
    const Players players = plantedPlayers(neighbourFactor);
    const PaidDraws paid = simulatedPayouts(players, 1400, 2026);
    const stats::PopularityModel model = stats::fitPopularity(paid);
    QVERIFY(model.fitted);
    QCOMPARE(model.drawsUsed, 1400);

    // 95 % intervals: about 1.5 of 31 miss by chance; a biased fit misses most.
    QVERIFY2(numbersMissed(model, players) <= 5,
             qPrintable(QString::number(numbersMissed(model, players))));
    const stats::Ratio neighbours =
        model.patterns[static_cast<std::size_t>(stats::Pattern::Neighbours)];
    QVERIFY2(neighbours.low <= neighbourFactor && neighbourFactor <= neighbours.high,
             qPrintable(QStringLiteral("%1 [%2, %3]")
                            .arg(neighbours.value)
                            .arg(neighbours.low)
                            .arg(neighbours.high)));
    // Planted on nothing else: a pattern the players do not care about stays near 1.
    const stats::Ratio previous =
        model.patterns[static_cast<std::size_t>(stats::Pattern::PreviousDraw)];
    QVERIFY(previous.low < 1.0 && previous.high > 1.0);

    // The crowding of a set follows the planted share of tickets on it.
    for (const NumberSet& set :
         {NumberSet{3, 5, 8, 11, 12}, NumberSet{13, 20, 21, 27, 28}, NumberSet{2, 9, 17, 23, 31}}) {
        const double planted = players.weight(set) / players.average;
        const double fitted = model.crowding(set);
        QVERIFY2(std::abs(std::log(fitted / planted)) < 0.25,
                 qPrintable(QStringLiteral("%1 against %2").arg(fitted).arg(planted)));
        // Fewer co-winners, a larger share: the prize moves against the crowding.
        QCOMPARE(model.prizeShare(set) > 1.0, fitted < 1.0);
    }
}

void TestPopularity::holdoutFindsPlantedPopularity()
{
    const PaidDraws paid = simulatedPayouts(plantedPlayers(1.3), 800, 34);
    stats::HoldoutOptions options;
    options.resamples = 500;
    options.thresholdSample = 4000;
    const stats::PopularityHoldout holdout = stats::popularityHoldout(paid, options);
    QVERIFY(holdout.tested);
    QCOMPARE(holdout.drawsTested, 800);
    QCOMPARE(holdout.splitDraw, 401);
    QVERIFY(!holdout.ticketsEstimated);
    QVERIFY2(holdout.popularityFound(), qPrintable(QString::number(holdout.pValue)));
    QVERIFY2(holdout.gain.low > 0.0, qPrintable(QString::number(holdout.gain.low)));
    QVERIFY(holdout.leastPopularFifth.low <= holdout.leastPopularFifth.value &&
            holdout.leastPopularFifth.value <= holdout.leastPopularFifth.high);
    // Simulated prizes share 45 % of the sales among the winners; a set at random gets about that
    // back, a little more because it never crowds.
    QVERIFY2(holdout.randomSet.value > 0.42 && holdout.randomSet.value < 0.55,
             qPrintable(QString::number(holdout.randomSet.value)));
    QVERIFY(holdout.averageTicket.value > 0.40 && holdout.averageTicket.value < 0.47);
}

void TestPopularity::holdoutKeepsItsErrorRateWhenPlayersChooseUniformly()
{
    // Each history gives the test one more chance of a false finding; over many, the share found
    // must stay within three standard deviations of the stated rate, on both sides.
    constexpr int Histories = 200;
    stats::HoldoutOptions options;
    options.returns = false;
    int found = 0;
    for (int seed = 1; seed <= Histories; ++seed) {
        const auto holdout = stats::popularityHoldout(
            simulatedPayouts(Players(), 240, static_cast<unsigned>(seed)), options);
        QVERIFY(holdout.tested);
        found += holdout.popularityFound() ? 1 : 0;
    }
    const double expected = Histories * stats::PopularityHoldout::Level;
    const double sigma = std::sqrt(expected * (1.0 - stats::PopularityHoldout::Level));
    QVERIFY2(found <= expected + 3 * sigma && found >= expected - 3 * sigma,
             qPrintable(QStringLiteral("%1 of %2").arg(found).arg(Histories)));
}

void TestPopularity::leastPopularSets_data()
{
    QTest::addColumn<std::vector<int>>("pool");
    QTest::addColumn<bool>("allInFifth");

    std::vector<int> all(31);
    std::iota(all.begin(), all.end(), 1);
    QTest::newRow("every number") << all << true;
    QTest::newRow("fifteen numbers")
        << std::vector<int>{1, 3, 6, 8, 11, 13, 15, 18, 20, 21, 24, 26, 27, 29, 31} << true;
    // Made of the numbers the players favour most: few of its sets are in the least popular fifth.
    QTest::newRow("the favoured numbers")
        << std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 15, 16, 17} << false;
}

void TestPopularity::leastPopularSets()
{
    QFETCH(std::vector<int>, pool);
    QFETCH(bool, allInFifth);
    static const stats::PopularityModel Model =
        stats::fitPopularity(simulatedPayouts(plantedPlayers(1.3), 1000, 7));
    const stats::PopularityModel& model = Model;
    QVERIFY(model.fitted);

    const auto first = stats::leastPopularSets(model, pool, 15, 1);
    QCOMPARE(first.sets.size(), std::size_t{15});
    QCOMPARE(first.allInFifth, allInFifth);
    const std::set<int> allowed(pool.begin(), pool.end());
    std::set<NumberSet> seen;
    bool leftFifth = false;
    for (const NumberSet& set : first.sets) {
        QVERIFY(std::is_sorted(set.begin(), set.end()));
        for (int n : set)
            QVERIFY(allowed.count(n) == 1);
        QVERIFY(seen.insert(set).second);
        const bool inFifth = model.inLeastPopularFifth(set);
        // The sets of the fifth come first; those past it only fill up.
        QVERIFY(inFifth || !allInFifth);
        QVERIFY(!(inFifth && leftFifth));
        leftFifth = leftFifth || !inFifth;
    }
    if (allInFifth) {
        const auto second = stats::leastPopularSets(model, pool, 15, 2);
        QVERIFY(first.sets != second.sets);
    }
}

void TestPopularity::shippedPayouts()
{
    const PaidDraws paid = ::shippedPayouts();
    if (paid.empty())
        QSKIP("data/prizes.csv is not there");
    const stats::PopularityModel model = stats::fitPopularity(paid);
    QVERIFY(model.fitted);
    // Sets players are known to crowd: a run from 1, and the multiples of six that draw 621 paid
    // 1,129 winners.
    QVERIFY2(model.crowding({1, 2, 3, 4, 5}) > 3.0,
             qPrintable(QString::number(model.crowding({1, 2, 3, 4, 5}))));
    QVERIFY2(model.crowding({6, 12, 18, 24, 30}) > 3.0,
             qPrintable(QString::number(model.crowding({6, 12, 18, 24, 30}))));

    // Out of sample: about 60 % back from the least popular fifth, 50 % from a set at random,
    // 45 % from the average ticket.
    stats::HoldoutOptions options;
    options.resamples = 1000;
    const stats::PopularityHoldout holdout = stats::popularityHoldout(paid, options);
    QVERIFY(holdout.tested);
    QVERIFY(holdout.popularityFound());
    const auto holds = [](const stats::Share& share, double value) {
        return share.low <= value && value <= share.high;
    };
    QVERIFY2(holds(holdout.leastPopularFifth, 0.60),
             qPrintable(QString::number(holdout.leastPopularFifth.value)));
    QVERIFY2(holds(holdout.randomSet, 0.50), qPrintable(QString::number(holdout.randomSet.value)));
    QVERIFY(holdout.gain.low > 0.0);
    QVERIFY(std::abs(holdout.averageTicket.value - 0.45) < 0.01);
}

QTEST_GUILESS_MAIN(TestPopularity)
#include "tst_popularity.moc"
