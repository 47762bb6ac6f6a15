#include "ui/analysis/counts_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "stats/verdicts.h"
#include "ui/analysis/analysis_charts.h"
#include "ui/analysis/page_parts.h"
#include "ui/look/accessibility.h"
#include "ui/look/focus_marks.h"

namespace ui {

namespace {

// Speaks of the draws the chart shows. No sentence suggests favouring or avoiding a number: even
// a clear spread says nothing about which numbers come next.
QString uniformitySentence(const QString& scope, const stats::Uniformity& uniformity,
                           const stats::ChanceBand& band)
{
    const QString test = QStringLiteral("（カイ二乗検定、%1）").arg(pText(uniformity.pValue));
    const QString outside = QStringLiteral("帯の外に出る数字は、公平な抽選でも 31 個中 %1 個ほど"
                                           "あるのがふつうです。")
                                .arg(QString::number(band.outsideByChance, 'f', 1));
    if (stats::beyondChance(uniformity))
        return QStringLiteral("%1の出現回数のばらつきは偶然にしては大きすぎます%2。")
                   .arg(scope, test) +
               outside;
    return QStringLiteral("%1の出現回数のばらつきは偶然の範囲内です%2。公平な抽選でも、この程度の"
                          "ばらつきはよくあります。")
               .arg(scope, test) +
           outside;
}

// A count, in the colour of its mark when it has one: made readable on the table's base as it is
// drawn, so a dark or a high-contrast palette keeps it legible.
class CountItem : public SortableItem
{
public:
    using SortableItem::SortableItem;
    void setMarkColour(const QColor& colour) { mark_ = colour; }
    QVariant data(int role) const override
    {
        if (role == Qt::ForegroundRole && mark_.isValid() && tableWidget())
            return QBrush(readableOn(mark_, {tableWidget()->palette().color(QPalette::Base)}));
        return SortableItem::data(role);
    }

private:
    QColor mark_;
};

// A count outside the band chance gives, marked by an arrow and a colour, and told in its tip.
void markOutside(CountItem* item, int count, stats::BandSide side, const stats::ChanceBand& band)
{
    const bool above = side == stats::BandSide::Above;
    item->setText(QString::number(count) + (above ? QStringLiteral(" ▲") : QStringLiteral(" ▼")));
    item->setMarkColour(above ? QColor(0xB0, 0x1C, 0x1C) : QColor(0xB0, 0x60, 0x00));
    item->setToolTip(QStringLiteral("偶然の範囲（%1〜%2 回）より%3")
                         .arg(decimal(std::max(band.low, 0.0)), decimal(band.high),
                              above ? QStringLiteral("多い") : QStringLiteral("少ない")));
}

} // namespace

CountsPage::CountsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("countPage"));
    sentence_ = makeSentence(this, QStringLiteral("countSentence"));

    rangeBox_ = new QComboBox(this);
    rangeBox_->setObjectName(QStringLiteral("rangeBox"));
    connect(rangeBox_, &QComboBox::currentIndexChanged, this, &CountsPage::showChart);
    auto* rangeLabel = new QLabel(QStringLiteral("グラフの範囲(&G):"), this);
    rangeLabel->setBuddy(rangeBox_);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(rangeLabel);
    rangeRow->addWidget(rangeBox_);
    rangeRow->addStretch(1);

    chart_ = new CountChart(this);
    chart_->setObjectName(QStringLiteral("countChart"));

    table_ =
        makeTable(this, QStringLiteral("countTable"),
                  {QStringLiteral("番号"), QStringLiteral("出現回数"), QStringLiteral("直近100回"),
                   QStringLiteral("期待値"), QStringLiteral("最後に出てから")});
    table_->setSortingEnabled(true);
    sortFromContextMenu(table_);
    table_->setAccessibleName(QStringLiteral("出現回数の表"));
    nameRowsByColumn(table_, 0);

    auto* chartColumn = new QVBoxLayout;
    chartColumn->addLayout(rangeRow);
    chartColumn->addWidget(chart_, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(chartColumn, 1);
    body->addWidget(table_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sentence_);
    layout->addLayout(body, 1);
}

ChartView* CountsPage::chart() const
{
    return chart_;
}

void CountsPage::setFigures(const stats::NumberFigures& figures)
{
    figures_ = figures;
    {
        const QSignalBlocker blocker(rangeBox_);
        const int range = std::max(rangeBox_->currentIndex(), 0);
        rangeBox_->clear();
        rangeBox_->addItem(QStringLiteral("全 %1 回").arg(grouped(figures_.drawCount)));
        rangeBox_->addItem(QStringLiteral("直近 %1 回").arg(figures_.recentDraws));
        rangeBox_->setCurrentIndex(range);
    }
    showChart();
    fillTable();
}

void CountsPage::showChart()
{
    std::array<int, game::NumberCount> counts{};
    const bool recent = rangeBox_->currentIndex() == 1;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const stats::NumberFigure& figure = figures_.numbers[i];
        counts[i] = recent ? figure.recentCount : figure.count;
    }
    const QString scope = recent ? QStringLiteral("直近 %1 回").arg(figures_.recentDraws)
                                 : QStringLiteral("全 %1 回").arg(grouped(figures_.drawCount));
    const stats::ChanceBand& band = recent ? figures_.recentBand : figures_.band;
    chart_->setCounts(counts, band, scope + QStringLiteral("の出現回数"));
    sentence_->setText(
        figures_.drawCount == 0
            ? QStringLiteral("抽選データがありません。")
            : uniformitySentence(scope, recent ? figures_.recentUniformity : figures_.uniformity,
                                 band));
}

void CountsPage::fillTable()
{
    table_->setSortingEnabled(false);
    table_->setRowCount(game::NumberCount);
    const stats::ChanceBand& band = figures_.band;
    for (int row = 0; row < game::NumberCount; ++row) {
        const stats::NumberFigure& figure = figures_.numbers[static_cast<std::size_t>(row)];
        table_->setItem(row, 0, new SortableItem(QString::number(figure.number), figure.number));
        auto* count = new CountItem(QString::number(figure.count), figure.count);
        const stats::BandSide side = stats::sideOf(figure.count, band);
        if (side != stats::BandSide::Inside)
            markOutside(count, figure.count, side, band);
        table_->setItem(row, 1, count);
        table_->setItem(row, 2,
                        new SortableItem(QString::number(figure.recentCount), figure.recentCount));
        table_->setItem(row, 3, new SortableItem(decimal(band.expected), band.expected));
        // Never drawn sorts after every number that was.
        const QString since = !figure.drawsSince ? QStringLiteral("出ていない")
                              : *figure.drawsSince == 0
                                  ? QStringLiteral("最新回に出た")
                                  : QStringLiteral("%1 回").arg(*figure.drawsSince);
        table_->setItem(row, 4, new SortableItem(since, figure.drawsSince.value_or(1 << 30)));
    }
    table_->setSortingEnabled(true);
    table_->sortItems(0);
    fitWidthToColumns(table_);
}

} // namespace ui
