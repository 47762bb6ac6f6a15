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

QString headline(const stats::FairSpread& spread)
{
    const QString figures = QStringLiteral("4等以上 %1 回、偶然なら %2〜%3 回に 95 % が収まる、%4")
                                .arg(spread.observed)
                                .arg(spread.usualLow)
                                .arg(spread.usualHigh)
                                .arg(pText(spread.pValue));
    switch (stats::verdict(spread)) {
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
    return QStringLiteral(
               "データ絞込モードの当たりは、でたらめに選んだ数字と変わらない範囲です（%1）。")
        .arg(figures);
}

QString backtestSentence(const stats::Backtest& result)
{
    const stats::TierTally& whim = result.whim.anyPrize;
    return headline(result.narrowingSpread) +
           QStringLiteral("気まぐれモードは数字をでたらめに選ぶ方法そのものなので、その当たり"
                          "（4等以上 %1 回、期待値 %2 回）は偶然の結果で、良し悪しを表しません。")
               .arg(whim.observed)
               .arg(decimal(whim.expected));
}

QString tierRowName(int row)
{
    return row < stats::TierCount ? tierName(stats::tierAt(row))
                                  : QStringLiteral("4等以上（合計）");
}

// `adjusted` holds the record's p-values, tiers then the total, adjusted over both tables.
void fillTierTable(QTableWidget* table, const stats::MethodRecord* record,
                   const double* adjusted = nullptr)
{
    table->setRowCount(stats::TierCount + 1);
    for (int row = 0; row <= stats::TierCount; ++row) {
        auto* name = new QTableWidgetItem(tierRowName(row));
        table->setItem(row, 0, name);
        if (!record) {
            for (int column = 1; column < 4; ++column)
                table->setItem(row, column, new SortableItem(QStringLiteral("—"), 0));
            continue;
        }
        const stats::TierTally& tally = row < stats::TierCount
                                            ? record->tiers[static_cast<std::size_t>(row)]
                                            : record->anyPrize;
        table->setItem(row, 1, new SortableItem(grouped(tally.observed), tally.observed));
        table->setItem(row, 2, new SortableItem(decimal(tally.expected), tally.expected));
        const double p = adjusted[row];
        table->setItem(row, 3, new SortableItem(pNumber(p), p));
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
                       "同じ数だけあったときの当たり数です。p 値は、偶然だけでもこれほどの差が出る"
                       "確率です。上の文のデータ絞込モードの範囲と p 値は、同じ予想の組に公平な"
                       "抽選を何千回も当てはめて求めました。表の p 値は、10 個を一度に"
                       "見ることを考えて Holm の方法で補正してあります。"),
        this);
    note->setObjectName(QStringLiteral("backtestNote"));
    note->setWordWrap(true);

    const QStringList headers = {QStringLiteral("等級"), QStringLiteral("当たり"),
                                 QStringLiteral("期待値"), QStringLiteral("p値（補正後）")};
    auto* tables = new QHBoxLayout;
    for (game::Method method : {game::Method::DataNarrowing, game::Method::Whim}) {
        const bool narrowing = method == game::Method::DataNarrowing;
        auto* group = new QGroupBox(methodName(method), this);
        QTableWidget* table = makeTable(
            group, narrowing ? QStringLiteral("narrowingTable") : QStringLiteral("whimTable"),
            headers);
        (narrowing ? narrowingTable_ : whimTable_) = table;
        table->setAccessibleName(group->title());
        nameRowsByColumn(table, 0);
        fillTierTable(table, nullptr);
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
    layout->addWidget(chart_, 1);
}

ChartView* BacktestPage::chart() const
{
    return chart_;
}

void BacktestPage::showResult(const stats::Backtest& result)
{
    sentence_->setText(backtestSentence(result));
    std::vector<double> raw;
    for (const stats::MethodRecord* record : {&result.narrowing, &result.whim}) {
        for (const stats::TierTally& tally : record->tiers)
            raw.push_back(tally.pValue);
        raw.push_back(record->anyPrize.pValue);
    }
    const std::vector<double> adjusted = stats::holmAdjusted(raw);
    fillTierTable(narrowingTable_, &result.narrowing, adjusted.data());
    fillTierTable(whimTable_, &result.whim, adjusted.data() + stats::TierCount + 1);
    chart_->setSeries(result.narrowing.cumulativeWins, result.whim.cumulativeWins,
                      result.narrowingSpread);
}

void BacktestPage::showNoResult(int drawCount, bool cancelled)
{
    fillTierTable(narrowingTable_, nullptr);
    fillTierTable(whimTable_, nullptr);
    QString text;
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
