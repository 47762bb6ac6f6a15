/*
 * Shows how often pairs of numbers came out together. setFigures fills the heat map and the
 * top-pairs table from stats::PairFigures and puts the page into its waiting state; showChance
 * then delivers the simulated range of the largest count, or reports that the simulation was
 * cancelled. setTests supplies the family of tests whose adjusted p-value and verdict the sentence
 * quotes. figures_, chance_, cancelled_ and tests_ are kept so that any of the three calls can
 * rebuild the sentence from the latest of each.
 */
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

// Passed to stats::topPairs as the list's length, with MostListedPairs as the cap when ties run
// past it.
constexpr std::size_t TopPairCount = 10;
// Ties at the cut lengthen the list up to this many rows; a longer tie is counted instead.
constexpr std::size_t MostListedPairs = 20;

QString pairName(const stats::Pair& pair)
{
    return QStringLiteral("%1 と %2").arg(pair.low).arg(pair.high);
}

QString pairSentence(const stats::PairFigures& figures,
                     const std::optional<stats::LargestPairChance>& chance, bool cancelled,
                     const stats::TestFamily& tests)
{
    // With no draws there is no ranked pair to read, so this check must come before front().
    if (figures.drawCount == 0)
        return QStringLiteral("抽選データがありません。");
    // The front of ranked is read as the most frequent pair, and every pair with the same count is
    // folded into the name below.
    const stats::Pair& top = figures.ranked.front();
    // With counts 41, 41, 39 at the front, tied is 2 and the name reads "a と b ほか 1 組".
    const auto tied =
        std::count_if(figures.ranked.begin(), figures.ranked.end(),
                      [&top](const stats::Pair& pair) { return pair.count == top.count; });
    // A tie is named as one: no pair of those is more frequent than the others.
    const QString names =
        tied > 1 ? QStringLiteral("%1 ほか %2 組").arg(pairName(top)).arg(tied - 1) : pairName(top);
    const QString largest =
        QStringLiteral("最も多い組み合わせ（%1、%2 回）").arg(names).arg(top.count);
    // No chance yet: the simulation is either still running or stopped, and the sentence says
    // which without giving a verdict.
    if (!chance) {
        if (cancelled)
            return largest + QStringLiteral("が偶然の範囲かどうかは、計算を中止したため"
                                            "わかりません。");
        return largest + QStringLiteral("が偶然の範囲かどうかを計算しています…");
    }
    // The quoted p-value is the family's adjusted one, and the verdict also comes from the family
    // rather than from the simulated range. A missing adjusted value shows as "p = —".
    const std::optional<double> p = tests.adjusted(stats::family::LargestPair);
    const QString test =
        QStringLiteral("（補正後 %1）").arg(p ? pText(*p) : QStringLiteral("p = —"));
    if (tests.beyondChance(stats::family::LargestPair))
        return largest + QStringLiteral("は、偶然ではめったに出ない回数です%1。").arg(test);
    return largest + QStringLiteral("が偶然より多いとは言えません%1。").arg(test);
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
    // The table's screen-reader name repeats the caption above it.
    topPairsTable_->setAccessibleName(topCaption->text());
    // Rows are named by the pair column, such as "3 と 17", rather than by rank.
    nameRowsByColumn(topPairsTable_, 1);
    tiesLeftOut_ = new QLabel(this);
    tiesLeftOut_->setObjectName(QStringLiteral("pairTiesLeftOut"));
    tiesLeftOut_->setWordWrap(true);
    range_ = new QLabel(this);
    range_->setObjectName(QStringLiteral("pairRange"));
    range_->setWordWrap(true);

    auto* side = new QVBoxLayout;
    side->addWidget(topCaption);
    side->addWidget(topPairsTable_);
    side->addWidget(tiesLeftOut_);
    side->addWidget(range_);
    side->addStretch(1);
    auto* body = new QHBoxLayout;
    // The heat map and the side column share the width 3 to 2.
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
    // With no draws, no top list is asked for, so the loop below writes no rows and the table
    // empties.
    const bool drawn = figures_.drawCount > 0;
    const stats::TopPairs top =
        drawn ? stats::topPairs(figures_, TopPairCount, MostListedPairs) : stats::TopPairs{};
    // The pairs listed in the table are the ones the heat map marks.
    std::vector<stats::Pair> marked;
    for (const stats::RankedPair& ranked : top.shown)
        marked.push_back(ranked.pair);
    heatMap_->setPairs(figures_, marked);
    topPairsTable_->setRowCount(static_cast<int>(top.shown.size()));
    for (int row = 0; row < topPairsTable_->rowCount(); ++row) {
        const stats::RankedPair& ranked = top.shown[static_cast<std::size_t>(row)];
        const stats::Pair& pair = ranked.pair;
        // Pairs with equal counts share their place, and the place says it is shared.
        const bool tied =
            std::count_if(top.shown.begin(), top.shown.end(),
                          [&ranked](const auto& other) { return other.rank == ranked.rank; }) > 1;
        const QString rank =
            tied ? QStringLiteral("%1（同順）").arg(ranked.rank) : QString::number(ranked.rank);
        // The rank column sorts by the number, not by text that may end in （同順）.
        topPairsTable_->setItem(row, 0, new SortableItem(rank, ranked.rank));
        auto* name = new QTableWidgetItem(pairName(pair));
        name->setTextAlignment(Qt::AlignCenter);
        topPairsTable_->setItem(row, 1, name);
        topPairsTable_->setItem(row, 2, new SortableItem(QString::number(pair.count), pair.count));
        // Ratio to the expectation: 46 against an expected 23.0 reads "2.00 倍".
        const double ratio = pair.count / figures_.expected;
        topPairsTable_->setItem(
            row, 3, new SortableItem(QStringLiteral("%1 倍").arg(ratio, 0, 'f', 2), ratio));
    }
    // leftOut is how many tied pairs are not shown, and leftOutCount is the count they share. The
    // note is hidden when no pair is left out.
    if (top.leftOut > 0)
        tiesLeftOut_->setText(QStringLiteral("ほかに %1 回の組み合わせが %2 組あり、同じ順位に"
                                             "並ぶため表には載せていません。")
                                  .arg(top.leftOutCount)
                                  .arg(top.leftOut));
    else
        tiesLeftOut_->clear();
    tiesLeftOut_->setVisible(top.leftOut > 0);
    // Height and width are fitted after filling because both measure the rows just written.
    fitHeightToRows(topPairsTable_);
    fitWidthToColumns(topPairsTable_);
    // New figures make any earlier simulation stale, so the page returns to waiting. A later
    // showChance is what completes the range and the sentence.
    showChance(std::nullopt, false);
}

void PairsPage::setTests(const stats::TestFamily& tests)
{
    tests_ = tests;
    showSentence();
}

void PairsPage::showChance(const std::optional<stats::LargestPairChance>& chance, bool cancelled)
{
    // Kept so that a later setTests rebuilds the same sentence.
    chance_ = chance;
    cancelled_ = cancelled;
    showSentence();
    if (chance) {
        // The largest of 465 counts stands well above the expectation in every history: its usual
        // range, also as a ratio, is what the table's ratios are read against.
        range_->setText(
            QStringLiteral(
                "偶然だけでも、最も多い組み合わせはふつう %1〜%2 回（期待値の %3〜%4 倍）"
                "になります（%5 回分の公平な抽選を %6 通り試した結果の 95 %）。")
                .arg(chance->usualLow)
                .arg(chance->usualHigh)
                .arg(QString::number(chance->usualLow / figures_.expected, 'f', 2),
                     QString::number(chance->usualHigh / figures_.expected, 'f', 2))
                .arg(grouped(figures_.drawCount))
                .arg(grouped(chance->histories)));
    } else if (figures_.drawCount == 0) {
        // With no draws there is no range to wait for.
        range_->clear();
    } else {
        range_->setText(cancelled ? QStringLiteral("偶然の範囲: 計算を中止しました。")
                                  : QStringLiteral("偶然の範囲: 計算中…"));
    }
}

void PairsPage::showSentence()
{
    sentence_->setText(pairSentence(figures_, chance_, cancelled_, tests_));
}

} // namespace ui
