/*
 * Table-driven Qt tests for the rules that govern a wheel: whether a pool is acceptable, whether a
 * t/m guarantee fits a pool size, how "t/m" text is parsed, which guarantees are offered for a
 * pool, how a guarantee is worded and which prize tier it secures, and the smallest number of sets
 * it can need. Each slot has a _data twin that declares columns and adds rows. QTest then runs the
 * slot once per row, and QFETCH reads each value by column name and type, so the two must agree.
 * Error texts arrive as std::string and are compared after QString::fromStdString, so they are
 * read as UTF-8.
 */
#include <QTest>

#include <algorithm>

#include "wheel/guarantee.h"

using wheel::Guarantee;
using wheel::Pool;

// These declarations let Pool, Guarantee and stats::Tier be used as QTest column types; without
// them addColumn and QFETCH would not compile.
Q_DECLARE_METATYPE(Pool)
Q_DECLARE_METATYPE(Guarantee)
Q_DECLARE_METATYPE(stats::Tier)

namespace {

// Returns 1..count in ascending order; a count of zero or less gives an empty pool.
Pool firstNumbers(int count)
{
    Pool pool;
    for (int n = 1; n <= count; ++n)
        pool.push_back(n);
    return pool;
}

} // namespace

class TestWheelGuarantee : public QObject
{
    Q_OBJECT

private slots:
    void poolErrors_data();
    void poolErrors();
    void guaranteeErrors_data();
    void guaranteeErrors();
    void parsing_data();
    void parsing();
    void guaranteesForAPool();
    void wording_data();
    void wording();
    void lowerBounds_data();
    void lowerBounds();
};

void TestWheelGuarantee::poolErrors_data()
{
    QTest::addColumn<Pool>("pool");
    QTest::addColumn<QString>("error"); // empty when the pool is fine

    // Six is the smallest pool size that is accepted.
    QTest::newRow("six numbers") << Pool{1, 2, 3, 4, 5, 6} << QString();
    // The lambda reverses 1..31, so a full pool is accepted whatever order its numbers come in.
    QTest::newRow("all 31, any order") << [] {
        auto pool = firstNumbers(31);
        std::reverse(pool.begin(), pool.end());
        return pool;
    }() << QString();
    QTest::newRow("five numbers") << Pool{1, 2, 3, 4, 5}
                                  << "プールには6個以上の数字を選んでください（いまは5個）。";
    // An empty pool gets the size message with a count of 0, not a separate message.
    QTest::newRow("empty") << Pool{} << "プールには6個以上の数字を選んでください（いまは0個）。";
    // Both ends of the range 1..31 are probed, one number past each end.
    QTest::newRow("zero") << Pool{0, 1, 2, 3, 4, 5} << "プールの数字は1から31までです（0）。";
    QTest::newRow("32") << Pool{1, 2, 3, 4, 5, 32} << "プールの数字は1から31までです（32）。";
    QTest::newRow("a number twice")
        << Pool{1, 2, 3, 4, 5, 3} << "プールに同じ数字が二度あります（3）。";
    // 31 numbers and a repeat: the repeat is the reason, not the size.
    QTest::newRow("32 entries") << [] {
        auto pool = firstNumbers(31);
        // 17 is already among 1..31, so this pool has 32 entries and one repeat.
        pool.push_back(17);
        return pool;
    }() << "プールに同じ数字が二度あります（17）。";
}

void TestWheelGuarantee::poolErrors()
{
    QFETCH(Pool, pool);
    QFETCH(QString, error);
    // A null QString compares equal to an empty one, so a QString() row matches an empty error
    // string.
    QCOMPARE(QString::fromStdString(wheel::poolError(pool)), error);
}

void TestWheelGuarantee::guaranteeErrors_data()
{
    QTest::addColumn<Guarantee>("guarantee");
    QTest::addColumn<int>("poolSize");
    QTest::addColumn<QString>("error");

    QTest::newRow("2/2") << Guarantee{2, 2} << 6 << QString();
    QTest::newRow("5/5 on 31") << Guarantee{5, 5} << 31 << QString();
    // With 1/1 both numbers are out of range, but the message names m, so m is checked before t.
    QTest::newRow("1/1") << Guarantee{1, 1} << 10
                         << "プールに入る当せん数字の数は2から5までです（1）。";
    // Here t = 3 would be fine; the message is about m = 6, which is above 5.
    QTest::newRow("3/6") << Guarantee{3, 6} << 10
                         << "プールに入る当せん数字の数は2から5までです（6）。";
    QTest::newRow("1/3") << Guarantee{1, 3} << 10
                         << "一致数は2から、プールに入る当せん数字の数（3）までです（1）。";
    QTest::newRow("4/3") << Guarantee{4, 3} << 10
                         << "一致数は2から、プールに入る当せん数字の数（3）までです（4）。";
    // m may not exceed the pool size: 5 winning numbers cannot all fall in a pool of 4.
    QTest::newRow("m beyond the pool")
        << Guarantee{3, 5} << 4 << "当せん数字が5個入るには、プールの数字が足りません（4個）。";
}

void TestWheelGuarantee::guaranteeErrors()
{
    QFETCH(Guarantee, guarantee);
    QFETCH(int, poolSize);
    QFETCH(QString, error);
    QCOMPARE(QString::fromStdString(wheel::guaranteeError(guarantee, poolSize)), error);
}

void TestWheelGuarantee::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<Guarantee>("guarantee");

    QTest::newRow("3/4") << "3/4" << true << Guarantee{3, 4};
    QTest::newRow("5/5") << "5/5" << true << Guarantee{5, 5};
    // Read as written; whether it makes sense is guaranteeError's to say.
    QTest::newRow("4/3") << "4/3" << true << Guarantee{4, 3};
    // Numbers far out of range still parse, since ranges are left to guaranteeError.
    QTest::newRow("12/40") << "12/40" << true << Guarantee{12, 40};
    QTest::newRow("empty") << "" << false << Guarantee{};
    QTest::newRow("no slash") << "34" << false << Guarantee{};
    QTest::newRow("no t") << "/4" << false << Guarantee{};
    QTest::newRow("no m") << "3/" << false << Guarantee{};
    // Only bare ASCII digits around one slash are read: spaces, signs, extra text and full-width
    // digits are all refused.
    QTest::newRow("spaces") << "3 / 4" << false << Guarantee{};
    QTest::newRow("trailing text") << "3/4x" << false << Guarantee{};
    QTest::newRow("two slashes") << "3/4/5" << false << Guarantee{};
    QTest::newRow("full-width digits") << "３/４" << false << Guarantee{};
    QTest::newRow("sign") << "+3/4" << false << Guarantee{};
}

void TestWheelGuarantee::parsing()
{
    QFETCH(QString, text);
    QFETCH(bool, parsed);
    QFETCH(Guarantee, guarantee);
    // Full-width digits reach the parser as multi-byte UTF-8, not as ASCII digits.
    const auto utf8 = text.toStdString();
    const auto result = wheel::parseGuarantee(utf8);
    QCOMPARE(result.has_value(), parsed);
    if (parsed)
        QCOMPARE(*result, guarantee);
}

// Every guarantee offered is accepted for the pool, and every accepted one is offered.
void TestWheelGuarantee::guaranteesForAPool()
{
    // t and m run from 0 to 7, past the valid ranges on both sides, so the offered list must match
    // the accepted guarantees exactly inside that window, for small, middle and full pools.
    for (int poolSize : {6, 7, 18, 31}) {
        const auto offered = wheel::guaranteesFor(poolSize);
        for (int m = 0; m <= 7; ++m) {
            for (int t = 0; t <= 7; ++t) {
                const Guarantee g{t, m};
                const bool isOffered =
                    std::find(offered.begin(), offered.end(), g) != offered.end();
                QCOMPARE(wheel::guaranteeError(g, poolSize).empty(), isOffered);
            }
        }
        // Only the two ends of the offered list are checked for order.
        QCOMPARE(offered.front(), (Guarantee{2, 2}));
        QCOMPARE(offered.back(), (Guarantee{5, 5}));
    }
}

void TestWheelGuarantee::wording_data()
{
    QTest::addColumn<Guarantee>("guarantee");
    QTest::addColumn<QString>("text");
    QTest::addColumn<stats::Tier>("tier");

    // Two matching numbers win no tier, so 2/5 secures none.
    QTest::newRow("2/5") << Guarantee{2, 5} << "当せん数字が5個プールに入れば、どれかの組で2個一致"
                         << stats::Tier::None;
    QTest::newRow("3/4") << Guarantee{3, 4} << "当せん数字が4個プールに入れば、どれかの組で3個一致"
                         << stats::Tier::Fourth;
    QTest::newRow("4/4") << Guarantee{4, 4} << "当せん数字が4個プールに入れば、どれかの組で4個一致"
                         << stats::Tier::Third;
    QTest::newRow("5/5") << Guarantee{5, 5} << "当せん数字が5個プールに入れば、どれかの組で5個一致"
                         << stats::Tier::First;
}

void TestWheelGuarantee::wording()
{
    QFETCH(Guarantee, guarantee);
    QFETCH(QString, text);
    QFETCH(stats::Tier, tier);
    QCOMPARE(QString::fromStdString(wheel::describe(guarantee)), text);
    QCOMPARE(wheel::securedTier(guarantee), tier);
}

void TestWheelGuarantee::lowerBounds_data()
{
    QTest::addColumn<int>("poolSize");
    QTest::addColumn<Guarantee>("guarantee");
    QTest::addColumn<qint64>("bound");

    // Schönheim, worked by hand: 18/5 * ceil(17/4 * ceil(16/3 * ceil(15/2))) = 659.
    QTest::newRow("18, 4/4") << 18 << Guarantee{4, 4} << qint64{659};
    // Same bound for 12: ceil(9/2) = 5, ceil(10/3 * 5) = 17, ceil(11/4 * 17) = 47, ceil(12/5 * 47)
    // = 113.
    QTest::newRow("12, 4/4") << 12 << Guarantee{4, 4} << qint64{113};
    // ceil(6/4) = 2, then ceil(7/5 * 2) = 3.
    QTest::newRow("7, 2/2") << 7 << Guarantee{2, 2} << qint64{3};
    // t = m = 5 needs every set: nothing smaller matches all five of every draw.
    QTest::newRow("6, 5/5") << 6 << Guarantee{5, 5} << qint64{6};
    // C(31, 5) = 169911: every five-number subset of the pool.
    QTest::newRow("31, 5/5") << 31 << Guarantee{5, 5} << qint64{169911};
    // t < m: C(18, 5) = 8568 five-number subsets, each matched 4 deep by 5 * 13 + 1 of them.
    QTest::newRow("18, 4/5") << 18 << Guarantee{4, 5} << qint64{130};
    // Any five of six numbers share at least four with any other five of them, so a single set
    // matches two.
    QTest::newRow("6, 2/5, one set is enough") << 6 << Guarantee{2, 5} << qint64{1};
}

void TestWheelGuarantee::lowerBounds()
{
    QFETCH(int, poolSize);
    QFETCH(Guarantee, guarantee);
    QFETCH(qint64, bound);
    QCOMPARE(wheel::lowerBound(poolSize, guarantee), bound);
}

QTEST_GUILESS_MAIN(TestWheelGuarantee)
#include "tst_wheel_guarantee.moc"
