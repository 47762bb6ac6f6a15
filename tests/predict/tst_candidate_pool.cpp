#include <QStringList>
#include <QTest>

#include "predict/candidate_pool.h"
#include "predict_fixtures.h"

using namespace predict;

namespace {

// Logs the observer's notifications and the limit reports in the order they happen.
struct Recorder final : PoolLimitReporter
{
    QStringList log;
    int uncheckedAtReport = -1;
    const PoolBoxes* boxes = nullptr;

    void reportPoolLimit() override
    {
        log << QStringLiteral("limit");
        uncheckedAtReport = boxes->uncheckedCount();
    }
    void attach(PoolBoxes& b)
    {
        boxes = &b;
        b.setObserver([this](int n, bool checked) {
            log << QStringLiteral("%1 %2").arg(n).arg(checked ? "on" : "off");
        });
    }
};

Numbers uncheckedBoxes(const PoolBoxes& boxes)
{
    Numbers out;
    for (int n = 1; n <= 31; ++n) {
        if (!boxes.isChecked(n))
            out << n;
    }
    return out;
}

} // namespace

class TestCandidatePool : public QObject
{
    Q_OBJECT

private slots:
    void seventeenthUncheckIsReportedAndUndone();
    void checkAllChecksOnlyWhatChanged();
    void autoSet_data();
    void autoSet();
    void autoSetLeavesRoomForOneMore();
    void poolLookUpOutsideRangeThrows();
};

void TestCandidatePool::seventeenthUncheckIsReportedAndUndone()
{
    Recorder recorder;
    PoolBoxes boxes(recorder);
    recorder.attach(boxes);
    QCOMPARE(uncheckedBoxes(boxes), Numbers{});

    QStringList expected;
    for (int n = 1; n <= 16; ++n) {
        boxes.setChecked(n, false);
        expected << QStringLiteral("%1 off").arg(n);
    }
    QCOMPARE(recorder.log, expected);

    boxes.setChecked(20, false);
    expected << "20 off"
             << "limit"
             << "20 on";
    QCOMPARE(recorder.log, expected);
    QCOMPARE(recorder.uncheckedAtReport, 17);
    QVERIFY(boxes.isChecked(20));
    QCOMPARE(boxes.uncheckedCount(), 16);

    // Setting a box to the value it has is no change and notifies nobody.
    boxes.setChecked(20, true);
    boxes.setChecked(1, false);
    QCOMPARE(recorder.log, expected);

    // Checking a box back never reaches the limit, and frees room for another.
    boxes.setChecked(3, true);
    boxes.setChecked(25, false);
    expected << "3 on"
             << "25 off";
    QCOMPARE(recorder.log, expected);
    QCOMPARE(boxes.uncheckedCount(), 16);
}

void TestCandidatePool::checkAllChecksOnlyWhatChanged()
{
    Recorder recorder;
    PoolBoxes boxes(recorder);
    boxes.checkAll();
    recorder.attach(boxes);
    boxes.checkAll();
    QCOMPARE(recorder.log, QStringList{});

    for (int n : {30, 2, 17})
        boxes.setChecked(n, false);
    recorder.log.clear();
    boxes.checkAll();
    QCOMPARE(recorder.log, (QStringList{"2 on", "17 on", "30 on"}));
    QCOMPARE(uncheckedBoxes(boxes), Numbers{});
}

void TestCandidatePool::autoSet_data()
{
    QTest::addColumn<Draws>("draws");
    QTest::addColumn<Numbers>("userUnchecked");
    QTest::addColumn<Numbers>("expectedOut");

    QTest::newRow("last three draws share nothing")
        << Draws{{1, 2, 3, 4, 5}, {11, 12, 13, 14, 15}, {31, 30, 29, 28, 27}, {16, 17, 18, 19, 20}}
        << Numbers{} << Numbers{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 27, 28, 29, 30, 31};
    QTest::newRow("shared numbers are taken out once")
        << Draws{{3, 8, 15, 22, 30}, {8, 15, 1, 2, 4}, {30, 8, 5, 6, 7}} << Numbers{}
        << Numbers{1, 2, 3, 4, 5, 6, 7, 8, 15, 22, 30};
    QTest::newRow("draws before the last three are ignored")
        << Draws{{9, 10, 11, 12, 13}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}}
        << Numbers{} << Numbers{1, 2, 3, 4, 5};
    QTest::newRow("two draws give what they have")
        << Draws{{3, 8, 15, 22, 30}, {1, 2, 4, 5, 6}} << Numbers{}
        << Numbers{1, 2, 3, 4, 5, 6, 8, 15, 22, 30};
    QTest::newRow("one draw") << Draws{{31, 1, 16, 9, 24}} << Numbers{}
                              << Numbers{1, 9, 16, 24, 31};
    QTest::newRow("no draw leaves every box checked") << Draws{} << Numbers{4, 5} << Numbers{};
    QTest::newRow("boxes unchecked by hand come back")
        << Draws{{3, 8, 15, 22, 30}} << Numbers{1, 2, 8, 9} << Numbers{3, 8, 15, 22, 30};
    QTest::newRow("mains outside 1 to 31 take nothing out")
        << Draws{{0, 32, -4, 7, 7}} << Numbers{} << Numbers{7};
}

void TestCandidatePool::autoSet()
{
    QFETCH(Draws, draws);
    QFETCH(Numbers, userUnchecked);
    QFETCH(Numbers, expectedOut);

    Recorder recorder;
    PoolBoxes boxes(recorder);
    for (int n : userUnchecked)
        boxes.setChecked(n, false);
    boxes.autoSet(makeHistory(draws));

    std::sort(expectedOut.begin(), expectedOut.end());
    QCOMPARE(uncheckedBoxes(boxes), expectedOut);
    QCOMPARE(recorder.log, QStringList{}); // never the limit

    const CandidatePool pool = readCandidatePool(boxes);
    for (int n = 1; n <= 31; ++n)
        QVERIFY2(pool.isAllowed(n) != expectedOut.contains(n), qPrintable(QString::number(n)));
}

void TestCandidatePool::autoSetLeavesRoomForOneMore()
{
    Recorder recorder;
    PoolBoxes boxes(recorder);
    boxes.autoSet(makeHistory({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}}));
    QCOMPARE(boxes.uncheckedCount(), 15);
    recorder.attach(boxes);

    boxes.setChecked(20, false);
    QCOMPARE(boxes.uncheckedCount(), 16);
    boxes.setChecked(21, false);
    QCOMPARE(recorder.log, (QStringList{"20 off", "21 off", "limit", "21 on"}));
    QVERIFY(boxes.isChecked(21));
}

void TestCandidatePool::poolLookUpOutsideRangeThrows()
{
    const auto pool = CandidatePool::full();
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, pool.isAllowed(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, pool.isAllowed(32));
    QVERIFY(pool.isAllowed(1) && pool.isAllowed(31));
    QVERIFY(!CandidatePool().isAllowed(1));
}

QTEST_GUILESS_MAIN(TestCandidatePool)
#include "tst_candidate_pool.moc"
