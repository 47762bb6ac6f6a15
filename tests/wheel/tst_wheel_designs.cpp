#include <QTest>

#include <algorithm>
#include <string>

#include "wheel/construction.h"
#include "wheel/designs.h"
#include "wheel/proof.h"
#include "wheel_fixtures.h"

using wheel::Catalogue;
using wheel::Guarantee;
using wheel::Pool;

Q_DECLARE_METATYPE(std::string)

namespace {

// The odd numbers first, then the even ones: a pool that is not 1..n.
Pool mixedPool(int size)
{
    Pool pool;
    for (int n = 31; n >= 1 && static_cast<int>(pool.size()) < size; n -= 2)
        pool.push_back(n);
    for (int n = 30; n >= 2 && static_cast<int>(pool.size()) < size; n -= 2)
        pool.push_back(n);
    return pool;
}

// Every pair of 7 numbers in three sets, and of 8 in four; the cases below spoil the last set of
// the first.
const std::string SevenPairs = "7 2 3 test\n012340125603456\n";
const std::string EightPairs = "8 2 4 test\n01234015672356704567\n";

} // namespace

class TestWheelDesigns : public QObject
{
    Q_OBJECT

private slots:
    void everyShippedDesignHolds();
    void damagedEntriesAreRefused_data();
    void damagedEntriesAreRefused();
    void writtenDesignsReadBack();
};

// Every pool of 6 to 31 numbers and t = 2, 3, 4 up to 2,000 sets has a design, and each keeps
// its promise once mapped onto a pool that is not 1..n, as the program uses it.
void TestWheelDesigns::everyShippedDesignHolds()
{
    const auto designs = Catalogue::read(wheel::shippedDesignText());
    for (const auto& problem : designs.problems())
        qWarning("%s", problem.c_str());
    QVERIFY(designs.problems().empty());
    for (int t = 2; t <= 4; ++t) {
        for (int v = wheel::MinPoolSize; v <= wheel::MaxPoolSize; ++v) {
            const Guarantee guarantee{t, t};
            if (wheel::lowerBound(v, guarantee) > wheel::MaxSets)
                continue;
            const QByteArray row = QByteArray::number(v) + " numbers " + QByteArray::number(t);
            const auto* design = designs.find(v, t);
            QVERIFY2(design, row.constData());
            const Pool pool = mixedPool(v);
            const auto built = wheel::build(pool, guarantee, {&designs, wheel::DefaultSeed, 1});
            QCOMPARE(built.method, wheel::Method::KnownDesign);
            QCOMPARE(built.sets.size(), design->sets.size());
            QVERIFY2(wheel::prove(pool, guarantee, built.sets).holds(), row.constData());
            if (v <= 12)
                QVERIFY2(keepsPromise(pool, guarantee, built.sets), row.constData());
        }
    }
}

void TestWheelDesigns::damagedEntriesAreRefused_data()
{
    QTest::addColumn<std::string>("text");
    QTest::newRow("a set that breaks the promise") << std::string("7 2 3 test\n012340125601456\n");
    QTest::newRow("a number out of the pool") << std::string("7 2 3 test\n012340125603457\n");
    QTest::newRow("numbers not ascending") << std::string("7 2 3 test\n012340125603465\n");
    QTest::newRow("not a digit") << std::string("7 2 3 test\n01234012560345,\n");
    QTest::newRow("a cut set") << std::string("7 2 3 test\n01234012560345\n");
    QTest::newRow("fewer sets than its count") << std::string("7 2 4 test\n012340125603456\n");
    QTest::newRow("more sets than its count") << std::string("7 2 2 test\n012340125603456\n");
    QTest::newRow("t = 5") << std::string("7 5 3 test\n012340125603456\n");
    QTest::newRow("listed twice") << SevenPairs + SevenPairs;
    QTest::newRow("an unreadable header") << std::string("7 two 3 test\n012340125603456\n");
}

// Each damage costs its own entry and no other: the next design still reads, and a wheel for
// the damaged one comes from the search, which says so.
void TestWheelDesigns::damagedEntriesAreRefused()
{
    QFETCH(std::string, text);
    const auto designs = Catalogue::read(text + EightPairs);
    QVERIFY(designs.find(7, 2) == nullptr);
    QVERIFY(!designs.problems().empty());
    QVERIFY(designs.find(8, 2) != nullptr);
    const Pool pool{3, 9, 12, 18, 22, 27, 30};
    const auto built = wheel::build(pool, {2, 2}, {&designs, wheel::DefaultSeed, 1});
    QCOMPARE(built.outcome, wheel::Outcome::Built);
    QCOMPARE(built.method, wheel::Method::Search);
    QVERIFY(keepsPromise(pool, {2, 2}, built.sets));
    if (text.starts_with("7 2 ")) {
        QVERIFY(!designs.refusal(7, 2).empty());
        QVERIFY(!built.note.empty());
    }
}

void TestWheelDesigns::writtenDesignsReadBack()
{
    const auto designs = Catalogue::read(SevenPairs + EightPairs);
    QVERIFY(designs.problems().empty());
    QCOMPARE(designs.size(), 2);
    const auto again = Catalogue::read(wheel::designText(*designs.find(8, 2)));
    QVERIFY(again.problems().empty());
    auto written = again.find(8, 2)->sets;
    auto read = designs.find(8, 2)->sets;
    std::sort(written.begin(), written.end());
    std::sort(read.begin(), read.end());
    QCOMPARE(written, read);
}

QTEST_GUILESS_MAIN(TestWheelDesigns)
#include "tst_wheel_designs.moc"
