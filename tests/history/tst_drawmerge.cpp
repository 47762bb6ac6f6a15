// Merging draws read from result files: agreeing draws skipped, conflicts and gaps refused whole.

#include <QTest>

#include "history/draw_merge.h"
#include "history_fixtures.h"

using namespace history;
using namespace std::chrono;

namespace {

using Imports = std::vector<ImportedDraw>;

// The five draws every case starts from, weekly up to Tuesday 2026-08-18 (draw 5).
// Every case's today: well after the draws the fixtures make, unless a case moves it.
constexpr year_month_day Today = 2027y / January / 5d;

// Built anew on each call by the shared weeklyHistory fixture.
DrawHistory fiveDraws()
{
    return testsupport::weeklyHistory(5, 2026y / August / 18d);
}

// Draw `number` of fiveDraws() as a result file would give it.
ImportedDraw existing(int number, const char* source = "old.csv")
{
    // toResult turns a stored record into the form a result file gives; a failure means the
    // fixture itself is broken, so the run stops.
    const auto result = toResult(fiveDraws().draw(number), number);
    if (!result)
        qFatal("fixture draw %d unreadable", number);
    // The source name is what merge errors quote as the file a draw came from.
    return {*result, source};
}

// A draw after the fixture's: draw 6 on 2026-08-25, 7 on 09-01, and so on.
ImportedDraw fresh(int number, const char* source = "new.csv")
{
    // Counts weeks from draw 5: number 6 gives 2026-08-25, and number 0 gives five weeks before
    // 08-18.
    const year_month_day date{sys_days{2026y / August / 18d} + weeks{number - 5}};
    // The first main number is 1 + number % 5, at most 5, so the five stay ascending; the bonus 31
    // is stored as -31 after a merge.
    return {{number, date, {1 + number % 5, 8, 15, 22, 29}, 31}, source};
}

ImportedDraw changed(ImportedDraw draw, int mainNumber)
{
    // Replaces the first main number and re-sorts to keep ascending order: changed(existing(4),
    // 31) puts 31 last.
    draw.result.mainNumbers[0] = mainNumber;
    std::sort(draw.result.mainNumbers.begin(), draw.result.mainNumbers.end());
    return draw;
}

// Collects draw numbers in the order given, so a comparison also checks the order.
QList<int> numbersOf(const std::vector<DrawResult>& results)
{
    QList<int> numbers;
    for (const DrawResult& r : results)
        numbers << r.number;
    return numbers;
}

} // namespace

class TestDrawMerge : public QObject
{
    Q_OBJECT

private slots:
    void merged_data();
    void merged();
    void refused_data();
    void refused();
    void fullHistory();
    void prizesComeAlong();
};

void TestDrawMerge::merged_data()
{
    // Columns: the imported draws, the numbers the plan must add in order, and how many imports
    // matched draws already held.
    QTest::addColumn<Imports>("imported");
    QTest::addColumn<QList<int>>("added");
    QTest::addColumn<int>("alreadyThere");

    QTest::newRow("new draws carry on") << Imports{fresh(6), fresh(7)} << QList<int>{6, 7} << 0;
    // Added draws come out in number order, whatever the import order.
    QTest::newRow("in any order") << Imports{fresh(8), fresh(6), fresh(7)} << QList<int>{6, 7, 8}
                                  << 0;
    QTest::newRow("agreeing draws skipped")
        << Imports{existing(4), existing(5), fresh(6)} << QList<int>{6} << 2;
    QTest::newRow("the whole history again, nothing new")
        << Imports{existing(1), existing(2), existing(3), existing(4), existing(5)} << QList<int>{}
        << 5;
    // The same draw from two files, agreeing, is added once, and draw 5 counts once as already
    // there, not twice.
    QTest::newRow("a draw read twice, agreeing")
        << Imports{fresh(6, "a.csv"), fresh(6, "b.csv"), existing(5, "a.csv"), existing(5, "b.csv")}
        << QList<int>{6} << 1;
    QTest::newRow("nothing read") << Imports{} << QList<int>{} << 0;
    ImportedDraw onToday = fresh(6);
    onToday.result.date = Today;
    // A draw dated today is accepted; refused() rejects one dated tomorrow.
    QTest::newRow("a new draw dated today") << Imports{onToday} << QList<int>{6} << 0;
}

void TestDrawMerge::merged()
{
    QFETCH(Imports, imported);
    QFETCH(QList<int>, added);
    QFETCH(int, alreadyThere);

    const DrawHistory history = fiveDraws();
    // mergeDraws returns either a MergePlan or a MergeError.
    const auto outcome = mergeDraws(history, imported, Today);
    const auto* error = std::get_if<MergeError>(&outcome);
    QVERIFY2(!error, error ? error->message.c_str() : "");
    const MergePlan& plan = std::get<MergePlan>(outcome);

    QCOMPARE(numbersOf(plan.added), added);
    QCOMPARE(plan.alreadyThere, alreadyThere);
    QCOMPARE(plan.merged.drawCount(), history.drawCount() + added.size());
    // Existing draws must be kept unchanged, and each new draw appended in order, with its first
    // item set to its position and its bonus negated.
    for (int d = 1; d <= history.drawCount(); ++d)
        QVERIFY(plan.merged.draw(d) == history.draw(d));
    for (std::size_t i = 0; i < plan.added.size(); ++i) {
        const int d = history.drawCount() + 1 + static_cast<int>(i);
        QVERIFY(plan.merged.draw(d) == toRecord(plan.added[i]));
        QCOMPARE(plan.merged.draw(d).firstItem, d);
        QCOMPARE(plan.merged.draw(d).bonus, -31);
    }
}

void TestDrawMerge::refused_data()
{
    QTest::addColumn<Imports>("imported");
    QTest::addColumn<QStringList>("mentions");

    // Draw 4 moved one day later.
    ImportedDraw movedDate = existing(4, "moved.csv");
    movedDate.result.date = year_month_day{sys_days(movedDate.result.date) + days{1}};
    ImportedDraw otherBonus = existing(3, "bonus.csv");
    // Whichever of 30 or 29 differs from the original bonus, so the bonus always conflicts.
    otherBonus.result.bonus = otherBonus.result.bonus == 30 ? 29 : 30;
    ImportedDraw early = fresh(6, "early.csv");
    // Draw 6 dated on draw 5's day, so it is not after the latest.
    early.result.date = 2026y / August / 18d;
    ImportedDraw backwards = fresh(7, "late.csv");
    // Draw 7 dated 08-20, before draw 6's 08-25, so dates go backwards.
    backwards.result.date = 2026y / August / 20d;

    QTest::newRow("a main number differs") << Imports{changed(existing(4, "x.csv"), 31), fresh(6)}
                                           << QStringList{"第4回", "x.csv", "食い違って"};
    QTest::newRow("the date differs") << Imports{movedDate} << QStringList{"第4回", "moved.csv"};
    QTest::newRow("the bonus differs") << Imports{otherBonus} << QStringList{"第3回", "bonus.csv"};
    QTest::newRow("several conflicts are all named")
        << Imports{changed(existing(1), 31), changed(existing(2), 31)}
        << QStringList{"第1回", "第2回"};
    QTest::newRow("one draw read two ways")
        << Imports{fresh(6, "a.csv"), changed(fresh(6, "b.csv"), 30)}
        << QStringList{"第6回", "a.csv", "b.csv", "食い違って"};
    // Importing draw 7 alone leaves draw 6 missing; the message names the gap, the last draw held,
    // and the file.
    QTest::newRow("a gap of one draw")
        << Imports{fresh(7, "skip.csv")}
        << QStringList{"第6回の抽せん結果がありません", "第5回まで", "第7回", "skip.csv"};
    QTest::newRow("a gap of several draws")
        << Imports{fresh(9)} << QStringList{"第6回～第8回の抽せん結果がありません"};
    QTest::newRow("a gap between new draws")
        << Imports{fresh(6), fresh(8)} << QStringList{"第7回の抽せん結果がありません"};
    QTest::newRow("a new draw not after the latest")
        << Imports{early} << QStringList{"第6回の抽せん日（2026/08/18", "early.csv", "第5回"};
    QTest::newRow("new draws' dates going back")
        << Imports{fresh(6), backwards} << QStringList{"第7回の抽せん日（2026/08/20", "第6回"};
    ImportedDraw ahead = fresh(7, "ahead.csv");
    // One day after Today: 2027-01-06.
    ahead.result.date = year_month_day{sys_days{Today} + days{1}};
    ImportedDraw farAhead = fresh(6, "2087.csv");
    farAhead.result.date = 2087y / December / 31d;
    QTest::newRow("a new draw dated tomorrow")
        << Imports{fresh(6), ahead}
        << QStringList{"第7回の抽せん日（2027/01/06", "ahead.csv", "今日（2027/01/05）より後"};
    QTest::newRow("a new draw decades ahead")
        << Imports{farAhead} << QStringList{"第6回", "2087/12/31", "2087.csv", "今日"};
    // Draw number 0 must be refused and named in the message.
    QTest::newRow("draw number 0")
        << Imports{fresh(0, "zero.csv")} << QStringList{"第0回", "zero.csv"};
}

void TestDrawMerge::refused()
{
    QFETCH(Imports, imported);
    QFETCH(QStringList, mentions);

    const auto outcome = mergeDraws(fiveDraws(), imported, Today);
    const auto* error = std::get_if<MergeError>(&outcome);
    QVERIFY(error);
    const QString message = QString::fromStdString(error->message);
    for (const QString& part : mentions)
        QVERIFY2(message.contains(part), qPrintable(message));
}

// A history filled to DrawHistory::Capacity; importing draw 10000 must be refused, with a message
// naming 9999.
void TestDrawMerge::fullHistory()
{
    DrawHistory full;
    for (int d = 1; d <= DrawHistory::Capacity; ++d)
        full.append(DrawRecord{static_cast<std::int16_t>(d), "380818", {1, 2, 3, 4, 5}, -6});
    const auto outcome = mergeDraws(
        full, {{{10000, 2026y / August / 25d, {3, 8, 15, 22, 29}, 11}, "big.csv"}}, Today);
    const auto* error = std::get_if<MergeError>(&outcome);
    QVERIFY(error);
    QVERIFY2(error->message.find("9999") != std::string::npos, error->message.c_str());
}

// Prizes read for a draw the history holds come along as those of a new one; two files that
// each know part of a draw's prizes add up.
void TestDrawMerge::prizesComeAlong()
{
    // Gives the draw prizes for one tier only, keyed by the draw's number.
    const auto withPrizes = [](ImportedDraw draw, std::size_t tier, std::int64_t winners,
                               std::int64_t prize) {
        DrawPrizes prizes;
        prizes.draw = draw.result.number;
        prizes.tiers[tier] = {winners, prize};
        draw.prizes = prizes;
        return draw;
    };
    // Draw 5 is already held; draw 6 gets tier 2 from one file and tier 3 from another; draw 7 has
    // no prizes.
    const Imports imported{withPrizes(existing(5), 0, 3, 40'000'000),
                           withPrizes(fresh(6, "sheet.csv"), 2, 1289, 23'000), fresh(7),
                           withPrizes(fresh(6, "table.csv"), 3, 61193, 1'200)};
    const auto outcome = mergeDraws(fiveDraws(), imported, Today);
    QVERIFY(std::holds_alternative<MergePlan>(outcome));
    const std::vector<DrawPrizes>& prizes = std::get<MergePlan>(outcome).prizes;
    // Two entries: draw 5, and one combined entry for draw 6; draw 7 adds none.
    QCOMPARE(prizes.size(), std::size_t{2});
    QCOMPARE(prizes[0].draw, 5);
    QCOMPARE(prizes[0].tiers[0].prize, std::optional<std::int64_t>(40'000'000));
    QCOMPARE(prizes[1].draw, 6);
    // Both tiers read for draw 6 from separate files end up in its single entry.
    QCOMPARE(prizes[1].tiers[2].winners, std::optional<std::int64_t>(1289));
    QCOMPARE(prizes[1].tiers[3].prize, std::optional<std::int64_t>(1'200));
}

QTEST_GUILESS_MAIN(TestDrawMerge)
#include "tst_drawmerge.moc"
