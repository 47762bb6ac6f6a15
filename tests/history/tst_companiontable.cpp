/*
 * Checks how draws become pair counts and how pair counts become each number's ranked list of
 * companions. countPairs adds one to the count of two numbers for every ordered pair of distinct
 * fields of a draw that both hold a number, so counts are symmetric. In these rows a main number
 * pairs only from 1 to 31, and a bonus only as a negative value from -1 to -31. rankCompanions
 * then lists each number's partners with a nonzero count: larger counts first, smaller numbers
 * first on ties, and 0 in every rank after them. buildCompanionTable is checked for the same
 * result straight from a history.
 */
#include <QTest>

#include <algorithm>
#include <set>

#include "history/companion_table.h"
#include "history/draw_history.h"
#include "history_fixtures.h"

using namespace history;

using Numbers = QList<int>;

namespace {

// The draw number and date code are fixed because only the mains and bonus vary in these tests;
// the bonus is passed as stored, so -24 means bonus number 24.
DrawRecord draw(std::array<std::int16_t, 5> mains, std::int16_t bonus)
{
    return DrawRecord{0, "160622", mains, bonus};
}

// Appends the given draws in order and repeats the whole list `times` times, so {a, b} with times
// 2 gives a, b, a, b.
DrawHistory historyOf(std::initializer_list<DrawRecord> draws, int times = 1)
{
    DrawHistory history;
    for (int i = 0; i < times; ++i) {
        for (const DrawRecord& draw : draws)
            history.append(draw);
    }
    return history;
}

// The filled ranks of `x`, checking that every rank after the first empty one is empty too.
Numbers companions(const CompanionTable& table, int x)
{
    Numbers filled;
    int rank = 1;
    // Rank 1 is the strongest companion, and 0 in a rank means no companion, so the first loop
    // stops at the first gap.
    for (; rank <= 31 && table.at(x, rank) != 0; ++rank)
        filled << table.at(x, rank);
    // qFatal ends the whole run rather than failing one case, since the returned list would hide a
    // stray entry past the gap.
    for (; rank <= 31; ++rank) {
        if (table.at(x, rank) != 0)
            qFatal("rank %d of %d filled after an empty rank", rank, x);
    }
    return filled;
}

} // namespace

class TestCompanionTable : public QObject
{
    Q_OBJECT

private slots:
    void descendingCountsThenSmallerFirst();
    void fieldsThatPairUp_data();
    void fieldsThatPairUp();
    void bonusEqualToAMainNumber();
    void largeCountsRankFirst_data();
    void largeCountsRankFirst();
    void fullHistoryOfOneNumberDoesNotOverflow();
    void longHistory();
};

void TestCompanionTable::descendingCountsThenSmallerFirst()
{
    // 1 and 20 share all three draws and 1 and 21 share two; every other partner of 1, including
    // the bonuses 24, 7 and 3, shares one. So 1's list is 20, 21, then the count-1 partners in
    // ascending order.
    const DrawHistory history = historyOf({
        draw({1, 20, 21, 22, 23}, -24),
        draw({21, 20, 1, 5, 6}, -7),
        draw({31, 30, 2, 20, 1}, -3),
    });
    const PairCounts counts = countPairs(history);
    QCOMPARE(counts[1][20], 3);
    QCOMPARE(counts[20][1], 3);
    QCOMPARE(counts[1][21], 2);

    const CompanionTable table = rankCompanions(counts);
    QCOMPARE(companions(table, 1), (Numbers{20, 21, 2, 3, 5, 6, 7, 22, 23, 24, 30, 31}));
    QCOMPARE(companions(table, 20), (Numbers{1, 21, 2, 3, 5, 6, 7, 22, 23, 24, 30, 31}));
    // 24 is only the first draw's bonus, so its companions are that draw's five mains, each with
    // count 1 and so ascending.
    QCOMPARE(companions(table, 24), (Numbers{1, 20, 21, 22, 23}));
}

void TestCompanionTable::fieldsThatPairUp_data()
{
    QTest::addColumn<int>("main");
    QTest::addColumn<int>("bonus");
    QTest::addColumn<Numbers>("held");

    // held lists the numbers that count as present: each row breaks the main or the bonus field,
    // and the broken value drops out of every list.
    QTest::newRow("every field holds a number") << 29 << -11 << Numbers{3, 8, 11, 15, 22, 29};
    QTest::newRow("positive bonus") << 29 << 11 << Numbers{3, 8, 15, 22, 29};
    QTest::newRow("bonus 0") << 29 << 0 << Numbers{3, 8, 15, 22, 29};
    QTest::newRow("bonus -32") << 29 << -32 << Numbers{3, 8, 15, 22, 29};
    QTest::newRow("main 0") << 0 << -11 << Numbers{3, 8, 11, 15, 22};
    QTest::newRow("main 32") << 32 << -11 << Numbers{3, 8, 11, 15, 22};
    QTest::newRow("negative main") << -29 << -11 << Numbers{3, 8, 11, 15, 22};
}

// The draw 3, 8, 15, 22, `main` with bonus item `bonus`: only the fields in `held` pair up.
void TestCompanionTable::fieldsThatPairUp()
{
    QFETCH(int, main);
    QFETCH(int, bonus);
    QFETCH(Numbers, held);

    const DrawHistory history = historyOf(
        {draw({3, 8, 15, 22, static_cast<std::int16_t>(main)}, static_cast<std::int16_t>(bonus))});
    const CompanionTable table = buildCompanionTable(history);

    // Numbers outside held must have no companions; each held number has all the others, each with
    // count 1, so ascending.
    for (int x = 1; x <= 31; ++x) {
        Numbers expected;
        if (held.contains(x)) {
            expected = held;
            expected.removeOne(x);
        }
        QCOMPARE(companions(table, x), expected);
    }
}

void TestCompanionTable::bonusEqualToAMainNumber()
{
    // 8 sits in field 2 and in the bonus: those two fields pair with each other in both orders,
    // giving counts[8][8] = 2, and each pairs once with field 1, giving counts[8][3] = 2.
    const DrawHistory history = historyOf({draw({3, 8, 15, 22, 29}, -8)});
    const PairCounts counts = countPairs(history);
    QCOMPARE(counts[8][8], 2);
    QCOMPARE(counts[8][3], 2);
    QCOMPARE(counts[3][8], 2);
    QCOMPARE(counts[3][15], 1);

    const CompanionTable table = rankCompanions(counts);
    // All of 8's counts are 2, so the tie order is ascending and 8 lists itself.
    QCOMPARE(companions(table, 8), (Numbers{3, 8, 15, 22, 29}));
    QCOMPARE(companions(table, 3), (Numbers{8, 15, 22, 29}));
}

void TestCompanionTable::largeCountsRankFirst_data()
{
    QTest::addColumn<int>("repeats");

    // Each repeat of 7, 7, 8 adds 2 to the counts of 7 with 7 and of 7 with 8.
    QTest::newRow("count 300") << 150;
    QTest::newRow("count 302") << 151;
    QTest::newRow("count 9,998") << 4999;
}

// A count is ranked by its size alone, however far past 300 it goes.
void TestCompanionTable::largeCountsRankFirst()
{
    QFETCH(int, repeats);

    // Zero fields and a zero bonus hold no number, so each repeat pairs only fields 1, 2 and 3;
    // the extra draw gives 7 and 1 a count of 1.
    DrawHistory history = historyOf({draw({7, 7, 8, 0, 0}, 0)}, repeats);
    history.append(draw({7, 1, 0, 0, 0}, 0));
    const PairCounts counts = countPairs(history);
    QCOMPARE(counts[7][8], 2 * repeats);
    QCOMPARE(counts[7][7], 2 * repeats);

    const CompanionTable table = rankCompanions(counts);
    // 7 and 8 tie at 2 × repeats, so 7 ranks before 8 as the smaller number, and 1 comes last with
    // count 1; 4999 repeats give a leading count of 9,998.
    QCOMPARE(companions(table, 7), (Numbers{7, 8, 1}));
    QCOMPARE(companions(table, 8), (Numbers{7}));
    QCOMPARE(companions(table, 1), Numbers{7});
}

// Six fields holding 7 add 30 a draw to the count of 7 with 7: 299,970 over a full history.
void TestCompanionTable::fullHistoryOfOneNumberDoesNotOverflow()
{
    DrawHistory history = historyOf({draw({7, 7, 7, 7, 7}, -7)}, DrawHistory::Capacity - 1);
    // This is the only draw pairing 7 with another number, so 3 must rank right after the far
    // larger count of 7 with itself.
    history.append(draw({7, 3, 0, 0, 0}, 0));
    const PairCounts counts = countPairs(history);
    QCOMPARE(counts[7][7], 30 * (DrawHistory::Capacity - 1));
    QCOMPARE(companions(rankCompanions(counts), 7), (Numbers{7, 3}));
}

// Whole-table properties over a long history of well-formed draws.
void TestCompanionTable::longHistory()
{
    using namespace std::chrono;
    // The checks below assert that the fixture's draws hold six distinct numbers with the bonus
    // stored negative.
    const DrawHistory history = testsupport::weeklyHistory(1500, 2026y / August / 18d);

    const PairCounts counts = countPairs(history);
    const CompanionTable table = rankCompanions(counts);
    std::array<int, 32> appearances{};
    for (int d = 1; d <= history.drawCount(); ++d) {
        for (auto n : history.draw(d).mainNumbers)
            ++appearances[static_cast<std::size_t>(n)];
        // The bonus is stored negative, so it is negated to index its number.
        ++appearances[static_cast<std::size_t>(-history.draw(d).bonus)];
    }

    for (std::size_t x = 1; x <= 31; ++x) {
        // Six distinct numbers in a draw never pair a number with itself, so the diagonal stays 0.
        QCOMPARE(counts[x][x], 0);
        int rowSum = 0;
        for (std::size_t y = 1; y <= 31; ++y) {
            QCOMPARE(counts[x][y], counts[y][x]);
            rowSum += counts[x][y];
        }
        // Each appearance pairs with the five other fields of its draw, so a row sums to five
        // times the appearances; 10 appearances give 50.
        QCOMPARE(rowSum, 5 * appearances[x]);

        const Numbers ranked = companions(table, static_cast<int>(x));
        const int listed = static_cast<int>(
            std::count_if(counts[x].begin() + 1, counts[x].end(), [](int c) { return c > 0; }));
        QCOMPARE(ranked.size(), listed);
        QCOMPARE(std::set<int>(ranked.begin(), ranked.end()).size(), std::size_t(listed));
        for (qsizetype r = 1; r < ranked.size(); ++r) {
            const auto before = counts[x][static_cast<std::size_t>(ranked[r - 1])];
            const auto after = counts[x][static_cast<std::size_t>(ranked[r])];
            // Neighbours in the list must fall in count order, with the smaller number first on
            // ties.
            QVERIFY(before > after || (before == after && ranked[r - 1] < ranked[r]));
        }
    }
}

// Runs the tests without a GUI application; the .moc include is needed because the Q_OBJECT class
// is defined in this source file.
QTEST_GUILESS_MAIN(TestCompanionTable)
#include "tst_companiontable.moc"
