/*
 * Tests for wheel::prove, which checks whether a list of sets keeps a guarantee over a pool and,
 * when it does not, names a counterexample. The hand-made rows fix the exact counterexample
 * expected, or an empty one when the promise holds; in that case the number of subsets checked
 * must be C(n, m). The second test builds a wheel, proves it whole, then drops each set in turn.
 * Each verdict is compared with keepsPromise from the fixtures, and every named counterexample is
 * checked with isCounterexample, which maps the numbers to a bit mask of pool positions for
 * matched.
 */
#include <QTest>

#include "wheel/construction.h"
#include "wheel/proof.h"
#include "wheel_fixtures.h"

using wheel::Guarantee;
using wheel::Pool;

Q_DECLARE_METATYPE(Pool)
Q_DECLARE_METATYPE(Guarantee)
Q_DECLARE_METATYPE(Sets)

namespace {

// Computes C(n, k) one factor at a time. Each step leaves C(n - k + i, i), so the division is
// always exact: subsets(6, 2) gives 1 * 5 / 1 = 5, then 5 * 6 / 2 = 15. When k = 0 the result is
// 1.
std::int64_t subsets(int n, int k)
{
    std::int64_t count = 1;
    for (int i = 1; i <= k; ++i)
        count = count * (n - k + i) / i;
    return count;
}

// Whether `numbers` is m pool numbers, ascending, that no set shares t with.
bool isCounterexample(const Pool& pool, Guarantee guarantee, const Sets& sets,
                      const std::vector<int>& numbers)
{
    // A valid counterexample has exactly m numbers in ascending order, since that is the form
    // prove reports them in.
    if (static_cast<int>(numbers.size()) != guarantee.inPool ||
        !std::is_sorted(numbers.begin(), numbers.end()))
        return false;
    // Bit i stands for the pool's i-th entry, so the pool may have at most 32 entries.
    std::uint32_t chosen = 0;
    for (int n : numbers) {
        const auto at = std::find(pool.begin(), pool.end(), n);
        // A number outside the pool cannot be part of a counterexample.
        if (at == pool.end())
            return false;
        chosen |= 1u << (at - pool.begin());
    }
    // The popcount catches repeats that are_sorted lets through: {1, 1} sets one bit, so its count
    // is 1, not 2. Then the chosen numbers must be ones that no set matches.
    return std::popcount(chosen) == guarantee.inPool && !matched(pool, chosen, guarantee, sets);
}

} // namespace

class TestWheelProof : public QObject
{
    Q_OBJECT

private slots:
    void handMade_data();
    void handMade();
    void plantedRemovalIsCaught_data();
    void plantedRemovalIsCaught();
};

void TestWheelProof::handMade_data()
{
    QTest::addColumn<Pool>("pool");
    QTest::addColumn<Guarantee>("guarantee");
    QTest::addColumn<Sets>("sets");
    QTest::addColumn<std::vector<int>>("counterexample"); // empty when it holds

    const Pool six{1, 2, 3, 4, 5, 6};
    // These are all six 5-subsets of 1..6.
    const Sets allSix{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {1, 2, 3, 5, 6},
                      {1, 2, 4, 5, 6}, {1, 3, 4, 5, 6}, {2, 3, 4, 5, 6}};
    QTest::newRow("6 numbers, 5/5, all six sets")
        << six << Guarantee{5, 5} << allSix << std::vector<int>{};
    Sets fiveOfSix = allSix;
    // Index 3 is {1, 2, 4, 5, 6}, so the one missing set is exactly the counterexample expected.
    fiveOfSix.erase(fiveOfSix.begin() + 3);
    QTest::newRow("6 numbers, 5/5, one set missing")
        << six << Guarantee{5, 5} << fiveOfSix << std::vector<int>{1, 2, 4, 5, 6};
    // With no sets every pair fails; the one expected is the smallest, {1, 2}.
    QTest::newRow("no sets") << six << Guarantee{2, 2} << Sets{} << std::vector<int>{1, 2};
    // Numbers outside the pool match nothing in it: 6 is only with strangers in its set.
    QTest::newRow("a set mostly outside the pool")
        << six << Guarantee{2, 2} << Sets{{1, 2, 3, 4, 5}, {6, 20, 21, 22, 23}}
        << std::vector<int>{1, 6};
    // The first set covers every pair within 1..5, the second covers 1-6 and 2-6, and the third
    // covers 3-6, 4-6 and 5-6: all 15 pairs.
    QTest::newRow("outsiders beside enough pool numbers")
        << six << Guarantee{2, 2} << Sets{{1, 2, 3, 4, 5}, {1, 2, 6, 30, 31}, {3, 4, 5, 6, 29}}
        << std::vector<int>{};
    // The pool in any order: the counterexample still comes ascending.
    QTest::newRow("unordered pool") << Pool{30, 10, 20, 25, 15, 5} << Guarantee{2, 3}
                                    << Sets{{5, 10, 15, 20, 25}} << std::vector<int>{};
    // 30 is not in the set, so {5, 10, 30} shares only two numbers with it. The pool lists 30
    // first, but the counterexample is sorted by value.
    QTest::newRow("unordered pool, broken")
        << Pool{30, 10, 20, 25, 15, 5} << Guarantee{3, 3} << Sets{{5, 10, 15, 20, 25}}
        << std::vector<int>{5, 10, 30};
}

void TestWheelProof::handMade()
{
    QFETCH(Pool, pool);
    QFETCH(Guarantee, guarantee);
    QFETCH(Sets, sets);
    QFETCH(std::vector<int>, counterexample);
    const auto proof = wheel::prove(pool, guarantee, sets);
    // The counterexample is compared first, so a failing row shows which numbers differ.
    QCOMPARE(proof.counterexample, counterexample);
    QCOMPARE(proof.holds(), counterexample.empty());
    // The checked count is compared with C(n, m) only when the promise holds.
    if (proof.holds())
        QCOMPARE(proof.checked, subsets(static_cast<int>(pool.size()), guarantee.inPool));
}

void TestWheelProof::plantedRemovalIsCaught_data()
{
    QTest::addColumn<Pool>("pool");
    QTest::addColumn<Guarantee>("guarantee");
    // Most of these pools are not 1..n, so the proof is exercised on mapped numbers.
    QTest::newRow("8 numbers, 3/3") << Pool{1, 2, 3, 4, 5, 6, 7, 8} << Guarantee{3, 3};
    QTest::newRow("9 numbers, 3/4") << Pool{3, 6, 9, 12, 15, 18, 21, 24, 27} << Guarantee{3, 4};
    QTest::newRow("9 numbers, 4/5") << Pool{1, 2, 4, 7, 11, 16, 22, 28, 31} << Guarantee{4, 5};
    QTest::newRow("12 numbers, 2/2")
        << Pool{2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 30, 31} << Guarantee{2, 2};
}

// A built wheel is proved whole; without any one of its sets, the proof agrees with a check
// written the plain way, and a counterexample it names is one.
void TestWheelProof::plantedRemovalIsCaught()
{
    QFETCH(Pool, pool);
    QFETCH(Guarantee, guarantee);
    const auto built = wheel::build(pool, guarantee);
    const auto whole = wheel::prove(pool, guarantee, built.sets);
    QVERIFY(whole.holds());
    QCOMPARE(whole.checked, subsets(static_cast<int>(pool.size()), guarantee.inPool));
    int broken = 0;
    for (std::size_t i = 0; i < built.sets.size(); ++i) {
        // A fresh copy for each index, so exactly one set is missing each time.
        auto planted = built.sets;
        planted.erase(planted.begin() + static_cast<std::ptrdiff_t>(i));
        const auto proof = wheel::prove(pool, guarantee, planted);
        // keepsPromise is a separate check written the plain way, so the two verdicts must agree.
        QCOMPARE(proof.holds(), keepsPromise(pool, guarantee, planted));
        if (!proof.holds()) {
            QVERIFY(isCounterexample(pool, guarantee, planted, proof.counterexample));
            ++broken;
        }
    }
    // The search leaves no set that could go, so every removal must break the promise.
    QCOMPARE(broken, static_cast<int>(built.sets.size()));
}

QTEST_GUILESS_MAIN(TestWheelProof)
#include "tst_wheel_proof.moc"
