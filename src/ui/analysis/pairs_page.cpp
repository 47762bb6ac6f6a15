#include "ui/analysis/pairs_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "stats/verdicts.h"
#include "ui/analysis/analysis_charts.h"
#include "ui/analysis/page_parts.h"

namespace ui {

namespace {

constexpr std::size_t TopPairCount = 10;

QString pairName(const stats::Pair& pair)
{
    return QStringLiteral("%1 と %2").arg(pair.low).arg(pair.high);
}

QString pairSentence(const stats::PairFigures& figures,
                     const std::optional<stats::LargestPairChance>& chance, bool cancelled)
{
    if (figures.drawCount == 0)
        return QStringLiteral("抽選データがありません。");
    const stats::Pair& top = figures.ranked.front();
    const auto tied =
        std::count_if(figures.ranked.begin(), figures.ranked.end(),
                      [&top](const stats::Pair& pair) { return pair.count == top.count; });
    // A tie is named as one: no pair of those is more frequent than the others.
    const QString names =
        tied > 1 ? QStringLiteral("%1 ほか %2 組").arg(pairName(top)).arg(tied - 1) : pairName(top);
    const QString largest =
        QStringLiteral("最も多い組み合わせ（%1、%2 回）").arg(names).arg(top.count);
    if (!chance) {
        if (cancelled)
            return largest + QStringLiteral("が偶然の範囲かどうかは、計算を中止したため"
                                            "わかりません。");
        return largest + QStringLiteral("が偶然の範囲かどうかを計算しています…");
    }
    if (stats::beyondChance(*chance))
        return largest + QStringLiteral("は、偶然ではめったに出ない回数です（%1）。")
                             .arg(pText(chance->pValue));
    return largest + QStringLiteral("も偶然の範囲内です（%1）。").arg(pText(chance->pValue));
}

} // namespace

PairsPage::PairsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pairPage"));
    sentence_ = makeSentence(this, QStringLiteral("pairSentence"));

    heatMap_ = new PairHeatMap(this);
    heatMap_->setObjectName(QStringLiteral("heatMap"));

    auto* topCaption = new QLabel(QStringLiteral("よく一緒に出た組み合わせ"), this);
    topPairsTable_ = makeTable(this, QStringLiteral("topPairsTable"),
                               {QStringLiteral("順位"), QStringLiteral("組み合わせ"),
                                QStringLiteral("回数"), QStringLiteral("期待値との比")});
    topPairsTable_->setAccessibleName(topCaption->text());
    nameRowsByColumn(topPairsTable_, 1);
    range_ = new QLabel(this);
    range_->setObjectName(QStringLiteral("pairRange"));
    range_->setWordWrap(true);

    auto* side = new QVBoxLayout;
    side->addWidget(topCaption);
    side->addWidget(topPairsTable_);
    side->addWidget(range_);
    side->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(heatMap_, 3);
    body->addLayout(side, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sentence_);
    layout->addLayout(body, 1);
}

ChartView* PairsPage::chart() const
{
    return heatMap_;
}

void PairsPage::setFigures(const stats::PairFigures& figures)
{
    figures_ = figures;
    const std::size_t marked = std::min(TopPairCount, figures_.ranked.size());
    const std::vector<stats::Pair> top(
        figures_.ranked.begin(), figures_.ranked.begin() + static_cast<std::ptrdiff_t>(marked));
    const bool drawn = figures_.drawCount > 0;
    heatMap_->setPairs(figures_, drawn ? top : std::vector<stats::Pair>{});
    topPairsTable_->setRowCount(drawn ? static_cast<int>(marked) : 0);
    for (int row = 0; row < topPairsTable_->rowCount(); ++row) {
        const stats::Pair& pair = top[static_cast<std::size_t>(row)];
        topPairsTable_->setItem(row, 0, new SortableItem(QString::number(row + 1), row + 1));
        auto* name = new QTableWidgetItem(pairName(pair));
        name->setTextAlignment(Qt::AlignCenter);
        topPairsTable_->setItem(row, 1, name);
        topPairsTable_->setItem(row, 2, new SortableItem(QString::number(pair.count), pair.count));
        const double ratio = pair.count / figures_.expected;
        topPairsTable_->setItem(
            row, 3, new SortableItem(QStringLiteral("%1 倍").arg(ratio, 0, 'f', 2), ratio));
    }
    fitHeightToRows(topPairsTable_);
    fitWidthToColumns(topPairsTable_);
    showChance(std::nullopt, false);
}

void PairsPage::showChance(const std::optional<stats::LargestPairChance>& chance, bool cancelled)
{
    sentence_->setText(pairSentence(figures_, chance, cancelled));
    if (chance) {
        range_->setText(
            QStringLiteral("偶然だけでも、最も多い組み合わせはふつう %1〜%2 回になります"
                           "（%3 回分の公平な抽選を %4 通り試した結果の 95 %）。")
                .arg(chance->usualLow)
                .arg(chance->usualHigh)
                .arg(grouped(figures_.drawCount))
                .arg(grouped(chance->histories)));
    } else if (figures_.drawCount == 0) {
        range_->clear();
    } else {
        range_->setText(cancelled ? QStringLiteral("偶然の範囲: 計算を中止しました。")
                                  : QStringLiteral("偶然の範囲: 計算中…"));
    }
}

} // namespace ui
