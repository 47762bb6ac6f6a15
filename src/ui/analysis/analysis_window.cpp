#include "ui/analysis/analysis_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

#include "history/draw_history.h"
#include "services/window_printer.h"
#include "stats/engine_adapter.h"
#include "ui/analysis/analysis_charts.h"
#include "ui/look/look.h"
#include "ui/widgets/message_box.h"

namespace ui {

namespace {

constexpr double Significance = 0.05;

// Truncated rather than rounded below 0.1, so a p-value under 0.05 never reads "0.050".
QString pNumber(double p)
{
    if (p < 0.001)
        return QStringLiteral("< 0.001");
    if (p < 0.1)
        return QString::number(std::floor(p * 1000.0) / 1000.0, 'f', 3);
    return QString::number(p, 'f', 2);
}

QString pText(double p)
{
    const QString number = pNumber(p);
    return number.startsWith(u'<') ? QStringLiteral("p ") + number
                                   : QStringLiteral("p = ") + number;
}

QString decimal(double value)
{
    return QString::number(value, 'f', value < 10.0 ? 2 : 1);
}

QString grouped(int value)
{
    return QLocale(QLocale::Japanese).toString(value);
}

QString uniformitySentence(const stats::NumberFigures& figures)
{
    if (figures.drawCount == 0)
        return QStringLiteral("抽選データがありません。");
    const double p = figures.uniformity.pValue;
    if (p < Significance)
        return QStringLiteral("出現回数のばらつきは偶然にしては大きすぎます（%1）。"
                              "出やすい数字と出にくい数字があるのかもしれません。")
            .arg(pText(p));
    return QStringLiteral("出現回数のばらつきは偶然の範囲内です（%1）。").arg(pText(p));
}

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
    const QString largest =
        QStringLiteral("最も多い組み合わせ（%1、%2 回）").arg(pairName(top)).arg(top.count);
    if (!chance) {
        if (cancelled)
            return largest + QStringLiteral("が偶然の範囲かどうかは、計算を中止したため"
                                            "わかりません。");
        return largest + QStringLiteral("が偶然の範囲かどうかを計算しています…");
    }
    if (chance->pValue < Significance)
        return largest + QStringLiteral("は、偶然ではめったに出ない回数です（%1）。")
                             .arg(pText(chance->pValue));
    return largest + QStringLiteral("も偶然の範囲内です（%1）。").arg(pText(chance->pValue));
}

const char* methodName(game::Method method)
{
    return method == game::Method::DataNarrowing ? "データ絞込モード" : "気まぐれモード";
}

QString backtestSentence(const stats::Backtest& result)
{
    QStringList better;
    QStringList worse;
    for (game::Method method : {game::Method::DataNarrowing, game::Method::Whim}) {
        const stats::TierTally& any = result.of(method).anyPrize;
        const QString detail = QStringLiteral("%1（4等以上 %2 回、偶然なら %3 回、%4）")
                                   .arg(QString::fromUtf8(methodName(method)))
                                   .arg(any.observed)
                                   .arg(decimal(any.expected))
                                   .arg(pText(any.pValue));
        switch (stats::verdict(any, Significance)) {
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

// Sorts by a number kept beside the shown text.
class SortableItem : public QTableWidgetItem
{
public:
    SortableItem(const QString& text, double key) : QTableWidgetItem(text)
    {
        setData(Qt::UserRole, key);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    bool operator<(const QTableWidgetItem& other) const override
    {
        return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
    }
};

QTableWidget* makeTable(QWidget* parent, const QString& name, const QStringList& headers)
{
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

QLabel* makeSentence(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Every row as tall as the font needs and no taller, and the table as tall as its rows, so the
// short tables need no scroll bar at any scale.
void fitHeightToRows(QTableWidget* table)
{
    table->resizeRowsToContents();
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    table->setFixedHeight(height);
}

// As wide as every column needs, so only the rows ever scroll.
void fitWidthToColumns(QTableWidget* table)
{
    QHeaderView* header = table->horizontalHeader();
    header->setStretchLastSection(false);
    header->resizeSections(QHeaderView::ResizeToContents);
    int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < table->columnCount(); ++column)
        width += header->sectionSize(column);
    header->setStretchLastSection(true);
    table->setMinimumWidth(width);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
        if (stats::verdict(tally, Significance) != stats::Verdict::AsChance) {
            QFont bold = p->font();
            bold.setBold(true);
            p->setFont(bold);
        }
        table->setItem(row, 3, p);
    }
}

} // namespace

AnalysisWindow::AnalysisWindow(const history::DrawHistory& history, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("AnalysisWindow"));
    setWindowTitle(QStringLiteral("データ分析"));
    setWindowIcon(programIcon());

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->setAccessibleName(QStringLiteral("データ分析"));
    tabs_->addTab(buildCountsTab(), QStringLiteral("出現回数"));
    tabs_->addTab(buildPairsTab(), QStringLiteral("組み合わせ"));
    tabs_->addTab(buildBacktestTab(), QStringLiteral("過去成績"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buildStatusRow(), 1);
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(bottom);

    connect(&simulation_, &QFutureWatcherBase::progressValueChanged, this,
            &AnalysisWindow::updateProgress);
    connect(&backtest_, &QFutureWatcherBase::progressValueChanged, this,
            &AnalysisWindow::updateProgress);
    connect(&simulation_, &QFutureWatcherBase::finished, this, &AnalysisWindow::simulationFinished);
    connect(&backtest_, &QFutureWatcherBase::finished, this, &AnalysisWindow::backtestFinished);

    const QFontMetrics metrics(font());
    QSize size(metrics.height() * 72, metrics.height() * 50);
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);

    setHistory(history);
}

AnalysisWindow::~AnalysisWindow()
{
    stopWork();
}

bool AnalysisWindow::isWorking() const
{
    return simulationPending_ || backtestPending_;
}

QWidget* AnalysisWindow::wrapPage(QWidget* content, ChartView* chart, const QString& imageName)
{
    auto* page = new QWidget;
    auto* save = new QPushButton(QStringLiteral("画像を保存…"), page);
    save->setObjectName(QStringLiteral("saveImageButton"));
    save->setToolTip(QStringLiteral("グラフを PNG 画像として保存します"));
    auto* print = new QPushButton(QStringLiteral("印刷…"), page);
    print->setObjectName(QStringLiteral("printButton"));
    print->setToolTip(QStringLiteral("このタブの内容を印刷します"));
    connect(save, &QPushButton::clicked, this,
            [this, chart, imageName] { saveChart(chart, imageName); });
    connect(print, &QPushButton::clicked, this, [this, content] { printTab(content); });

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(save);
    row->addWidget(print);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(content, 1);
    layout->addLayout(row);
    return page;
}

QWidget* AnalysisWindow::buildCountsTab()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("countPage"));
    countSentence_ = makeSentence(content, QStringLiteral("countSentence"));

    rangeBox_ = new QComboBox(content);
    rangeBox_->setObjectName(QStringLiteral("rangeBox"));
    connect(rangeBox_, &QComboBox::currentIndexChanged, this, &AnalysisWindow::showCountChart);
    auto* rangeLabel = new QLabel(QStringLiteral("グラフの範囲:"), content);
    rangeLabel->setBuddy(rangeBox_);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(rangeLabel);
    rangeRow->addWidget(rangeBox_);
    rangeRow->addStretch(1);

    countChart_ = new CountChart(content);
    countChart_->setObjectName(QStringLiteral("countChart"));

    countTable_ =
        makeTable(content, QStringLiteral("countTable"),
                  {QStringLiteral("番号"), QStringLiteral("出現回数"), QStringLiteral("直近100回"),
                   QStringLiteral("期待値"), QStringLiteral("最後に出てから")});
    countTable_->setSortingEnabled(true);
    countTable_->setAccessibleName(QStringLiteral("出現回数の表"));

    auto* chartColumn = new QVBoxLayout;
    chartColumn->addLayout(rangeRow);
    chartColumn->addWidget(countChart_, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(chartColumn, 1);
    body->addWidget(countTable_);

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(countSentence_);
    layout->addLayout(body, 1);
    return wrapPage(content, countChart_, QStringLiteral("出現回数.png"));
}

QWidget* AnalysisWindow::buildPairsTab()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("pairPage"));
    pairSentence_ = makeSentence(content, QStringLiteral("pairSentence"));

    heatMap_ = new PairHeatMap(content);
    heatMap_->setObjectName(QStringLiteral("heatMap"));

    auto* topCaption = new QLabel(QStringLiteral("よく一緒に出た組み合わせ"), content);
    topPairsTable_ = makeTable(content, QStringLiteral("topPairsTable"),
                               {QStringLiteral("順位"), QStringLiteral("組み合わせ"),
                                QStringLiteral("回数"), QStringLiteral("期待値との比")});
    topPairsTable_->setAccessibleName(topCaption->text());
    pairRange_ = new QLabel(content);
    pairRange_->setObjectName(QStringLiteral("pairRange"));
    pairRange_->setWordWrap(true);

    auto* side = new QVBoxLayout;
    side->addWidget(topCaption);
    side->addWidget(topPairsTable_);
    side->addWidget(pairRange_);
    side->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(heatMap_, 3);
    body->addLayout(side, 2);

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pairSentence_);
    layout->addLayout(body, 1);
    return wrapPage(content, heatMap_, QStringLiteral("組み合わせ.png"));
}

QWidget* AnalysisWindow::buildBacktestTab()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("backtestPage"));
    backtestSentence_ = makeSentence(content, QStringLiteral("backtestSentence"));
    auto* note = new QLabel(
        QStringLiteral("2 回目以降の各回について、その前の回までのデータだけで両モードの予想"
                       "（15 組ずつ、データ絞込モードは 31 個すべてを候補）を作り、その回の"
                       "当選番号と照らし合わせました。期待値は、でたらめに選んだ 5 個の組が"
                       "同じ数だけあったときの当たり数です。"),
        content);
    note->setObjectName(QStringLiteral("backtestNote"));
    note->setWordWrap(true);

    const QStringList headers = {QStringLiteral("等級"), QStringLiteral("当たり"),
                                 QStringLiteral("期待値"), QStringLiteral("p値")};
    auto* tables = new QHBoxLayout;
    for (game::Method method : {game::Method::DataNarrowing, game::Method::Whim}) {
        const bool narrowing = method == game::Method::DataNarrowing;
        auto* group = new QGroupBox(QString::fromUtf8(methodName(method)), content);
        QTableWidget* table = makeTable(
            group, narrowing ? QStringLiteral("narrowingTable") : QStringLiteral("whimTable"),
            headers);
        (narrowing ? narrowingTable_ : whimTable_) = table;
        table->setAccessibleName(group->title());
        fillTierTable(table, nullptr);
        fitHeightToRows(table);
        auto* groupLayout = new QVBoxLayout(group);
        groupLayout->addWidget(table);
        tables->addWidget(group);
    }

    cumulativeChart_ = new CumulativeChart(content);
    cumulativeChart_->setObjectName(QStringLiteral("cumulativeChart"));

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(backtestSentence_);
    layout->addWidget(note);
    layout->addLayout(tables);
    layout->addWidget(cumulativeChart_, 1);
    return wrapPage(content, cumulativeChart_, QStringLiteral("過去成績.png"));
}

QWidget* AnalysisWindow::buildStatusRow()
{
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("statusRow"));
    statusLabel_ = new QLabel(row);
    statusLabel_->setObjectName(QStringLiteral("statusLabel"));
    progressBar_ = new QProgressBar(row);
    progressBar_->setObjectName(QStringLiteral("progressBar"));
    progressBar_->setRange(0, 1000);
    progressBar_->setTextVisible(false);
    cancelButton_ = new QPushButton(QStringLiteral("中止"), row);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    restartButton_ = new QPushButton(QStringLiteral("再計算"), row);
    restartButton_->setObjectName(QStringLiteral("restartButton"));
    connect(cancelButton_, &QPushButton::clicked, this, &AnalysisWindow::cancelWork);
    connect(restartButton_, &QPushButton::clicked, this, &AnalysisWindow::restartWork);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(statusLabel_);
    layout->addWidget(progressBar_, 1);
    layout->addWidget(cancelButton_);
    layout->addWidget(restartButton_);
    return row;
}

void AnalysisWindow::setHistory(const history::DrawHistory& history)
{
    stopWork();
    cancelled_ = false;
    draws_ = stats::engine::drawsFrom(history);
    numberFigures_ = stats::numberFigures(draws_);
    pairFigures_ = stats::pairFigures(draws_);
    showQuickFigures();
    startWork();
}

void AnalysisWindow::showQuickFigures()
{
    countSentence_->setText(uniformitySentence(numberFigures_));

    const QSignalBlocker blocker(rangeBox_);
    const int range = std::max(rangeBox_->currentIndex(), 0);
    rangeBox_->clear();
    rangeBox_->addItem(QStringLiteral("全 %1 回").arg(grouped(numberFigures_.drawCount)));
    rangeBox_->addItem(QStringLiteral("直近 %1 回").arg(numberFigures_.recentDraws));
    rangeBox_->setCurrentIndex(range);
    showCountChart();

    countTable_->setSortingEnabled(false);
    countTable_->setRowCount(game::NumberCount);
    const stats::ChanceBand& band = numberFigures_.band;
    for (int row = 0; row < game::NumberCount; ++row) {
        const stats::NumberFigure& figure = numberFigures_.numbers[static_cast<std::size_t>(row)];
        countTable_->setItem(row, 0,
                             new SortableItem(QString::number(figure.number), figure.number));
        auto* count = new SortableItem(QString::number(figure.count), figure.count);
        if (numberFigures_.drawCount > 0 && !band.holds(figure.count)) {
            const bool above = figure.count > band.high;
            count->setText(QString::number(figure.count) +
                           (above ? QStringLiteral(" ▲") : QStringLiteral(" ▼")));
            count->setForeground(above ? QColor(0xB0, 0x1C, 0x1C) : QColor(0xB0, 0x60, 0x00));
            count->setToolTip(QStringLiteral("偶然の範囲（%1〜%2 回）より%3")
                                  .arg(decimal(std::max(band.low, 0.0)), decimal(band.high),
                                       above ? QStringLiteral("多い") : QStringLiteral("少ない")));
        }
        countTable_->setItem(row, 1, count);
        countTable_->setItem(
            row, 2, new SortableItem(QString::number(figure.recentCount), figure.recentCount));
        countTable_->setItem(row, 3, new SortableItem(decimal(band.expected), band.expected));
        // Never drawn sorts after every number that was.
        const QString since = !figure.drawsSince ? QStringLiteral("出ていない")
                              : *figure.drawsSince == 0
                                  ? QStringLiteral("最新回に出た")
                                  : QStringLiteral("%1 回").arg(*figure.drawsSince);
        countTable_->setItem(row, 4, new SortableItem(since, figure.drawsSince.value_or(1 << 30)));
    }
    countTable_->setSortingEnabled(true);
    countTable_->sortItems(0);
    fitWidthToColumns(countTable_);

    const std::size_t marked = std::min<std::size_t>(10, pairFigures_.ranked.size());
    const std::vector<stats::Pair> top(pairFigures_.ranked.begin(),
                                       pairFigures_.ranked.begin() +
                                           static_cast<std::ptrdiff_t>(marked));
    heatMap_->setPairs(pairFigures_.counts, pairFigures_.expected,
                       numberFigures_.drawCount > 0 ? top : std::vector<stats::Pair>{});
    topPairsTable_->setRowCount(numberFigures_.drawCount > 0 ? static_cast<int>(marked) : 0);
    for (int row = 0; row < topPairsTable_->rowCount(); ++row) {
        const stats::Pair& pair = top[static_cast<std::size_t>(row)];
        topPairsTable_->setItem(row, 0, new SortableItem(QString::number(row + 1), row + 1));
        auto* name = new QTableWidgetItem(pairName(pair));
        name->setTextAlignment(Qt::AlignCenter);
        topPairsTable_->setItem(row, 1, name);
        topPairsTable_->setItem(row, 2, new SortableItem(QString::number(pair.count), pair.count));
        const double ratio = pair.count / pairFigures_.expected;
        topPairsTable_->setItem(
            row, 3, new SortableItem(QStringLiteral("%1 倍").arg(ratio, 0, 'f', 2), ratio));
    }
    fitHeightToRows(topPairsTable_);
    fitWidthToColumns(topPairsTable_);
    showPairChance(std::nullopt);
    showBacktest(std::nullopt);
}

void AnalysisWindow::showCountChart()
{
    std::array<int, game::NumberCount> counts{};
    const bool recent = rangeBox_->currentIndex() == 1;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const stats::NumberFigure& figure = numberFigures_.numbers[i];
        counts[i] = recent ? figure.recentCount : figure.count;
    }
    const QString title =
        recent ? QStringLiteral("直近 %1 回の出現回数").arg(numberFigures_.recentDraws)
               : QStringLiteral("全 %1 回の出現回数").arg(grouped(numberFigures_.drawCount));
    countChart_->setCounts(counts, recent ? numberFigures_.recentBand : numberFigures_.band, title);
}

void AnalysisWindow::showPairChance(const std::optional<stats::LargestPairChance>& chance)
{
    pairSentence_->setText(pairSentence(pairFigures_, chance, cancelled_));
    if (chance) {
        pairRange_->setText(
            QStringLiteral("偶然だけでも、最も多い組み合わせはふつう %1〜%2 回になります"
                           "（%3 回分の公平な抽選を %4 通り試した結果の 95 %）。")
                .arg(chance->usualLow)
                .arg(chance->usualHigh)
                .arg(grouped(pairFigures_.drawCount))
                .arg(grouped(chance->histories)));
    } else if (numberFigures_.drawCount == 0) {
        pairRange_->clear();
    } else {
        pairRange_->setText(cancelled_ ? QStringLiteral("偶然の範囲: 計算を中止しました。")
                                       : QStringLiteral("偶然の範囲: 計算中…"));
    }
}

void AnalysisWindow::showBacktest(const std::optional<stats::Backtest>& result)
{
    if (result) {
        backtestSentence_->setText(backtestSentence(*result));
        fillTierTable(narrowingTable_, &result->narrowing);
        fillTierTable(whimTable_, &result->whim);
        cumulativeChart_->setSeries(result->narrowing.cumulativeWins, result->whim.cumulativeWins,
                                    game::SetsPerRun * result->anyPrizeChance,
                                    result->anyPrizeChance, game::SetsPerRun);
        return;
    }
    fillTierTable(narrowingTable_, nullptr);
    fillTierTable(whimTable_, nullptr);
    QString text;
    if (draws_.size() < 2)
        text = QStringLiteral("過去成績を出すには 2 回分以上の抽選データが必要です。");
    else if (cancelled_)
        text = QStringLiteral("計算を中止しました。「再計算」で始めからやり直せます。");
    else
        text = QStringLiteral("過去の抽選で試しています…");
    backtestSentence_->setText(text);
    cumulativeChart_->clear(text);
}

void AnalysisWindow::startWork()
{
    if (!draws_.empty()) {
        simulationPending_ = true;
        simulation_.setFuture(QtConcurrent::run(
            [](QPromise<stats::LargestPairChance>& promise, int drawCount, int largest) {
                const stats::SimulationOptions options;
                promise.setProgressRange(0, options.histories);
                const auto chance = stats::largestPairChance(drawCount, largest, options,
                                                             [&promise](int done, int) {
                                                                 promise.setProgressValue(done);
                                                                 return !promise.isCanceled();
                                                             });
                if (chance)
                    promise.addResult(*chance);
            },
            static_cast<int>(draws_.size()), pairFigures_.largest()));
    }
    if (draws_.size() >= 2) {
        backtestPending_ = true;
        backtest_.setFuture(QtConcurrent::run(
            [](QPromise<stats::Backtest>& promise, const stats::Draws& draws) {
                promise.setProgressRange(0, static_cast<int>(draws.size()) - 1);
                const auto result = stats::backtest(draws, {}, [&promise](int done, int) {
                    promise.setProgressValue(done);
                    return !promise.isCanceled();
                });
                if (result)
                    promise.addResult(*result);
            },
            draws_));
    }
    updateProgress();
    finishIfDone();
}

bool AnalysisWindow::stopWork()
{
    // The jobs hold copies of what they need and check for cancellation after every simulated
    // history or scored draw, so the wait is short.
    simulation_.cancel();
    backtest_.cancel();
    simulation_.waitForFinished();
    backtest_.waitForFinished();
    const bool wasWorking = isWorking();
    simulationPending_ = false;
    backtestPending_ = false;
    return wasWorking;
}

void AnalysisWindow::cancelWork()
{
    if (!stopWork())
        return;
    cancelled_ = true;
    showPairChance(std::nullopt);
    showBacktest(std::nullopt);
    finishIfDone();
}

void AnalysisWindow::restartWork()
{
    stopWork();
    cancelled_ = false;
    showPairChance(std::nullopt);
    showBacktest(std::nullopt);
    startWork();
}

void AnalysisWindow::simulationFinished()
{
    // A finish signal of a job stopped for a newer one can still be on its way.
    if (!simulationPending_ || !simulation_.isFinished())
        return;
    simulationPending_ = false;
    const QFuture<stats::LargestPairChance> future = simulation_.future();
    if (!future.isCanceled() && future.resultCount() > 0)
        showPairChance(future.result());
    finishIfDone();
}

void AnalysisWindow::backtestFinished()
{
    if (!backtestPending_ || !backtest_.isFinished())
        return;
    backtestPending_ = false;
    const QFuture<stats::Backtest> future = backtest_.future();
    if (!future.isCanceled() && future.resultCount() > 0)
        showBacktest(future.result());
    finishIfDone();
}

void AnalysisWindow::updateProgress()
{
    const auto share = [](const QFutureWatcherBase& watcher, bool pending) {
        if (!pending)
            return 1.0;
        const int span = watcher.progressMaximum() - watcher.progressMinimum();
        return span > 0 ? double(watcher.progressValue() - watcher.progressMinimum()) / span : 0.0;
    };
    const double done =
        (share(simulation_, simulationPending_) + share(backtest_, backtestPending_)) / 2.0;
    progressBar_->setValue(static_cast<int>(done * progressBar_->maximum()));
}

void AnalysisWindow::finishIfDone()
{
    const bool working = isWorking();
    progressBar_->setVisible(working);
    cancelButton_->setVisible(working);
    restartButton_->setVisible(!working && cancelled_);
    if (working)
        statusLabel_->setText(QStringLiteral("模擬抽選と過去成績を計算しています…"));
    else if (cancelled_)
        statusLabel_->setText(QStringLiteral("計算を中止しました。"));
    else
        statusLabel_->clear();
    if (!working)
        emit workDone();
}

void AnalysisWindow::closeEvent(QCloseEvent* event)
{
    cancelWork();
    event->accept();
}

void AnalysisWindow::saveChart(ChartView* chart, const QString& imageName)
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("画像を保存"), imageName,
                                                QStringLiteral("PNG 画像 (*.png)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    if (!chart->renderImage(2.0).save(path, "PNG"))
        showMessage(this, QStringLiteral("画像を保存できませんでした。"), MessageButtons::Ok,
                    MessageIcon::Warning);
}

void AnalysisWindow::printTab(QWidget* content)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printPage(*content, printer))
        showMessage(this, QStringLiteral("印刷できませんでした。"), MessageButtons::Ok,
                    MessageIcon::Warning);
}

bool AnalysisWindow::printPage(QWidget& page, QPrinter& printer)
{
    // Recorded as drawing commands, the charts and tables print sharp instead of as a bitmap.
    QPicture picture;
    page.render(&picture);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF area = printer.pageRect(QPrinter::Inch);
    const double scale = services::fitScale(area.size(), page.size());
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, picture);
    return painter.end();
}

} // namespace ui
