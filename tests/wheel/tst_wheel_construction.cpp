/*
 * Checks that wheel::build turns a pool and a guarantee into sorted five-number sets that keep the
 * promise, and how their count compares with a lower bound, a greedy start, best known sizes and
 * an exhaustive minimum. The fixtures supply keepsPromise and Sets, and wheel::prove gives a
 * separate check. Each slot pairs a _data table of pools and guarantees with a body that builds
 * once and checks the outcome, the sets and the counts. Further slots check that a seed repeats
 * its wheel, that progress reports rise, that a callback returning false cancels, and that some
 * inputs are refused.
 */
#include <QTest>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "wheel/construction.h"
#include "wheel/proof.h"
#include "wheel_fixtures.h"

using wheel::Guarantee;
using wheel::Outcome;
using wheel::Pool;

// QTest columns and QFETCH can carry these types only once they are registered as metatypes.
Q_DECLARE_METATYPE(Pool)
Q_DECLARE_METATYPE(Guarantee)
Q_DECLARE_METATYPE(Outcome)

namespace {

// The fewest five-number sets of a pool of `poolSize` that keep the promise, by exhaustive
// search: any answer holds a set matching the first subset no set chosen so far matches, so
// trying each such set in turn misses none.
class TrueMinimum
{
public:
    // Each number of the pool is one bit, so every subset is a bitmask below 1 << poolSize;
    // poolSize must stay under 32.
    TrueMinimum(int poolSize, Guarantee guarantee)
    {
        std::vector<std::uint32_t> sets;
        std::vector<std::uint32_t> drawn;
        for (std::uint32_t subset = 0; subset < (1u << poolSize); ++subset) {
            if (std::popcount(subset) == 5)
                sets.push_back(subset);
            if (std::popcount(subset) == guarantee.inPool)
                drawn.push_back(subset);
        }
        // For each set, the drawn subsets it shares t with, as bits.
        for (std::uint32_t set : sets) {
            std::uint64_t bits = 0;
            for (std::size_t d = 0; d < drawn.size(); ++d) {
                // A set counts for a drawn subset when it shares at least guarantee.matches of
                // that subset's numbers.
                if (std::popcount(set & drawn[d]) >= guarantee.matches)
                    bits |= std::uint64_t{1} << d;
            }
            // matches_ lines up with sets: entry i holds one bit per drawn subset, so there must
            // be fewer than 64 drawn subsets.
            matches_.push_back(bits);
        }
        // All bits set, one per drawn subset; a choice of sets is a wheel once the union of its
        // masks equals this.
        everyDraw_ = (std::uint64_t{1} << drawn.size()) - 1;
        // Taking every five-number set is the first answer and the upper bound the search must
        // beat; for 6 numbers at 5/5 each set matches only itself, so no choice of fewer than six
        // covers and fewest_ stays 6.
        fewest_ = static_cast<int>(sets.size());
        search(0, 0);
    }

    int fewest() const { return fewest_; }

private:
    // Depth-first search; matched is the union of the chosen sets' masks and chosen is how many
    // sets were taken.
    void search(std::uint64_t matched, int chosen)
    {
        if (matched == everyDraw_) {
            fewest_ = std::min(fewest_, chosen);
            return;
        }
        // Adding one more set would at best tie the best answer found so far, so this branch
        // cannot improve it.
        if (chosen + 1 >= fewest_)
            return;
        // The lowest drawn subset not yet matched; trying only the sets that match it keeps the
        // search exhaustive while cutting its breadth.
        const auto first = std::uint64_t{1} << std::countr_zero(~matched);
        for (std::uint64_t bits : matches_) {
            if (bits & first)
                search(matched | bits, chosen + 1);
        }
    }

    std::vector<std::uint64_t> matches_;
    std::uint64_t everyDraw_ = 0;
    int fewest_ = 0;
};

// True when each set rises strictly and uses only numbers of the pool, and the sets themselves are
// in ascending order with no set repeated.
bool wellFormed(const Pool& pool, const Sets& sets)
{
    for (const auto& set : sets) {
        if (!std::is_sorted(set.begin(), set.end()) ||
            std::adjacent_find(set.begin(), set.end()) != set.end())
            return false;
        for (int n : set) {
            if (std::find(pool.begin(), pool.end(), n) == pool.end())
                return false;
        }
    }
    return std::is_sorted(sets.begin(), sets.end()) &&
           std::adjacent_find(sets.begin(), sets.end()) == sets.end();
}

// For example, a pool of 6 at 5/5 gives the row name "6 numbers, 5/5"; matches come first, then
// how many winning numbers are in the pool.
QByteArray rowName(const Pool& pool, Guarantee guarantee)
{
    return QByteArray::number(static_cast<int>(pool.size())) + " numbers, " +
           QByteArray::number(guarantee.matches) + "/" + QByteArray::number(guarantee.inPool);
}

} // namespace

class TestWheelConstruction : public QObject
{
    Q_OBJECT

private slots:
    void tinyPoolsReachTheMinimum_data();
    void tinyPoolsReachTheMinimum();
    void wheelsKeepTheirPromise_data();
    void wheelsKeepTheirPromise();
    void searchReachesTheFewest_data();
    void searchReachesTheFewest();
    void bestKnownSizes_data();
    void bestKnownSizes();
    void sameSeedSameWheel();
    void progressAndCancel_data();
    void progressAndCancel();
    void refusals_data();
    void refusals();
};

void TestWheelConstruction::tinyPoolsReachTheMinimum_data()
{
    QTest::addColumn<Pool>("pool");
    QTest::addColumn<Guarantee>("guarantee");
    // The second pool is unsorted and not 1..n, so build must work with the pool's own numbers and
    // order.
    for (const Pool& pool : {Pool{1, 2, 3, 4, 5, 6}, Pool{31, 3, 17, 9, 24, 12, 5}}) {
        for (const auto guarantee : wheel::guaranteesFor(static_cast<int>(pool.size())))
            QTest::newRow(rowName(pool, guarantee).constData()) << pool << guarantee;
    }
}

// Among them a pool of 6 with 5/5, which needs all six sets.
void TestWheelConstruction::tinyPoolsReachTheMinimum()
{
    QFETCH(Pool, pool);
    QFETCH(Guarantee, guarantee);
    const auto wheel = wheel::build(pool, guarantee);
    QCOMPARE(wheel.outcome, Outcome::Built);
    QVERIFY(wellFormed(pool, wheel.sets));
    QVERIFY(keepsPromise(pool, guarantee, wheel.sets));
    // The exhaustive count is the smallest size any wheel can have, so build must reach it exactly
    // here.
    QCOMPARE(static_cast<int>(wheel.sets.size()),
             TrueMinimum(static_cast<int>(pool.size()), guarantee).fewest());
}

void TestWheelConstruction::wheelsKeepTheirPromise_data()
{
    QTest::addColumn<Pool>("pool");
    QTest::addColumn<Guarantee>("guarantee");
    const Pool eight{2, 7, 11, 13, 19, 23, 29, 31};
    const Pool nine{3, 5, 8, 10, 14, 16, 20, 22, 25};
    const Pool ten{1, 4, 6, 9, 12, 15, 18, 21, 26, 30};
    for (const auto& [pool, guarantee] :
         {std::pair{eight, Guarantee{3, 3}}, std::pair{eight, Guarantee{4, 5}},
          std::pair{nine, Guarantee{3, 4}}, std::pair{nine, Guarantee{4, 4}},
          std::pair{ten, Guarantee{2, 2}}, std::pair{ten, Guarantee{2, 5}}})
        QTest::newRow(rowName(pool, guarantee).constData()) << pool << guarantee;
}

void TestWheelConstruction::wheelsKeepTheirPromise()
{
    QFETCH(Pool, pool);
    QFETCH(Guarantee, guarantee);
    const auto wheel = wheel::build(pool, guarantee);
    QCOMPARE(wheel.outcome, Outcome::Built);
    QVERIFY(wheel.error.empty());
    QVERIFY(wellFormed(pool, wheel.sets));
    QVERIFY(keepsPromise(pool, guarantee, wheel.sets));
    // The search starts from the greedy wheel and may only shrink it, and it can never go below
    // the lower bound.
    QVERIFY(static_cast<int>(wheel.sets.size()) <= wheel.greedySets);
    QVERIFY(static_cast<std::int64_t>(wheel.sets.size()) >= wheel.lowerBound);
}

// Where the greedy start is well above the fewest there can be, the search reaches the fewest:
// Schönheim's bound for 12 numbers at 4/4, and for 11 numbers at 4/4 the 66 blocks of the
// Steiner system S(4,5,11), which no smaller wheel beats (each set matches 5 of the 330 targets).
void TestWheelConstruction::searchReachesTheFewest_data()
{
    QTest::addColumn<Pool>("pool");
    QTest::addColumn<int>("fewest");
    QTest::newRow("12 numbers") << Pool{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23} << 113;
    QTest::newRow("11 numbers, a Steiner system")
        << Pool{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22} << 66;
}

void TestWheelConstruction::searchReachesTheFewest()
{
    QFETCH(Pool, pool);
    QFETCH(int, fewest);
    const auto wheel = wheel::build(pool, {4, 4});
    QCOMPARE(wheel.outcome, Outcome::Built);
    // Here the lower bound is tight: 113 and 66 are the fewest possible, so the search must close
    // the whole gap left by the greedy start.
    QCOMPARE(wheel.lowerBound, std::int64_t{fewest});
    QVERIFY(wheel.greedySets > fewest);
    QCOMPARE(static_cast<int>(wheel.sets.size()), fewest);
    QVERIFY(keepsPromise(pool, {4, 4}, wheel.sets));
}

// With the shipped designs, wheels of the best known sizes on pools that are not 1..n: the
// classical designs as they are, a design one number larger than a known one, and two parts with
// a 3/3 wheel each (five winning numbers in the pool put three in one part).
void TestWheelConstruction::bestKnownSizes_data()
{
    QTest::addColumn<int>("poolSize");
    QTest::addColumn<Guarantee>("guarantee");
    QTest::addColumn<int>("best");
    QTest::newRow("17 numbers 3/3, Steiner system S(3,5,17)") << 17 << Guarantee{3, 3} << 68;
    QTest::newRow("21 numbers 2/2, projective plane") << 21 << Guarantee{2, 2} << 21;
    QTest::newRow("23 numbers 4/4, Steiner system S(4,5,23)") << 23 << Guarantee{4, 4} << 1771;
    QTest::newRow("18 numbers 3/3, one number more than S(3,5,17)") << 18 << Guarantee{3, 3} << 94;
    QTest::newRow("20 numbers 3/5, two parts") << 20 << Guarantee{3, 5} << 32;
}

void TestWheelConstruction::bestKnownSizes()
{
    QFETCH(int, poolSize);
    QFETCH(Guarantee, guarantee);
    QFETCH(int, best);
    // 1, 8, 15, ...: seven apart round 31, never twice.
    Pool pool;
    for (int k = 0; k < poolSize; ++k)
        pool.push_back(k * 7 % 31 + 1);
    // The shipped catalogue is read once and handed to build by pointer in the options.
    const auto designs = wheel::Catalogue::read(wheel::shippedDesignText());
    const auto wheel = wheel::build(pool, guarantee, {&designs, wheel::DefaultSeed, 1});
    QCOMPARE(wheel.outcome, Outcome::Built);
    QVERIFY(wellFormed(pool, wheel.sets));
    // prove checks the promise independently of the fixtures' keepsPromise.
    QVERIFY(wheel::prove(pool, guarantee, wheel.sets).holds());
    QVERIFY2(static_cast<int>(wheel.sets.size()) <= best,
             QByteArray::number(static_cast<int>(wheel.sets.size())).constData());
}

void TestWheelConstruction::sameSeedSameWheel()
{
    const Pool pool{2, 4, 8, 10, 16, 18, 20, 25};
    for (const std::uint64_t seed : {std::uint64_t{1}, std::uint64_t{20260101}}) {
        const auto first = wheel::build(pool, {3, 3}, seed);
        const auto again = wheel::build(pool, {3, 3}, seed);
        QCOMPARE(first.outcome, Outcome::Built);
        // Both the final sets and the greedy start's size must match, so the seed fixes every step
        // that chooses.
        QVERIFY(first.sets == again.sets);
        QCOMPARE(first.greedySets, again.greedySets);
    }
}

void TestWheelConstruction::progressAndCancel_data()
{
    QTest::addColumn<Pool>("pool");
    QTest::addColumn<Guarantee>("guarantee");
    QTest::addColumn<bool>("withDesigns");
    QTest::newRow("the search alone")
        << Pool{1, 2, 3, 5, 8, 13, 21, 22} << Guarantee{3, 3} << false;
    // Two searches in a row, one alone and one from the parts.
    QTest::newRow("from parts") << Pool{1, 2, 3, 5, 8, 13, 21, 22, 23, 24} << Guarantee{2, 3}
                                << true;
}

void TestWheelConstruction::progressAndCancel()
{
    QFETCH(Pool, pool);
    QFETCH(Guarantee, guarantee);
    QFETCH(bool, withDesigns);
    const auto designs =
        withDesigns ? wheel::Catalogue::read(wheel::shippedDesignText()) : wheel::Catalogue{};
    const wheel::BuildOptions options{&designs, wheel::DefaultSeed, 1};
    std::vector<std::pair<int, int>> reports;
    // The callback receives (done, total) and returns true to let the work go on.
    const auto whole = wheel::build(pool, guarantee, options, [&](int done, int total) {
        reports.emplace_back(done, total);
        return true;
    });
    QCOMPARE(whole.outcome, Outcome::Built);
    // More than two reports are needed so that stopping half-way through differs from stopping at
    // the first or the last report.
    QVERIFY(reports.size() > 2);
    const int total = reports.front().second;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        QCOMPARE(reports[i].second, total);
        QVERIFY(reports[i].first >= 0 && reports[i].first <= total);
        if (i > 0)
            QVERIFY(reports[i].first >= reports[i - 1].first);
    }
    // The last report reaches the total, so a complete build ends at done == total.
    QCOMPARE(reports.back().first, total);

    // Stopping at the first report, in the middle, or at the very last one: no wheel.
    for (const std::size_t stopAt : {std::size_t{1}, reports.size() / 2, reports.size()}) {
        std::size_t calls = 0;
        const auto stopped =
            wheel::build(pool, guarantee, options, [&](int, int) { return ++calls < stopAt; });
        // Even a stop at the final report leaves no wheel, so a cancel always wins over work
        // already done.
        QCOMPARE(stopped.outcome, Outcome::Cancelled);
        QVERIFY(stopped.sets.empty());
        QCOMPARE(calls, stopAt);
    }
}

void TestWheelConstruction::refusals_data()
{
    QTest::addColumn<Pool>("pool");
    QTest::addColumn<Guarantee>("guarantee");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("error");
    QTest::addColumn<qint64>("lowerBound");

    Pool all;
    for (int n = 1; n <= 31; ++n)
        all.push_back(n);
    QTest::newRow("5 numbers") << Pool{1, 2, 3, 4, 5} << Guarantee{2, 2} << Outcome::Invalid
                               << "プールには6個以上の数字を選んでください（いまは5個）。"
                               << qint64{0};
    QTest::newRow("3/2") << Pool{1, 2, 3, 4, 5, 6} << Guarantee{3, 2} << Outcome::Invalid
                         << "一致数は2から、プールに入る当せん数字の数（2）までです（3）。"
                         << qint64{0};
    QTest::newRow("31 numbers, 4/4") << all << Guarantee{4, 4} << Outcome::TooLarge
                                     << "組数が2,000組を超えるため作りません（理論上の下限は6,"
                                        "324組です）。"
                                     << qint64{6324};
    // With 5/5 a set matches only itself, so the bound is every five-number subset of 15, C(15,5)
    // = 3003.
    QTest::newRow("15 numbers, 5/5")
        << Pool(all.begin(), all.begin() + 15) << Guarantee{5, 5} << Outcome::TooLarge
        << "組数が2,000組を超えるため作りません（理論上の下限は3,"
           "003組です）。"
        << qint64{3003};
}

// Refused at once, before any work: the callback is never asked.
void TestWheelConstruction::refusals()
{
    QFETCH(Pool, pool);
    QFETCH(Guarantee, guarantee);
    QFETCH(Outcome, outcome);
    QFETCH(QString, error);
    QFETCH(qint64, lowerBound);
    bool asked = false;
    // This overload takes a seed rather than options, so no catalogue of designs is used.
    const auto wheel = wheel::build(pool, guarantee, wheel::DefaultSeed, [&](int, int) {
        asked = true;
        return true;
    });
    QCOMPARE(wheel.outcome, outcome);
    QCOMPARE(QString::fromStdString(wheel.error), error);
    // A refusal for size still reports its bound; an invalid input reports zero.
    QCOMPARE(wheel.lowerBound, lowerBound);
    QVERIFY(wheel.sets.empty());
    QVERIFY(!asked);
}

// A test without a GUI: no QApplication and no windows are needed.
QTEST_GUILESS_MAIN(TestWheelConstruction)
#include "tst_wheel_construction.moc"
