#include "ui/analysis/backtest_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "stats/verdicts.h"
#include "ui/analysis/analysis_charts.h"
#include "ui/analysis/page_parts.h"

namespace ui {

namespace {

const char* methodName(stats::Method method)
{
    return method == stats::Method::DataNarrowing ? "データ絞込モード" : "気まぐれモード";
}

QString backtestSentence(const stats::Backtest& result)
{
    QStringList better;
    QStringList worse;
    for (stats::Method method : {stats::Method::DataNarrowing, stats::Method::Whim}) {
        const stats::TierTally& any = result.of(method).anyPrize;
        const QString detail = QStringLiteral("%1（4等以上 %2 回、偶然なら %3 回、%4）")
                                   .arg(QString::fromUtf8(methodName(method)))
                                   .arg(any.observed)
                                   .arg(decimal(any.expected))
                                   .arg(pText(any.pValue));
        switch (stats::verdict(any)) {
        case stats::Verdict::Better:
            better << detail;
            break;
        case stats::Verdict::Worse:
            worse << detail;
            break;
        case stats::Verdict::AsChance:
            break;
        }
    }
    QString sentence;
    if (better.isEmpty()) {
        sentence = QStringLiteral("どちらの方法も、でたらめに選んだ数字より多く当たったとは言えま"
                                  "せん（4等以上: データ絞込モード %1 回、気まぐれモード %2 回、"
                                  "偶然なら %3 回）。")
                       .arg(result.narrowing.anyPrize.observed)
                       .arg(result.whim.anyPrize.observed)
                       .arg(decimal(result.narrowing.anyPrize.expected));
    } else {
        sentence = better.join(QStringLiteral("、")) +
                   QStringLiteral("は、でたらめに選んだ数字より多く当たっています。");
    }
    if (!worse.isEmpty())
        sentence += worse.join(QStringLiteral("、")) +
                    QStringLiteral("は、でたらめに選んだ数字より当たりが少なめです。");
    return sentence;
}

const QStringList TierNames = {QStringLiteral("1等"), QStringLiteral("2等"), QStringLiteral("3等"),
                               QStringLiteral("4等"), QStringLiteral("4等以上（合計）")};

void fillTierTable(QTableWidget* table, const stats::MethodRecord* record)
{
    table->setRowCount(static_cast<int>(TierNames.size()));
    for (int row = 0; row < TierNames.size(); ++row) {
        auto* name = new QTableWidgetItem(TierNames.at(row));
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
        auto* p = new SortableItem(pNumber(tally.pValue), tally.pValue);
        if (stats::verdict(tally) != stats::Verdict::AsChance) {
            QFont bold = p->font();
            bold.setBold(true);
            p->setFont(bold);
        }
        table->setItem(row, 3, p);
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
                       "同じ数だけあったときの当たり数です。"),
        this);
    note->setObjectName(QStringLiteral("backtestNote"));
    note->setWordWrap(true);

    const QStringList headers = {QStringLiteral("等級"), QStringLiteral("当たり"),
                                 QStringLiteral("期待値"), QStringLiteral("p値")};
    auto* tables = new QHBoxLayout;
    for (stats::Method method : {stats::Method::DataNarrowing, stats::Method::Whim}) {
        const bool narrowing = method == stats::Method::DataNarrowing;
        auto* group = new QGroupBox(QString::fromUtf8(methodName(method)), this);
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
    fillTierTable(narrowingTable_, &result.narrowing);
    fillTierTable(whimTable_, &result.whim);
    chart_->setSeries(result.narrowing.cumulativeWins, result.whim.cumulativeWins,
                      stats::engine::SetsPerRun * result.anyPrizeChance, result.anyPrizeChance,
                      stats::engine::SetsPerRun);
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
