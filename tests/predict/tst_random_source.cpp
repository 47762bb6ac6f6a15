/*
 * Checks the random source in three layers. First, mapToNumber splits [0, 1) into 31 equal parts
 * for the numbers 1 to 31. Second, the Xoshiro256StarStar generator and its SplitMix64 seeding are
 * compared with known outputs. Third come the tests of ClockSeededRandom, which combines a tick
 * source with a seed. FrozenTicks shows that a clock that does not move still gives distinct
 * values after each reseed, and that reseeding mixes the clock into the existing state rather than
 * replacing it.
 */
#include <QSet>
#include <QTest>

#include <cmath>

#include "fake_random.h"
#include "predict/random_source.h"

using namespace predict;
using testsupport::FrozenTicks;
using testsupport::ScriptedRandom;

class TestRandomSource : public QObject
{
    Q_OBJECT

private slots:
    void mapping_data();
    void mapping();
    void everyThresholdBelongsToItsNumber();
    void evenlySpreadValuesMapEvenly();
    void xoshiroFollowsTheReference();
    void seedingGoesThroughSplitMix();
    void valuesHave53BitsInUnitInterval();
    void frozenClockStillGivesFreshValues();
    void reseedKeepsTheStateAndMixesTheClock();
};

void TestRandomSource::mapping_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("expected");
    QTest::newRow("zero") << 0.0 << 1;
    // Zero and the values just above it both go to 1, so the first part includes 0.
    QTest::newRow("smallest positive") << std::nextafter(0.0, 1.0) << 1;
    // 0.5 × 31 = 15.5 lies inside the sixteenth part, so the result is 16.
    QTest::newRow("one half") << 0.5 << 16;
    // Values just under 1 land on 31, so the top number is reachable and never passed.
    QTest::newRow("largest below one") << std::nextafter(1.0, 0.0) << 31;
    // 1/31 itself still maps to 1, and the next double up belongs to 2.
    QTest::newRow("just above 1/31") << std::nextafter(1.0 / 31.0, 1.0) << 2;
    QTest::newRow("just below 30/31") << std::nextafter(30.0 / 31.0, 0.0) << 30;
}

void TestRandomSource::mapping()
{
    QFETCH(double, r);
    QFETCH(int, expected);
    QCOMPARE(mapToNumber(r), expected);
}

void TestRandomSource::everyThresholdBelongsToItsNumber()
{
    for (int k = 1; k <= 31; ++k) {
        // Each k/31 is the closed top end of k's part: it maps to k, and the next double maps to k
        // + 1. At k = 31 the value is 1.0, which still maps to 31.
        const double threshold = static_cast<double>(k) / 31.0;
        QCOMPARE(mapToNumber(threshold), k);
        if (k < 31)
            QCOMPARE(mapToNumber(std::nextafter(threshold, 1.0)), k + 1);
    }
}

void TestRandomSource::evenlySpreadValuesMapEvenly()
{
    constexpr int PerNumber = 1000;
    int counts[32] = {};
    // Takes the midpoints of 31 000 equal slices of [0, 1), starting at 0.5/31000. Each part of
    // width 1/31 holds exactly 1000 of them, and counts[0] stays unused because the numbers start
    // at 1.
    for (int i = 0; i < 31 * PerNumber; ++i)
        ++counts[mapToNumber((i + 0.5) / (31.0 * PerNumber))];
    for (int k = 1; k <= 31; ++k)
        QCOMPARE(counts[k], PerNumber);
}

void TestRandomSource::xoshiroFollowsTheReference()
{
    // The reference implementation's first outputs from the state {1, 2, 3, 4}.
    Xoshiro256StarStar generator(std::array<std::uint64_t, 4>{1, 2, 3, 4});
    QCOMPARE(generator(), 11520ULL);
    QCOMPARE(generator(), 0ULL);
    QCOMPARE(generator(), 1509978240ULL);
    QCOMPARE(generator(), 1215971899390074240ULL);
}

void TestRandomSource::seedingGoesThroughSplitMix()
{
    // SplitMix64's first four outputs from 0.
    Xoshiro256StarStar seeded(0);
    Xoshiro256StarStar direct(
        std::array<std::uint64_t, 4>{0xe220a8397b1dcdafULL, 0x6e789e6aa1b965f4ULL,
                                     0x06c45d188009454fULL, 0xf88bb8a8724c81ecULL});
    // Agreement over eight outputs shows that seeding from 0 loads exactly those four words as the
    // state.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(seeded(), direct());
}

void TestRandomSource::valuesHave53BitsInUnitInterval()
{
    FrozenTicks ticks;
    // Seed 42 with a frozen clock makes the run repeatable.
    ClockSeededRandom random(ticks, 42);
    double low = 1.0;
    double high = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const double r = random.next();
        QVERIFY(r >= 0.0 && r < 1.0);
        // Multiplying by 2^53 must give a whole number, so r is a multiple of 2^-53. For example,
        // 0.5 scales to 2^52.
        const double scaled = std::ldexp(r, 53);
        QCOMPARE(scaled, std::floor(scaled));
        low = std::min(low, r);
        high = std::max(high, r);
    }
    // Over 20 000 values both ends of the interval must be approached.
    QVERIFY(low < 0.001 && high > 0.999);
}

void TestRandomSource::frozenClockStillGivesFreshValues()
{
    FrozenTicks ticks;
    ClockSeededRandom random(ticks, 7);
    QSet<double> seen;
    for (int i = 0; i < 20000; ++i) {
        // A reseed before every draw, with a clock that never moves, must still give 20 000
        // distinct values.
        random.reseed();
        seen.insert(random.next());
    }
    QCOMPARE(seen.size(), 20000);
}

void TestRandomSource::reseedKeepsTheStateAndMixesTheClock()
{
    // a and c are set up identically, b differs only in its seed, and d only in its clock. After
    // one reseed each, only a and c may agree.
    FrozenTicks sameClock(99);
    FrozenTicks otherClock(100);
    ClockSeededRandom a(sameClock, 1);
    ClockSeededRandom b(sameClock, 2);
    ClockSeededRandom c(sameClock, 1);
    ClockSeededRandom d(otherClock, 1);
    a.reseed();
    b.reseed();
    c.reseed();
    d.reseed();
    const double fromA = a.next();
    QVERIFY(fromA != b.next()); // the clock alone does not make the state
    QCOMPARE(fromA, c.next());
    QVERIFY(fromA != d.next()); // the clock does enter it
}

QTEST_GUILESS_MAIN(TestRandomSource)
#include "tst_random_source.moc"
