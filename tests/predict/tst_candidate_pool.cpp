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

    void ReportPoolLimit() override
    {
        log << QStringLiteral("limit");
        uncheckedAtReport = boxes->UncheckedCount();
    }
    void Attach(PoolBoxes& b)
    {
        boxes = &b;
        b.SetObserver([this](int n, bool checked) {
            log << QStringLiteral("%1 %2").arg(n).arg(checked ? "on" : "off");
        });
    }
};

Numbers UncheckedBoxes(const PoolBoxes& boxes)
{
    Numbers out;
    for (int n = 1; n <= 31; ++n) {
        if (!boxes.IsChecked(n))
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
    recorder.Attach(boxes);
    QCOMPARE(UncheckedBoxes(boxes), Numbers{});

    QStringList expected;
    for (int n = 1; n <= 16; ++n) {
        boxes.SetChecked(n, false);
        expected << QStringLiteral("%1 off").arg(n);
    }
    QCOMPARE(recorder.log, expected);

    boxes.SetChecked(20, false);
    expected << "20 off"
             << "limit"
             << "20 on";
    QCOMPARE(recorder.log, expected);
    QCOMPARE(recorder.uncheckedAtReport, 17);
    QVERIFY(boxes.IsChecked(20));
    QCOMPARE(boxes.UncheckedCount(), 16);

    // Setting a box to the value it has is no change and notifies nobody.
    boxes.SetChecked(20, true);
    boxes.SetChecked(1, false);
    QCOMPARE(recorder.log, expected);

    // Checking a box back never reaches the limit, and frees room for another.
    boxes.SetChecked(3, true);
    boxes.SetChecked(25, false);
    expected << "3 on"
             << "25 off";
    QCOMPARE(recorder.log, expected);
    QCOMPARE(boxes.UncheckedCount(), 16);
}

void TestCandidatePool::checkAllChecksOnlyWhatChanged()
{
    Recorder recorder;
    PoolBoxes boxes(recorder);
    boxes.CheckAll();
    recorder.Attach(boxes);
    boxes.CheckAll();
    QCOMPARE(recorder.log, QStringList{});

    for (int n : {30, 2, 17})
        boxes.SetChecked(n, false);
    recorder.log.clear();
    boxes.CheckAll();
    QCOMPARE(recorder.log, (QStringList{"2 on", "17 on", "30 on"}));
    QCOMPARE(UncheckedBoxes(boxes), Numbers{});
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
        boxes.SetChecked(n, false);
    boxes.AutoSet(MakeHistory(draws));

    std::sort(expectedOut.begin(), expectedOut.end());
    QCOMPARE(UncheckedBoxes(boxes), expectedOut);
    QCOMPARE(recorder.log, QStringList{}); // never the limit

    const CandidatePool pool = ReadCandidatePool(boxes);
    for (int n = 1; n <= 31; ++n)
        QVERIFY2(pool.IsAllowed(n) != expectedOut.contains(n), qPrintable(QString::number(n)));
}

void TestCandidatePool::autoSetLeavesRoomForOneMore()
{
    Recorder recorder;
    PoolBoxes boxes(recorder);
    boxes.AutoSet(MakeHistory({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}}));
    QCOMPARE(boxes.UncheckedCount(), 15);
    recorder.Attach(boxes);

    boxes.SetChecked(20, false);
    QCOMPARE(boxes.UncheckedCount(), 16);
    boxes.SetChecked(21, false);
    QCOMPARE(recorder.log, (QStringList{"20 off", "21 off", "limit", "21 on"}));
    QVERIFY(boxes.IsChecked(21));
}

void TestCandidatePool::poolLookUpOutsideRangeThrows()
{
    const auto pool = CandidatePool::Full();
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, pool.IsAllowed(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, pool.IsAllowed(32));
    QVERIFY(pool.IsAllowed(1) && pool.IsAllowed(31));
    QVERIFY(!CandidatePool().IsAllowed(1));
}

QTEST_GUILESS_MAIN(TestCandidatePool)
#include "tst_candidate_pool.moc"
