/*
 * Checks how a PredictionTable stores a five-number prediction: sorted largest first into the row
 * it is given, with the other rows left at zero and a later store replacing the row. Row 0, row 16
 * and at() with 6 as its second index throw std::out_of_range. rowOf reads a row back as Numbers
 * for comparison.
 */
#include <QTest>

#include <algorithm>
#include <functional>

#include "predict/prediction_table.h"
#include "predict_fixtures.h"

using namespace predict;

class TestPredictionTable : public QObject
{
    Q_OBJECT

private slots:
    void storesLargestFirst_data();
    void storesLargestFirst();
    void touchesOnlyItsRow();
    void outsideTheTableThrows();
};

void TestPredictionTable::storesLargestFirst_data()
{
    QTest::addColumn<Numbers>("numbers");
    QTest::newRow("ascending") << Numbers{1, 2, 3, 4, 5};
    QTest::newRow("descending") << Numbers{31, 30, 29, 28, 27};
    QTest::newRow("mixed with both ends") << Numbers{16, 31, 1, 22, 9};
    QTest::newRow("largest last") << Numbers{8, 14, 27, 11, 20};
}

void TestPredictionTable::storesLargestFirst()
{
    QFETCH(Numbers, numbers);
    PredictionTable table;
    Prediction prediction{};
    std::copy(numbers.begin(), numbers.end(), prediction.begin());
    // Row 15 is valid here, while row 16 throws below.
    storePrediction(table, 15, prediction);

    // The expected row is the input sorted in descending order, so {16, 31, 1, 22, 9} becomes {31,
    // 22, 16, 9, 1}.
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    QCOMPARE(rowOf(table, 15), numbers);
}

void TestPredictionTable::touchesOnlyItsRow()
{
    PredictionTable table;
    // A new table starts with every row at all zeros.
    for (int row = 1; row <= game::SetsPerRun; ++row)
        QCOMPARE(rowOf(table, row), (Numbers{0, 0, 0, 0, 0}));

    storePrediction(table, 7, {3, 1, 2, 5, 4});
    storePrediction(table, 7, {10, 30, 20, 15, 25}); // a new run overwrites
    for (int row = 1; row <= game::SetsPerRun; ++row)
        QCOMPARE(rowOf(table, row),
                 (row == 7 ? Numbers{30, 25, 20, 15, 10} : Numbers{0, 0, 0, 0, 0}));
}

void TestPredictionTable::outsideTheTableThrows()
{
    PredictionTable table;
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, storePrediction(table, 0, {1, 2, 3, 4, 5}));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, storePrediction(table, 16, {1, 2, 3, 4, 5}));
    // 6 lies outside the five positions of a row whether they are counted from 0 or from 1.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, table.at(1, 6));
}

QTEST_GUILESS_MAIN(TestPredictionTable)
#include "tst_prediction_table.moc"
