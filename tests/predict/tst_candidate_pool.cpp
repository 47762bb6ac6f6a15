/*
 * Tests the candidate pool's limits. mayTakeOut allows numbers to be taken out until only
 * SmallestPool remain, autoPickedPool takes out the mains from 1 to 31 found in the last three
 * draws, and isAllowed throws outside 1 to 31. The helper outOf lists the numbers a pool excludes
 * so that they can be compared with an expected list.
 */
#include <QStringList>
#include <QTest>

#include "predict/candidate_pool.h"
#include "predict_fixtures.h"

using namespace predict;

namespace {

Numbers outOf(const CandidatePool& pool)
{
    Numbers out;
    // Scanning 1 to 31 in order makes the list ascending, which is why autoSet sorts its expected
    // list before comparing.
    for (int n = 1; n <= 31; ++n) {
        if (!pool.isAllowed(n))
            out << n;
    }
    return out;
}

} // namespace

class TestCandidatePool : public QObject
{
    Q_OBJECT

private slots:
    void sixteenOutIsTheLimit();
    void autoSet_data();
    void autoSet();
    void poolLookUpOutsideRangeThrows();
};

void TestCandidatePool::sixteenOutIsTheLimit()
{
    CandidatePool pool = CandidatePool::full();
    for (int n = 1; n <= 16; ++n) {
        QVERIFY2(mayTakeOut(pool, n), qPrintable(QString::number(n)));
        pool.setAllowed(n, false);
    }
    // After 16 numbers are out, the pool size must equal SmallestPool.
    QCOMPARE(pool.size(), SmallestPool);
    // A 17th is refused; a number already out may stay out, and one put back frees room.
    QVERIFY(!mayTakeOut(pool, 20));
    QVERIFY(mayTakeOut(pool, 3));
    pool.setAllowed(3, true);
    QVERIFY(mayTakeOut(pool, 20));
}

void TestCandidatePool::autoSet_data()
{
    QTest::addColumn<Draws>("draws");
    QTest::addColumn<Numbers>("expectedOut");

    // Only the last three draws count, so the first draw's 1 to 5 stay in and 15 numbers go out.
    QTest::newRow("last three draws share nothing")
        << Draws{{1, 2, 3, 4, 5}, {11, 12, 13, 14, 15}, {31, 30, 29, 28, 27}, {16, 17, 18, 19, 20}}
        << Numbers{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 27, 28, 29, 30, 31};
    // 8 appears in all three draws and 15 and 30 in two, but each is listed once, giving 11
    // numbers out.
    QTest::newRow("shared numbers are taken out once")
        << Draws{{3, 8, 15, 22, 30}, {8, 15, 1, 2, 4}, {30, 8, 5, 6, 7}}
        << Numbers{1, 2, 3, 4, 5, 6, 7, 8, 15, 22, 30};
    QTest::newRow("draws before the last three are ignored")
        << Draws{{9, 10, 11, 12, 13}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}}
        << Numbers{1, 2, 3, 4, 5};
    QTest::newRow("two draws give what they have")
        << Draws{{3, 8, 15, 22, 30}, {1, 2, 4, 5, 6}} << Numbers{1, 2, 3, 4, 5, 6, 8, 15, 22, 30};
    QTest::newRow("one draw") << Draws{{31, 1, 16, 9, 24}} << Numbers{1, 9, 16, 24, 31};
    QTest::newRow("no draw leaves the pool full") << Draws{} << Numbers{};
    // 0, 32 and -4 lie outside 1 to 31 and are skipped, and the repeated 7 is taken out once.
    QTest::newRow("mains outside 1 to 31 take nothing out")
        << Draws{{0, 32, -4, 7, 7}} << Numbers{7};
}

void TestCandidatePool::autoSet()
{
    QFETCH(Draws, draws);
    QFETCH(Numbers, expectedOut);

    const CandidatePool pool = autoPickedPool(makeHistory(draws));
    // outOf returns ascending order, so the expected list is sorted to match.
    std::sort(expectedOut.begin(), expectedOut.end());
    QCOMPARE(outOf(pool), expectedOut);
    // At most 15 out: there is always room for one more taken out by hand.
    QVERIFY(pool.size() >= SmallestPool + 1);
}

void TestCandidatePool::poolLookUpOutsideRangeThrows()
{
    const auto pool = CandidatePool::full();
    // 0 and 32, just outside 1 to 31, both throw std::out_of_range.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, pool.isAllowed(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, pool.isAllowed(32));
    QVERIFY(pool.isAllowed(1) && pool.isAllowed(31));
    // A default-constructed pool allows no number.
    QVERIFY(!CandidatePool().isAllowed(1));
}

QTEST_GUILESS_MAIN(TestCandidatePool)
#include "tst_candidate_pool.moc"
