/*
 * Runs the popularity estimate on a worker thread and shows its results. setPaidDraws counts the
 * draws with known winners and sales and refuses when there are too few; otherwise it starts
 * measure through QtConcurrent, which fits the model, runs the holdout test and reports progress
 * to the bar through watcher_. finished() turns the result into tested(), then into the tables and
 * figuresFound(). showNoFigures and showFigures are the page's two states, and shown_ holds
 * figures only in the second. setTests may come at any time and rewrites the sentence only while
 * figures are shown.
 */
#include "ui/analysis/popularity_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "ui/analysis/page_parts.h"
#include "ui/look/accessibility.h"

namespace ui {

namespace {

// The progress bar's full scale. The first FitSteps belong to the fit and the rest to the holdout
// test.
constexpr int ProgressSteps = 1000;
constexpr int FitSteps = 100; // of ProgressSteps: the fit, then the test

void measure(QPromise<PopularityFigures>& promise, const stats::PaidDraws& paid)
{
    promise.setProgressRange(0, ProgressSteps);
    PopularityFigures figures;
    figures.model = stats::fitPopularity(paid);
    // A cancel during the fit skips the test and adds no result, which finished() reads as
    // stopped.
    if (promise.isCanceled())
        return;
    promise.setProgressValue(FitSteps);
    stats::HoldoutOptions options;
    // Maps the test's own count onto the rest of the scale: 3 done of 10 gives 100 + 900 × 3 / 10
    // = 370. max keeps a total of 0 from dividing by zero, and the callback returns false once the
    // job is cancelled.
    options.progress = [&promise](int done, int total) {
        promise.setProgressValue(FitSteps + (ProgressSteps - FitSteps) * done / std::max(total, 1));
        return !promise.isCanceled();
    };
    figures.holdout = stats::popularityHoldout(paid, options);
    if (promise.isCanceled())
        return;
    // Only a run that was never cancelled leaves a result.
    promise.addResult(figures);
}

QString percent(double share)
{
    // Whole percent: 0.453 reads "45 %".
    return QString::number(share * 100.0, 'f', 0) + QStringLiteral(" %");
}

QString percentRange(const stats::Share& share)
{
    return QStringLiteral("%1〜%2").arg(percent(share.low), percent(share.high));
}

QString factor(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral("倍");
}

QString factorRange(const stats::Ratio& ratio)
{
    return QStringLiteral("%1〜%2").arg(QString::number(ratio.low, 'f', 2),
                                        QString::number(ratio.high, 'f', 2));
}

// A value outside the listed cases gives an empty name.
QString patternName(stats::Pattern pattern)
{
    switch (pattern) {
    case stats::Pattern::ManyLow:
        return QStringLiteral("1〜12の数字が4個以上");
    case stats::Pattern::Neighbours:
        return QStringLiteral("連続する2数（1組ごと）");
    case stats::Pattern::Progressions:
        return QStringLiteral("等間隔に並ぶ3数（1組ごと）");
    case stats::Pattern::EvenlySpaced:
        return QStringLiteral("5数すべてが等間隔");
    case stats::Pattern::SumFromMiddle:
        return QStringLiteral("合計が60か100（中央の80から20離れる）");
    case stats::Pattern::PreviousDraw:
        return QStringLiteral("前回の本数字（1個ごと）");
    }
    return {};
}

void setRatioRow(QTableWidget* table, int row, const QString& name, const stats::Ratio& ratio)
{
    table->setItem(row, 0, new QTableWidgetItem(name));
    table->setItem(row, 1, new SortableItem(factor(ratio.value), ratio.value));
    // The interval column sorts by its lower bound.
    table->setItem(row, 2, new SortableItem(factorRange(ratio), ratio.low));
}

} // namespace

PopularityPage::PopularityPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("popularityPage"));
    sentence_ = makeSentence(this, QStringLiteral("popularitySentence"));
    plainWords_ = new QLabel(this);
    plainWords_->setObjectName(QStringLiteral("popularityPlainWords"));
    plainWords_->setWordWrap(true);
    plainWords_->setText(QStringLiteral(
        "どの組も1等が当たる確率は169,911分の1で、数字の選び方では変わりません。当せん金の総額は"
        "売上の約45 %なので、どう選んでも払戻率は購入額を大きく下回ります。人気の少ない組で変わるの"
        "は、当たったときに同じ組を買った人と分け合う額、つまり受け取る額だけです。"));

    returnTable_ = makeTable(this, QStringLiteral("popularityReturnTable"),
                             {QStringLiteral("1回1組ずつ買ったとき"), QStringLiteral("払戻率"),
                              QStringLiteral("95 %区間")});
    returnTable_->setAccessibleName(QStringLiteral("人気の推定に使っていない回での払戻率"));
    methodNote_ = new QLabel(this);
    methodNote_->setObjectName(QStringLiteral("popularityMethodNote"));
    methodNote_->setWordWrap(true);

    numberTable_ = makeTable(
        this, QStringLiteral("popularityNumberTable"),
        {QStringLiteral("数字"), QStringLiteral("1等口数の倍率"), QStringLiteral("95 %区間")});
    numberTable_->setAccessibleName(QStringLiteral("数字ごとの人気"));
    patternTable_ = makeTable(
        this, QStringLiteral("popularityPatternTable"),
        {QStringLiteral("形"), QStringLiteral("1等口数の倍率"), QStringLiteral("95 %区間")});
    patternTable_->setAccessibleName(QStringLiteral("形ごとの人気"));

    auto* returns = new QGroupBox(QStringLiteral("推定に使っていない回での払戻率"), this);
    auto* returnsLayout = new QVBoxLayout(returns);
    returnsLayout->addWidget(returnTable_);
    returnsLayout->addWidget(methodNote_);

    auto* numbers = new QGroupBox(
        QStringLiteral(
            "数字ごとの人気（その数字を含む組の1等当せん口数、平均的な数字に対する倍率）"),
        this);
    auto* numbersLayout = new QVBoxLayout(numbers);
    numbersLayout->addWidget(numberTable_);
    auto* patterns =
        new QGroupBox(QStringLiteral("形ごとの人気（その形を持つ組の1等当せん口数の倍率）"), this);
    auto* patternsLayout = new QVBoxLayout(patterns);
    patternsLayout->addWidget(patternTable_);
    auto* tables = new QHBoxLayout;
    tables->addWidget(numbers);
    tables->addWidget(patterns, 1, Qt::AlignTop);

    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("popularityStatus"));
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("popularityProgress"));
    progressBar_->setAccessibleName(QStringLiteral("人気の計算の進み具合"));
    // Uses the same scale as measure, so progressValueChanged can feed setValue directly.
    progressBar_->setRange(0, ProgressSteps);
    progressBar_->setTextVisible(false);
    cancelButton_ = new QPushButton(QStringLiteral("中止"), this);
    cancelButton_->setObjectName(QStringLiteral("popularityCancelButton"));
    connect(cancelButton_, &QPushButton::clicked, this, &PopularityPage::cancel);
    auto* status = new QHBoxLayout;
    status->addWidget(statusLabel_);
    status->addWidget(progressBar_, 1);
    status->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sentence_);
    layout->addWidget(plainWords_);
    layout->addLayout(status);
    layout->addWidget(returns);
    layout->addLayout(tables);
    layout->addStretch(1);

    connect(&watcher_, &QFutureWatcherBase::progressValueChanged, progressBar_,
            &QProgressBar::setValue);
    connect(&watcher_, &QFutureWatcherBase::finished, this, &PopularityPage::finished);
    // Starts in the empty state. working_ is false, so no status row shows and the sentence is
    // blank.
    showNoFigures(QString());
}

PopularityPage::~PopularityPage()
{
    // Cancels and waits so that the worker's job has ended before the watcher and the page go
    // away.
    watcher_.cancel();
    watcher_.waitForFinished();
}

bool PopularityPage::setPaidDraws(stats::PaidDraws paid)
{
    // A job still running for older draws is stopped and waited for before the count below and
    // before the new job starts.
    watcher_.cancel();
    watcher_.waitForFinished();
    drawsWithPayouts_ = 0;
    for (const stats::PaidDraw& p : paid)
        drawsWithPayouts_ += p.winners[0] && stats::ticketsSold(p).count > 0.0 ? 1 : 0;
    // Below twice stats::MinimumDraws nothing is started: the sentence says why and false is
    // returned. Zero such draws gets its own wording.
    if (drawsWithPayouts_ < 2 * stats::MinimumDraws) {
        working_ = false;
        showNoFigures(
            drawsWithPayouts_ == 0
                ? QStringLiteral("各回の当せん口数と賞金が分からないため、人気を測れません。")
                : QStringLiteral("当せん口数と賞金の分かる回が%1回しかないため、人気を測れません"
                                 "（%2回以上必要です）。")
                      .arg(drawsWithPayouts_)
                      .arg(2 * stats::MinimumDraws));
        return false;
    }
    working_ = true;
    showNoFigures(QStringLiteral("人気を計算しています…"));
    // paid is moved into the job, which runs measure on the thread pool.
    watcher_.setFuture(QtConcurrent::run(&measure, std::move(paid)));
    return true;
}

void PopularityPage::setTests(const stats::TestFamily& tests)
{
    // Kept so that showFigures can read the verdict later. The sentence changes now only when
    // figures are shown, because otherwise it holds a status message.
    beyondChance_ = tests.beyondChance(stats::family::Popularity);
    if (shown_)
        showSentence();
}

void PopularityPage::cancel()
{
    // There is nothing to stop when no job is running.
    if (!working_)
        return;
    watcher_.cancel();
    // After the wait the watcher reports finished, and finished() shows the stopped message.
    watcher_.waitForFinished();
}

void PopularityPage::finished()
{
    // A finish of a job stopped for a newer one can still be on its way.
    if (!working_ || watcher_.isRunning())
        return;
    // Cleared before anything is shown, so showNoFigures and showFigures hide the progress row.
    working_ = false;
    // A cancelled job, or one that ended without a result, ends as stopped with no p-value.
    if (watcher_.isCanceled() || watcher_.future().resultCount() == 0) {
        showNoFigures(QStringLiteral("人気の計算を中止しました。"));
        emit tested(std::nullopt);
        return;
    }
    PopularityFigures figures = watcher_.result();
    // drawsWithPayouts is the page's own count, set here rather than in the job.
    figures.drawsWithPayouts = drawsWithPayouts_;
    // Only a fitted model with a tested holdout gives a p-value; otherwise tested carries none and
    // showFigures shows why.
    const bool made = figures.model.fitted && figures.holdout.tested;
    // The window puts the p-value into its family first, so the sentence shown reads the
    // family's verdict.
    emit tested(made ? std::optional(figures.holdout.pValue) : std::nullopt);
    showFigures(figures);
    // figuresFound follows with the figures whether or not they were made.
    emit figuresFound(figures);
}

void PopularityPage::showNoFigures(const QString& why)
{
    // Clearing shown_ keeps setTests from writing over the message with a sentence about figures
    // that are no longer shown.
    shown_.reset();
    sentence_->setText(why);
    // The status row repeats the message and shows only while a job is working.
    statusLabel_->setText(working_ ? why : QString());
    progressBar_->setValue(0);
    progressBar_->setVisible(working_);
    cancelButton_->setVisible(working_);
    for (QTableWidget* table : {returnTable_, numberTable_, patternTable_})
        table->setRowCount(0);
    methodNote_->clear();
    // Each change of state is passed to announce together with the sentence label.
    announce(sentence_, why);
}

void PopularityPage::showFigures(const PopularityFigures& figures)
{
    statusLabel_->clear();
    progressBar_->setVisible(false);
    cancelButton_->setVisible(false);
    const stats::PopularityHoldout& h = figures.holdout;
    // working_ is already false here, so the empty state keeps the progress row hidden.
    if (!figures.model.fitted || !h.tested) {
        showNoFigures(QStringLiteral("人気を推定できませんでした。"));
        return;
    }
    // shown_ is set before showSentence because showSentence reads it.
    shown_ = figures;
    showSentence();
    announce(sentence_, sentence_->text());

    // Three rows, each naming one Share of the holdout. The pointers stay valid while h does,
    // which covers this call.
    const std::array<std::pair<QString, const stats::Share*>, 3> rows{{
        {QStringLiteral("人気が下位5分の1の組"), &h.leastPopularFifth},
        {QStringLiteral("でたらめに選んだ組"), &h.randomSet},
        {QStringLiteral("売れた券の平均"), &h.averageTicket},
    }};
    returnTable_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const auto& [name, share] = rows[static_cast<std::size_t>(row)];
        returnTable_->setItem(row, 0, new QTableWidgetItem(name));
        returnTable_->setItem(row, 1, new SortableItem(percent(share->value), share->value));
        returnTable_->setItem(row, 2, new SortableItem(percentRange(*share), share->low));
    }
    nameRowsByColumn(returnTable_, 0);
    fitHeightToRows(returnTable_);
    fitWidthToColumns(returnTable_);

    // The note spells out the split: draws from firstDraw to lastDraw, drawsTested of them used,
    // and the second half starting at splitDraw.
    QString note =
        QStringLiteral("第%1回から第%2回のうち当せん口数と賞金の分かる%3回を前半と後半に分け、"
                       "前半で推定した人気で第%4回からの後半を、後半で推定した人気で前半を測り"
                       "ました。推定は1等当せん口数の負の二項回帰（販売口数あたり）です。"
                       "予想した人気と実際の1等当せん口数の順位相関は%5（%6）です。")
            .arg(h.firstDraw)
            .arg(h.lastDraw)
            .arg(h.drawsTested)
            .arg(h.splitDraw)
            .arg(QString::number(h.rankCorrelation, 'f', 2), pText(h.pValue));
    if (h.ticketsEstimated)
        note += QStringLiteral("販売口数は、売上の45 %が当せん金になるとして各等の賞金総額から推定"
                               "しました。そのため売れた券の平均は45 %前後になります。");
    methodNote_->setText(note);

    const stats::PopularityModel& m = figures.model;
    // Sorting stays off while filling. With it on, a sorted table moves each row as its key cell
    // arrives, and the loop's row indices would no longer match.
    numberTable_->setSortingEnabled(false);
    numberTable_->setRowCount(game::NumberCount);
    for (int n = 0; n < game::NumberCount; ++n) {
        // Row n holds the number n + LowestNumber, and m.numbers is indexed the same way.
        const int number = n + game::LowestNumber;
        numberTable_->setItem(n, 0, new SortableItem(QString::number(number), number));
        const stats::Ratio& ratio = m.numbers[static_cast<std::size_t>(n)];
        numberTable_->setItem(n, 1, new SortableItem(factor(ratio.value), ratio.value));
        numberTable_->setItem(n, 2, new SortableItem(factorRange(ratio), ratio.low));
    }
    numberTable_->setSortingEnabled(true);
    nameRowsByColumn(numberTable_, 0);
    // Only the width is fitted, so this table scrolls by rows.
    fitWidthToColumns(numberTable_);

    patternTable_->setRowCount(stats::PatternCount);
    // Patterns are read by index, with each row number cast to stats::Pattern.
    for (int p = 0; p < stats::PatternCount; ++p)
        setRatioRow(patternTable_, p, patternName(static_cast<stats::Pattern>(p)),
                    m.patterns[static_cast<std::size_t>(p)]);
    nameRowsByColumn(patternTable_, 0);
    fitHeightToRows(patternTable_);
    fitWidthToColumns(patternTable_);
}


// The out-of-sample result, as the window's family of tests reads it.
void PopularityPage::showSentence()
{
    // shown_ must hold figures here; both callers reach this only after it is set.
    const stats::PopularityHoldout& h = shown_->holdout;
    // The family's verdict chooses between the return figures and the no-relation sentence, which
    // quotes the rank correlation and its p-value.
    if (beyondChance_)
        sentence_->setText(
            QStringLiteral("予想した人気が下位5分の1の組は、当たったときの取り分が大きく、払戻率は"
                           "%1（95 %区間 %2）でした。でたらめに選んだ組は%3（%4）、売れた券の平均"
                           "は%5です。いずれも人気の推定に使っていない回で測った値です。")
                .arg(percent(h.leastPopularFifth.value), percentRange(h.leastPopularFifth),
                     percent(h.randomSet.value), percentRange(h.randomSet),
                     percent(h.averageTicket.value)));
    else
        sentence_->setText(
            QStringLiteral("人気の推定に使っていない回では、予想した人気と実際の1等当せん口数に、"
                           "偶然を超える関係を確かめられませんでした（順位相関 %1、%2）。")
                .arg(QString::number(h.rankCorrelation, 'f', 2), pText(h.pValue)));
}

} // namespace ui
