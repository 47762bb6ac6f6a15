/*
 * Builds the 過去成績 page: a headline sentence, a fixed note, one tier table for each method, and a
 * cumulative-wins chart. The page keeps the last stats::Backtest and the window's TestFamily
 * apart, since either can arrive first. showResult fills the tables and the chart, setTests only
 * rebuilds the headline, and showNoResult clears both tables to dashes and puts one reason text in
 * the sentence and on the chart. The headline's verdict comes from the family's adjusted p for the
 * Backtest key, not from the tables, which only describe.
 */
#include "ui/analysis/backtest_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "stats/verdicts.h"
#include "ui/analysis/analysis_charts.h"
#include "ui/analysis/page_parts.h"
#include "ui/look/game_names.h"

namespace ui {

namespace {

QString headline(const stats::FairSpread& spread, const stats::TestFamily& tests)
{
    // Read from the family rather than from the result, so a call to setTests alone can change it;
    // when the family has no value for this key the text shows "p = —".
    const std::optional<double> p = tests.adjusted(stats::family::Backtest);
    // The third figure is observed over expected to two places: 30 wins against 20.0 expected
    // prints 1.50. With an expected count of zero it prints 0.00 rather than dividing by zero.
    const QString figures =
        QStringLiteral("4等以上 %1 回、期待値 %2 回の %3 倍、偶然なら %4〜%5 回に 95 % が収まる、"
                       "補正後 %6")
            .arg(spread.observed)
            .arg(decimal(spread.expected))
            .arg(QString::number(spread.expected > 0.0 ? spread.observed / spread.expected : 0.0,
                                 'f', 2))
            .arg(spread.usualLow)
            .arg(spread.usualHigh)
            .arg(p ? pText(*p) : QStringLiteral("p = —"));
    // A missing adjusted p is passed to the verdict as 1.0. Better and Worse return their own
    // sentence; AsChance breaks out of the switch to the neutral sentence below, which also serves
    // any value the switch does not list.
    switch (stats::verdict(spread, p.value_or(1.0))) {
    case stats::Verdict::Better:
        return QStringLiteral(
                   "データ絞込モード（%1）は、でたらめに選んだ数字より多く当たっています。")
            .arg(figures);
    case stats::Verdict::Worse:
        return QStringLiteral(
                   "データ絞込モード（%1）は、でたらめに選んだ数字より当たりが少なめです。")
            .arg(figures);
    case stats::Verdict::AsChance:
        break;
    }
    return QStringLiteral("データ絞込モードの当たりが、でたらめに選んだ数字と違うとは言えません"
                          "（%1）。")
        .arg(figures);
}

QString backtestSentence(const stats::Backtest& result, const stats::TestFamily& tests)
{
    // Index TierCount is the extra total row (4等以上), the same row that tierRowName and tallyAt
    // give for row == TierCount. The whim part quotes its mean and 95 % range, not the wins of one
    // run.
    const stats::WinRange& whim = result.whimRanges[stats::TierCount];
    return headline(result.narrowingSpread, tests) +
           QStringLiteral("気まぐれモードは数字をでたらめに選ぶ方法そのものなので、その当たりは"
                          "偶然の結果で、良し悪しを表しません（4等以上は平均 %1 回、95 % が "
                          "%2〜%3 回に収まります）。グラフの気まぐれモードの線は、その 1 通りの"
                          "例です。")
               .arg(decimal(result.whim.anyPrize.expected))
               .arg(whim.low)
               .arg(whim.high);
}

QString tierRowName(int row)
{
    // Rows 0 to TierCount − 1 are single tiers and row TierCount is the total, which is why both
    // tables have TierCount + 1 rows.
    return row < stats::TierCount ? tierName(stats::tierAt(row))
                                  : QStringLiteral("4等以上（合計）");
}

const stats::TierTally& tallyAt(const stats::MethodRecord& record, int row)
{
    return row < stats::TierCount ? record.tiers[static_cast<std::size_t>(row)] : record.anyPrize;
}

// Data narrowing's wins beside what random sets win on average. The one test of them is the
// headline's; the table only describes.
void fillNarrowingTable(QTableWidget* table, const stats::Backtest* result)
{
    // Runs once with nullptr from the constructor and again on each result or reset. Without a
    // result, columns 1 and 2 get a dash with sort key 0, while column 0 always gets its tier
    // name.
    table->setRowCount(stats::TierCount + 1);
    for (int row = 0; row <= stats::TierCount; ++row) {
        table->setItem(row, 0, new QTableWidgetItem(tierRowName(row)));
        if (!result) {
            for (int column = 1; column < 3; ++column)
                table->setItem(row, column, new SortableItem(QStringLiteral("—"), 0));
            continue;
        }
        const stats::TierTally& tally = tallyAt(result->narrowing, row);
        table->setItem(row, 1, new SortableItem(grouped(tally.observed), tally.observed));
        table->setItem(row, 2, new SortableItem(decimal(tally.expected), tally.expected));
    }
}

// Whim as what it is: its exact mean and where 95 % of its runs fall, not one seed's wins.
void fillWhimTable(QTableWidget* table, const stats::Backtest* result)
{
    table->setRowCount(stats::TierCount + 1);
    for (int row = 0; row <= stats::TierCount; ++row) {
        table->setItem(row, 0, new QTableWidgetItem(tierRowName(row)));
        if (!result) {
            for (int column = 1; column < 3; ++column)
                table->setItem(row, column, new SortableItem(QStringLiteral("—"), 0));
            continue;
        }
        const stats::TierTally& tally = tallyAt(result->whim, row);
        const stats::WinRange& range = result->whimRanges[static_cast<std::size_t>(row)];
        table->setItem(row, 1, new SortableItem(decimal(tally.expected), tally.expected));
        // Column 2 shows the range as low〜high but sorts by its low end only.
        table->setItem(
            row, 2,
            new SortableItem(QStringLiteral("%1〜%2").arg(grouped(range.low), grouped(range.high)),
                             range.low));
    }
}

} // namespace

BacktestPage::BacktestPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("backtestPage"));
    sentence_ = makeSentence(this, QStringLiteral("backtestSentence"));
    auto* note = new QLabel(
        QStringLiteral("2 回目以降の各回について、その前の回までのデータだけで両モードの予想"
                       "（15 組ずつ、データ絞込モードは 31 個すべてを候補）を作り、その回の"
                       "当選番号と照らし合わせました。期待値は、でたらめに選んだ 5 個の組が"
                       "同じ数だけあったときの当たり数の平均です。上の文のデータ絞込モードの範囲と"
                       " p 値は、同じ予想の組に公平な抽せんを何千回も当てはめて求め、この画面の"
                       "ほかの検定とまとめて補正しました。気まぐれモードの表は、1 回分の結果では"
                       "なく、でたらめな組の当たり数の平均と、その 95 % が収まる範囲です。"),
        this);
    note->setObjectName(QStringLiteral("backtestNote"));
    note->setWordWrap(true);

    const QStringList narrowingHeaders = {QStringLiteral("等級"), QStringLiteral("当たり"),
                                          QStringLiteral("期待値")};
    const QStringList whimHeaders = {QStringLiteral("等級"), QStringLiteral("平均"),
                                     QStringLiteral("95 % の範囲")};
    auto* tables = new QHBoxLayout;
    for (game::Method method : {game::Method::DataNarrowing, game::Method::Whim}) {
        const bool narrowing = method == game::Method::DataNarrowing;
        auto* group = new QGroupBox(methodName(method), this);
        // Each pass builds one method's group. The conditional on the left of the assignment
        // stores the table in narrowingTable_ or whimTable_, and the placeholder fill runs before
        // fitHeightToRows so the height fits all TierCount + 1 rows.
        QTableWidget* table = makeTable(
            group, narrowing ? QStringLiteral("narrowingTable") : QStringLiteral("whimTable"),
            narrowing ? narrowingHeaders : whimHeaders);
        (narrowing ? narrowingTable_ : whimTable_) = table;
        table->setAccessibleName(group->title());
        nameRowsByColumn(table, 0);
        (narrowing ? fillNarrowingTable : fillWhimTable)(table, nullptr);
        fitHeightToRows(table);
        auto* groupLayout = new QVBoxLayout(group);
        groupLayout->addWidget(table);
        tables->addWidget(group);
    }

    chart_ = new CumulativeChart(this);
    chart_->setObjectName(QStringLiteral("cumulativeChart"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sentence_);
    layout->addWidget(note);
    layout->addLayout(tables);
    // Stretch 1 gives the chart all spare height; the sentence, note and tables keep their natural
    // height.
    layout->addWidget(chart_, 1);
}

ChartView* BacktestPage::chart() const
{
    return chart_;
}

void BacktestPage::showResult(const stats::Backtest& result)
{
    // The copy is kept so setTests can rebuild the headline later. The tables read from this copy,
    // while the chart takes its series from the argument.
    result_ = result;
    sentence_->setText(backtestSentence(*result_, tests_));
    fillNarrowingTable(narrowingTable_, &*result_);
    fillWhimTable(whimTable_, &*result_);
    chart_->setSeries(result.narrowing.cumulativeWins, result.whim.cumulativeWins,
                      result.narrowingSpread);
}

void BacktestPage::setTests(const stats::TestFamily& tests)
{
    tests_ = tests;
    // With no result, whatever reason text showNoResult left stays in place.
    if (result_)
        sentence_->setText(backtestSentence(*result_, tests_));
}

void BacktestPage::showNoResult(int drawCount, bool cancelled)
{
    result_.reset();
    fillNarrowingTable(narrowingTable_, nullptr);
    fillWhimTable(whimTable_, nullptr);
    QString text;
    // Fewer than two draws is checked first, so that message wins even when the run was also
    // cancelled. Any other case without a result reads as still at work.
    if (drawCount < 2)
        text = QStringLiteral("過去成績を出すには 2 回分以上の抽選データが必要です。");
    else if (cancelled)
        text = QStringLiteral("計算を中止しました。「再計算」で始めからやり直せます。");
    else
        text = QStringLiteral("過去の抽選で試しています…");
    sentence_->setText(text);
    chart_->clear(text);
}

} // namespace ui
