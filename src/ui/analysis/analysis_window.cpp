/*
 * Builds the analysis window: six tabs, each page inside a scroll area over its own buttons, a
 * line above the tabs about all the tests together, and a status row for the background jobs.
 * setHistory turns the history into draws, fills the count and pair pages at once, resets the
 * shared test family and starts AnalysisJobs. Each job result is recorded into tests_, after which
 * readTests gives the whole family to every page again. finishIfDone runs after each job ends and
 * after a start or a cancel; it chooses which of the progress bar, 中止 and 再計算 show, and emits
 * workDone whenever nothing is running.
 */
#include "ui/analysis/analysis_window.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "history/draw_history.h"
#include "services/window_printer.h"
#include "stats/belief_figures.h"
#include "stats/engine_adapter.h"
#include "stats/number_figures.h"
#include "stats/pair_figures.h"
#include "ui/analysis/backtest_page.h"
#include "ui/analysis/beliefs_page.h"
#include "ui/analysis/chart_table_dialog.h"
#include "ui/analysis/counts_page.h"
#include "ui/analysis/pairs_page.h"
#include "ui/analysis/popularity_page.h"
#include "ui/analysis/prizes_page.h"
#include "ui/look/accessibility.h"
#include "ui/look/look.h"
#include "ui/printing/print_outcome.h"
#include "ui/widgets/chart_view.h"
#include "ui/widgets/message_box.h"

namespace ui {

AnalysisWindow::AnalysisWindow(const history::DrawHistory& history,
                               services::WindowPrinter& printer, QWidget* parent)
    : QWidget(parent, Qt::Window), printer_(printer)
{
    setObjectName(QStringLiteral("AnalysisWindow"));
    setWindowTitle(QStringLiteral("データ分析"));
    setWindowIcon(programIcon());

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->setAccessibleName(QStringLiteral("データ分析"));
    countsPage_ = new CountsPage;
    tabs_->addTab(wrapPage(countsPage_, countsPage_->chart(), QStringLiteral("出現回数.png")),
                  QStringLiteral("出現回数"));
    pairsPage_ = new PairsPage;
    tabs_->addTab(wrapPage(pairsPage_, pairsPage_->chart(), QStringLiteral("組み合わせ.png")),
                  QStringLiteral("組み合わせ"));
    backtestPage_ = new BacktestPage;
    tabs_->addTab(wrapPage(backtestPage_, backtestPage_->chart(), QStringLiteral("過去成績.png")),
                  QStringLiteral("過去成績"));
    beliefsPage_ = new BeliefsPage;
    tabs_->addTab(wrapPage(beliefsPage_, nullptr, QString()), QStringLiteral("思い込みの検証"));
    connect(beliefsPage_, &BeliefsPage::tableRequested, this, &AnalysisWindow::showTable);
    prizesPage_ = new PrizesPage;
    tabs_->addTab(wrapPage(prizesPage_, nullptr, QString()), QStringLiteral("実際の賞金"));
    popularityPage_ = new PopularityPage;
    tabs_->addTab(wrapPage(popularityPage_, nullptr, QString()), QStringLiteral("人気"));
    // The popularity page reports its own test. A p-value is recorded under its family, no value
    // drops the test, and either way every page rereads the family.
    connect(popularityPage_, &PopularityPage::tested, this, [this](std::optional<double> p) {
        if (p)
            tests_.record(stats::family::Popularity, *p);
        else
            tests_.drop(stats::family::Popularity);
        readTests();
    });

    // Made after the status row, so Tab reaches 中止 and 再計算 before 閉じる.
    QWidget* statusRow = buildStatusRow();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(statusRow, 1);
    bottom->addWidget(buttons);

    // Above the tabs, as it speaks for all of them.
    familyLine_ = new QLabel(this);
    familyLine_->setObjectName(QStringLiteral("familyLine"));
    familyLine_->setWordWrap(true);
    familyLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(familyLine_);
    layout->addWidget(tabs_, 1);
    layout->addLayout(bottom);

    closeOnEscape(this);
    turnTabsWithControlPage(tabs_);

    // Each result is recorded into tests_ and readTests runs before the page shows it, so the page
    // already reads verdicts that count the new test.
    connect(&jobs_, &AnalysisJobs::progressChanged, this, &AnalysisWindow::updateProgress);
    connect(&jobs_, &AnalysisJobs::pairChanceFound, this,
            [this](const stats::LargestPairChance& chance) {
                stats::recordPairTest(tests_, chance);
                readTests();
                pairsPage_->showChance(chance, cancelled_);
            });
    connect(&jobs_, &AnalysisJobs::backtestFound, this, [this](const stats::Backtest& result) {
        stats::recordBacktestTest(tests_, result.narrowingSpread);
        readTests();
        backtestPage_->showResult(result);
    });
    connect(&jobs_, &AnalysisJobs::beliefsFound, this, [this](const stats::BeliefFigures& figures) {
        stats::recordBeliefTests(tests_, figures);
        readTests();
        beliefsPage_->setFigures(figures);
    });
    connect(&jobs_, &AnalysisJobs::jobEnded, this, &AnalysisWindow::finishIfDone);

    const QFontMetrics metrics(font());
    // The default size is 72 by 50 text heights, so it follows the font size.
    QSize size(metrics.height() * 72, metrics.height() * 50);
    openCentred(this, size);

    // Called last, after every connection, so results from the jobs it starts reach the pages.
    setHistory(history);
}

bool AnalysisWindow::isWorking() const
{
    return jobs_.isRunning();
}

void AnalysisWindow::setPrizeFigures(const stats::PrizeFigures& figures, const QString& note)
{
    prizesPage_->setFigures(figures, note);
}

// Returns the widget for a tab: the content in a scroll area above a row of buttons. Save and
// table act on `chart` and exist only when a chart is given; `imageName` is the file name offered
// by the save dialog. Print acts on the content alone, so the scroll area and the buttons are not
// printed.
QWidget* AnalysisWindow::wrapPage(QWidget* content, ChartView* chart, const QString& imageName)
{
    auto* page = new QWidget;
    // A page wider or taller than a small or enlarged screen scrolls, so the buttons below it and
    // 閉じる stay in view. Made before the buttons, so Tab reaches the content first.
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("pageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the controls inside; they scroll into view
    scroll->setWidget(content);
    scrollToFocus(scroll);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // A page of several charts has a table button beside each instead.
    if (chart) {
        auto* save = new QPushButton(QStringLiteral("画像を保存(&S)…"), page);
        save->setObjectName(QStringLiteral("saveImageButton"));
        save->setToolTip(QStringLiteral("グラフを PNG 画像として保存します"));
        auto* table = new QPushButton(QStringLiteral("表で表示(&T)…"), page);
        table->setObjectName(QStringLiteral("tableButton"));
        table->setToolTip(QStringLiteral("グラフの数値を表で表示します"));
        connect(save, &QPushButton::clicked, this,
                [this, chart, imageName] { saveChart(chart, imageName); });
        connect(table, &QPushButton::clicked, this, [this, chart] { showTable(*chart); });
        row->addWidget(save);
        row->addWidget(table);
    }
    auto* print = new QPushButton(QStringLiteral("印刷(&P)…"), page);
    print->setObjectName(QStringLiteral("printButton"));
    print->setToolTip(QStringLiteral("このタブの内容を印刷します"));
    connect(print, &QPushButton::clicked, this, [this, content] { printTab(content); });
    row->addWidget(print);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(scroll, 1);
    layout->addLayout(row);
    return page;
}

QWidget* AnalysisWindow::buildStatusRow()
{
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("statusRow"));
    statusLabel_ = new QLabel(row);
    statusLabel_->setObjectName(QStringLiteral("statusLabel"));
    progressBar_ = new QProgressBar(row);
    progressBar_->setObjectName(QStringLiteral("progressBar"));
    progressBar_->setAccessibleName(QStringLiteral("計算の進み具合"));
    // A range of 0 to 1000 shows progress() to a tenth of a percent; updateProgress scales by this
    // maximum.
    progressBar_->setRange(0, 1000);
    progressBar_->setTextVisible(false);
    cancelButton_ = new QPushButton(QStringLiteral("中止(&A)"), row);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    restartButton_ = new QPushButton(QStringLiteral("再計算(&R)"), row);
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
    // The old jobs are stopped first, so none of their results lands in the tests about to be
    // rebuilt.
    jobs_.stop();
    cancelled_ = false;
    draws_ = stats::engine::drawsFrom(history);
    const stats::PairFigures pairFigures = stats::pairFigures(draws_);
    largestPair_ = pairFigures.largest();
    const stats::NumberFigures numberFigures = stats::numberFigures(draws_);
    tests_.clear();
    stats::recordCountTest(tests_, numberFigures);
    // Registers the tests the jobs will produce as pending, so the family's size counts them from
    // the start and the correction sentence stays the same as results come in.
    stats::expectLongTests(tests_, static_cast<int>(draws_.size()));
    readTests();
    countsPage_->setFigures(numberFigures);
    pairsPage_->setFigures(pairFigures);
    showNoResults();
    startWork();
}

// Every page reads its verdicts among all the window's tests, so each new result may change the
// others' sentences; a test still to come counts as finding nothing.
void AnalysisWindow::readTests()
{
    countsPage_->setTests(tests_);
    pairsPage_->setTests(tests_);
    backtestPage_->setTests(tests_);
    beliefsPage_->setTests(tests_);
    popularityPage_->setTests(tests_);
    // A family with no tests, recorded or expected, gets the sentence saying there is no draw data
    // instead of the count.
    if (tests_.size() == 0) {
        familyLine_->setText(QStringLiteral("抽せんデータがないため、検定はしていません。"));
        return;
    }
    QString line = QStringLiteral("この画面では %1 個の検定をしています。まとめて Holm 法で補正"
                                  "しているので、公平な抽せんでも「偶然ではない」という文がどこか"
                                  "に出るのは 5 % 以下です。")
                       .arg(tests_.size());
    if (tests_.pending() > 0)
        line += QStringLiteral("まだ結果の出ていない %1 個は、出るまで差がないものとして数えて"
                               "います。")
                    .arg(tests_.pending());
    familyLine_->setText(line);
}

// The pair chance and the backtest as they stand while their jobs run, or once they were stopped.
void AnalysisWindow::showNoResults()
{
    pairsPage_->showChance(std::nullopt, cancelled_);
    backtestPage_->showNoResult(static_cast<int>(draws_.size()), cancelled_);
    // With no draws, start launches no beliefs job, so the figures for the empty history are
    // computed here directly; otherwise the page would wait for a result that never comes.
    if (draws_.empty())
        beliefsPage_->setFigures(stats::beliefFigures(draws_));
    else
        beliefsPage_->showNoFigures(cancelled_);
}

void AnalysisWindow::startWork()
{
    jobs_.start(draws_, largestPair_);
    updateProgress();
    // Covers the case where start launched nothing, as with an empty history: no jobEnded would
    // ever arrive, and the status row would be left unset.
    finishIfDone();
}

void AnalysisWindow::cancelWork()
{
    // If nothing was running, the window is not marked cancelled. A close after the work has
    // finished therefore keeps its results and shows no 再計算.
    if (!jobs_.stop())
        return;
    cancelled_ = true;
    showNoResults();
    finishIfDone();
}

void AnalysisWindow::restartWork()
{
    // Previous jobs must be stopped, because start does not end them; any late finish signals from
    // them are dropped by the pending checks in AnalysisJobs.
    jobs_.stop();
    cancelled_ = false;
    showNoResults();
    startWork();
}

void AnalysisWindow::updateProgress()
{
    // For example, a progress of 0.4 sets 400 on the 0 to 1000 bar.
    progressBar_->setValue(static_cast<int>(jobs_.progress() * progressBar_->maximum()));
}

void AnalysisWindow::finishIfDone()
{
    const bool working = isWorking();
    progressBar_->setVisible(working);
    cancelButton_->setVisible(working);
    // 再計算 shows only when nothing runs and the last run was cancelled.
    restartButton_->setVisible(!working && cancelled_);
    const QString before = statusLabel_->text();
    if (working)
        statusLabel_->setText(QStringLiteral("模擬抽選と過去成績を計算しています…"));
    else if (cancelled_)
        statusLabel_->setText(QStringLiteral("計算を中止しました。"));
    else
        statusLabel_->clear();
    // Told once per change: every job that ends passes by here, the others still at work. The
    // status line empties when all are done, which a screen reader would not tell.
    if (statusLabel_->text() != before)
        announce(statusLabel_, statusLabel_->text().isEmpty() && !before.isEmpty()
                                   ? QStringLiteral("計算が終わりました。")
                                   : statusLabel_->text());
    // Emitted each time this finds nothing running, which can happen more than once for one run,
    // for instance after a cancel and again from a later call.
    if (!working)
        emit workDone();
}

void AnalysisWindow::setPaidDraws(stats::PaidDraws paid)
{
    // A new run's test is pending again; too few payouts make none.
    tests_.drop(stats::family::Popularity);
    // The test is expected again only when the page says it will run one.
    if (popularityPage_->setPaidDraws(std::move(paid)))
        tests_.expect(stats::family::Popularity);
    readTests();
}

void AnalysisWindow::closeEvent(QCloseEvent* event)
{
    popularityPage_->cancel();
    // Stops and waits for the jobs before the window goes. The close itself is never refused.
    cancelWork();
    event->accept();
}

void AnalysisWindow::saveChart(ChartView* chart, const QString& imageName)
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("画像を保存"), imageName,
                                                QStringLiteral("PNG 画像 (*.png)"));
    if (path.isEmpty())
        return;
    // Adds the extension when it is missing. For example, "chart" becomes "chart.png", while
    // "CHART.PNG" is kept as it is.
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    // A failed save is reported in a warning box and the chosen path is dropped.
    if (!chart->renderImage(2.0).save(path, "PNG"))
        showMessage(this, QStringLiteral("画像を保存できませんでした。"), MessageButtons::Ok,
                    MessageIcon::Warning);
}

void AnalysisWindow::showTable(const ChartView& chart)
{
    // Modeless and parented to the window; it deletes itself when closed, so several tables can
    // stay open at once.
    auto* dialog = new ChartTableDialog(chart, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void AnalysisWindow::printTab(QWidget* content)
{
    const auto answer =
        showMessage(this, QStringLiteral("このタブの内容を印刷しますか？"), MessageButtons::YesNo,
                    MessageIcon::None, QStringLiteral("印刷確認"));
    // Anything but Yes, including closing the box, prints nothing.
    if (answer != QMessageBox::Yes)
        return;
    // The whole page, the part scrolled out of view too; the printer names the job by its title.
    content->setWindowTitle(windowTitle() + QStringLiteral(" ") +
                            tabs_->tabText(tabs_->currentIndex()));
    tellPrintOutcome(this, printer_.print(*content));
}

} // namespace ui
