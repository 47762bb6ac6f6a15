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

// The same neutral mark as the chart's: one colour for above and below alike.
const QColor OutsideMark(0x55, 0x55, 0x55);

QString percentOf(double share)
{
    return QString::number(share * 100.0, 'f', 1) + QStringLiteral(" %");
}

QString outsideSentence(const stats::ChanceBand& band)
{
    return QStringLiteral("帯は 1 つの数字の偶然の範囲で、公平な抽せんでも 31 個中 %1 個ほどは"
                          "その外に出ます。どの数字の回数も、次の回に出やすいかどうかについては"
                          "何も教えません。")
        .arg(QString::number(band.outsideByChance, 'f', 1));
}

// The whole history, read with every test of the window: the verdict, how large the spread is,
// and, when nothing is found, what the test could have found.
QString fullSentence(const QString& scope, const stats::NumberFigures& figures,
                     const stats::TestFamily& tests)
{
    const stats::Uniformity& uniformity = figures.uniformity;
    const std::optional<double> p = tests.adjusted(stats::family::Counts);
    const QString test = QStringLiteral("（ばらつきは偶然の %1 倍、カイ二乗検定、補正後 %2）")
                             .arg(QString::number(uniformity.spreadRatio, 'f', 2),
                                  p ? pText(*p) : QStringLiteral("p = —"));
    if (tests.beyondChance(stats::family::Counts))
        return QStringLiteral("%1の出現回数のばらつきは偶然にしては大きすぎます%2。")
                   .arg(scope, test) +
               outsideSentence(figures.band);
    // Holm finds a test whose p-value is under the level divided by the family's size, whatever
    // the others: what it could find is at least what that level finds.
    const double level = stats::SignificanceLevel / std::max(tests.size(), 1);
    const double share = stats::detectableShare(figures.drawCount, level);
    QString power;
    if (share < 1.0)
        power = QStringLiteral("%1 回分のデータなら、出る割合が %2 から %3 に変わった数字は"
                               " 80 % 以上の確率で見つかります。")
                    .arg(grouped(figures.drawCount), percentOf(5.0 / 31.0), percentOf(share));
    return QStringLiteral("%1の出現回数のばらつきが偶然より大きいとは言えません%2。")
               .arg(scope, test) +
           power + outsideSentence(figures.band);
}

// The latest draws are looked at anew every week, so they are described, not judged: a verdict
// would be a fresh chance of a false alarm at every look.
QString recentSentence(const QString& scope, const stats::NumberFigures& figures)
{
    const double share = stats::detectableShare(figures.recentDraws, stats::SignificanceLevel);
    QString power;
    if (share < 1.0)
        power = QStringLiteral("%1 回分では、出る割合が %2 から %3 に変わった数字でさえ、偶然と"
                               "見分けられるのは 80 % ほどです。")
                    .arg(grouped(figures.recentDraws), percentOf(5.0 / 31.0), percentOf(share));
    return QStringLiteral("%1の出現回数のばらつきは偶然の %2 倍です。毎週入れ替わる回なので、"
                          "偶然かどうかの判定はしません。")
               .arg(scope, QString::number(figures.recentUniformity.spreadRatio, 'f', 2)) +
           power + outsideSentence(figures.recentBand);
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

// A count outside its band, marked by an arrow in a neutral colour and told in its tip: a mark of
// where it lies, not of a number to favour or avoid.
void markOutside(CountItem* item, int count, stats::BandSide side, const stats::ChanceBand& band)
{
    const bool above = side == stats::BandSide::Above;
    item->setText(QString::number(count) + (above ? QStringLiteral(" ▲") : QStringLiteral(" ▼")));
    item->setMarkColour(OutsideMark);
    item->setToolTip(QStringLiteral("1 つの数字の偶然の範囲（%1〜%2 回）より%3。公平な抽せんでも"
                                    "31 個中 %4 個ほどは範囲の外に出ます。次の回に出やすい、"
                                    "出にくいという意味ではありません。")
                         .arg(decimal(std::max(band.low, 0.0)), decimal(band.high),
                              above ? QStringLiteral("多い") : QStringLiteral("少ない"),
                              QString::number(band.outsideByChance, 'f', 1)));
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
    // A sortable column of waits reads as a list of numbers "due" to come: the caveat goes with it.
    const QString waits = QStringLiteral("「最後に出てから」の回数が長い数字も、次の回に出る確率は"
                                         "ほかの数字と同じ 5/31 です。");
    table_->horizontalHeaderItem(4)->setToolTip(waits);
    auto* waitsNote = new QLabel(waits, this);
    waitsNote->setObjectName(QStringLiteral("waitsNote"));
    waitsNote->setWordWrap(true);

    auto* chartColumn = new QVBoxLayout;
    chartColumn->addLayout(rangeRow);
    chartColumn->addWidget(chart_, 1);
    auto* tableColumn = new QVBoxLayout;
    tableColumn->addWidget(table_, 1);
    tableColumn->addWidget(waitsNote);
    auto* body = new QHBoxLayout;
    body->addLayout(chartColumn, 1);
    body->addLayout(tableColumn);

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
    showSentence();
}

void CountsPage::setTests(const stats::TestFamily& tests)
{
    tests_ = tests;
    showSentence();
}

void CountsPage::showSentence()
{
    const bool recent = rangeBox_->currentIndex() == 1;
    if (figures_.drawCount == 0)
        sentence_->setText(QStringLiteral("抽選データがありません。"));
    else if (recent)
        sentence_->setText(
            recentSentence(QStringLiteral("直近 %1 回").arg(figures_.recentDraws), figures_));
    else
        sentence_->setText(fullSentence(QStringLiteral("全 %1 回").arg(grouped(figures_.drawCount)),
                                        figures_, tests_));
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
