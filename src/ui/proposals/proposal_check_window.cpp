/*
 * A window with three tabs that check sets against the draw history held by app::AppModel: runs
 * kept in the proposal log, numbers the user types or picks, and the usual sets kept in their own
 * file. The constructor builds the tabs, then fills the draw choice, the runs, the own result and
 * the usual sets in that order; followHistory repeats the same four steps whenever the model's
 * history or prizes change. showLog is where a log reading becomes records_, the note and the
 * tree. A first read is bounded by firstReadLimit_ and runs on the GUI thread, and a larger one up
 * to wholeReadLimit_ runs on a single background thread. Deleted runs and removed usual sets are
 * kept in lists for undo while the window exists.
 */
#include "ui/proposals/proposal_check_window.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

#include "app/app_model.h"
#include "formats/regular_file.h"
#include "stats/engine_adapter.h"
#include "stats/proposal_check.h"
#include "ui/look/accessibility.h"
#include "ui/look/dates.h"
#include "ui/look/game_names.h"
#include "ui/look/look.h"
#include "ui/proposals/kept_runs_model.h"
#include "ui/proposals/ledger_view.h"
#include "ui/proposals/run_texts.h"
#include "ui/widgets/message_box.h"

namespace ui {

namespace {

// The picker puts eight buttons to a row, so 31 numbers make four rows and the last row has seven.
constexpr int PickColumns = 8;
// The warning lists at most this many damaged line numbers and counts the rest as ほか n 行.
constexpr int ListedDamagedLines = 10;
// Runs shown open on their sets when the window opens: a few screens' worth.
constexpr int OpenRuns = 100;

// Draw `number`'s date as the history has it, when it reads.
std::optional<QDate> historyDate(const history::DrawHistory& history, int number)
{
    // Empty when the history gives no date for that draw.
    const auto date = stats::historyDrawDate(history, number);
    return date ? std::optional(toQDate(*date)) : std::nullopt;
}

// Numbers as a person types them: any spacing or punctuation between, full-width digits too.
QStringList numberTokens(const QString& text)
{
    static const QRegularExpression Separators(QStringLiteral("[\\s,、，・/]+"));
    // NFKC first turns full-width digits and punctuation into ASCII, so "３，８" becomes "3,8" and
    // splits into "3" and "8"; SkipEmptyParts drops separators at either end.
    return text.normalized(QString::NormalizationForm_KC).split(Separators, Qt::SkipEmptyParts);
}

// Why typed numbers are no set, as this window says it; `tokens` are what was typed.
QString numbersProblem(const game::NumberProblem& problem, const QStringList& tokens)
{
    switch (problem.fault) {
    case game::NumberFault::Unreadable:
        // problem.place indexes tokens, since ownNumbers makes one read number per token. The
        // token is HTML-escaped because ownResult_ shows rich text.
        return QStringLiteral("「%1」は数字ではありません。")
            .arg(tokens[problem.place].toHtmlEscaped());
    case game::NumberFault::OutOfRange:
        return QStringLiteral("%1は1〜31の外です。").arg(problem.value);
    case game::NumberFault::Repeated:
    case game::NumberFault::BonusAmongMains:
        // Repeated numbers and a bonus among the mains both end in the one 重なっています message below.
        break;
    }
    return QStringLiteral("%1が重なっています。").arg(problem.value);
}

// Tall enough for every row: the tables are short and sit among other controls.
void fitHeight(QTableWidget* table)
{
    // Header height, the total height of all rows and the frame on both sides, so every row fits
    // without scrolling.
    table->setMinimumHeight(table->horizontalHeader()->height() +
                            table->verticalHeader()->length() + 2 * table->frameWidth());
}

// Marks a number in rich text the way the runs list marks it.
QString marked(int n, const QColor& colour)
{
    // Uses the same colours as the tree's cell backgrounds, with black text so it reads on them.
    return QStringLiteral("<span style=\"background-color:%1; color:#000000\"><b>%2</b></span>")
        .arg(colour.name())
        .arg(n);
}

} // namespace

ProposalCheckWindow::ProposalCheckWindow(const app::AppModel& model, const QString& logFile,
                                         QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), logFile_(logFile)
{
    setObjectName(QStringLiteral("ProposalCheckWindow"));
    setWindowTitle(QStringLiteral("当せん照合"));
    // Tab order is fixed here: runs, own numbers, usual sets.
    setWindowIcon(programIcon());

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->setAccessibleName(QStringLiteral("当せん照合"));
    tabs_->addTab(buildRunsTab(), QStringLiteral("保存した予想"));
    tabs_->addTab(buildOwnTab(), QStringLiteral("自分の数字を照合"));
    tabs_->addTab(buildUsualTab(), QStringLiteral("いつもの数字"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる(&C)"));
    // The Close button's rejected signal closes the window, as Escape does through closeOnEscape.
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addWidget(buttons);

    closeOnEscape(this);
    turnTabsWithControlPage(tabs_);

    connect(&model_, &app::AppModel::historyChanged, this, &ProposalCheckWindow::followHistory);
    // A change in prizes revalues the winnings, so it takes the same full refresh as a change in
    // history.
    connect(&model_, &app::AppModel::prizesChanged, this, &ProposalCheckWindow::followHistory);

    const QFontMetrics metrics(font());
    // The size is 48 by 40 text lines, so it scales with the font.
    QSize size(metrics.height() * 48, metrics.height() * 40);
    openCentred(this, size);

    // The draw choice is filled before checkOwnNumbers, which reads the chosen draw from it.
    fillDrawChoice();
    showRuns();
    checkOwnNumbers();
    showUsualSets();
}

ProposalCheckWindow::~ProposalCheckWindow() = default;

QWidget* ProposalCheckWindow::buildRunsTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("runsPage"));

    // Broken into lines by hand: a wrapping label inside tabs can be squeezed below its text.
    runsSummary_ = new QLabel;
    runsSummary_->setObjectName(QStringLiteral("runsSummary"));

    logNoteLabel_ = new QLabel;
    logNoteLabel_->setObjectName(QStringLiteral("logNote"));
    logNoteLabel_->setWordWrap(true);
    logNoteLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    logNoteLabel_->hide();
    olderRunsButton_ = new QPushButton(QStringLiteral("古い記録も読み込む(&O)"));
    olderRunsButton_->setObjectName(QStringLiteral("olderRunsButton"));
    olderRunsButton_->hide();
    connect(olderRunsButton_, &QPushButton::clicked, this, &ProposalCheckWindow::readOlderRuns);
    connect(&olderRunsRead_, &QFutureWatcherBase::finished, this,
            &ProposalCheckWindow::olderRunsRead);
    // One thread, so background reads of the log never run side by side.
    readPool_.setMaxThreadCount(1);

    runsModel_ = new KeptRunsModel(this);
    runsTree_ = new QTreeView;
    runsTree_->setObjectName(QStringLiteral("runsTree"));
    runsTree_->setModel(runsModel_);
    runsTree_->setAccessibleName(QStringLiteral("保存した予想と当せん"));
    runsTree_->setSelectionMode(QAbstractItemView::SingleSelection);
    runsTree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Row heights vary, for example between bold run captions and set rows.
    runsTree_->setUniformRowHeights(false);
    QHeaderView* header = runsTree_->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every column fits its content, and the tier column takes the remaining width.
    header->setSectionResizeMode(KeptRunsModel::TierColumn, QHeaderView::Stretch);

    auto* legend =
        new QLabel(QStringLiteral("%1 当せん番号と一致した数字　%2 2等を決めたボーナス数字")
                       .arg(marked(8, MainHitColor), marked(11, BonusHitColor)));
    legend->setObjectName(QStringLiteral("legend"));
    legend->setWordWrap(true);

    runsLedger_ = makeLedgerTable(QStringLiteral("runsLedger"),
                                  QStringLiteral("照合済みの予想の収支（年ごとと合計）"));
    runsLedger_->hide();
    runsLedgerNote_ = new QLabel;
    runsLedgerNote_->setObjectName(QStringLiteral("runsLedgerNote"));
    runsLedgerNote_->setWordWrap(true);
    runsLedgerNote_->hide();
    deleteRunButton_ = new QPushButton(QStringLiteral("選んだ予想を削除(&X)…"));
    deleteRunButton_->setObjectName(QStringLiteral("deleteRunButton"));
    connect(deleteRunButton_, &QPushButton::clicked, this, &ProposalCheckWindow::deleteChosenRun);
    undoDeletionButton_ = new QPushButton(QStringLiteral("削除を元に戻す(&U)"));
    undoDeletionButton_->setObjectName(QStringLiteral("undoDeletionButton"));
    connect(undoDeletionButton_, &QPushButton::clicked, this, &ProposalCheckWindow::undoDeletion);
    // A change of the current row re-enables or disables the delete button.
    connect(runsTree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ProposalCheckWindow::updateRunButtons);
    auto* runButtons = new QHBoxLayout;
    runButtons->addWidget(deleteRunButton_);
    runButtons->addWidget(undoDeletionButton_);
    runButtons->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(runsSummary_);
    layout->addWidget(runsLedger_);
    layout->addWidget(runsLedgerNote_);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(logNoteLabel_, 1);
    noteRow->addWidget(olderRunsButton_, 0, Qt::AlignTop);
    layout->addLayout(noteRow);
    layout->addWidget(runsTree_, 1);
    layout->addLayout(runButtons);
    layout->addWidget(legend);
    // The model is still empty here, so the delete button starts disabled.
    updateRunButtons();
    return page;
}

QWidget* ProposalCheckWindow::buildOwnTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ownPage"));

    numberEdit_ = new QLineEdit;
    numberEdit_->setObjectName(QStringLiteral("ownNumbersEdit"));
    numberEdit_->setPlaceholderText(QStringLiteral("例: 3 8 15 22 29"));
    auto* clear = new QPushButton(QStringLiteral("クリア(&L)"));
    clear->setObjectName(QStringLiteral("clearButton"));
    // Clearing the text goes through textChanged, which unchecks the buttons and checks again.
    connect(clear, &QPushButton::clicked, numberEdit_, &QLineEdit::clear);
    // textChanged also fires on setText, so the text that pickToggled writes comes back through
    // ownTextEdited as well.
    connect(numberEdit_, &QLineEdit::textChanged, this, &ProposalCheckWindow::ownTextEdited);

    addUsualButton_ = new QPushButton(QStringLiteral("いつもの数字に加える(&A)"));
    addUsualButton_->setObjectName(QStringLiteral("addUsualButton"));
    connect(addUsualButton_, &QPushButton::clicked, this, &ProposalCheckWindow::addOwnToUsual);

    auto* numberRow = new QHBoxLayout;
    auto* numberLabel = new QLabel(QStringLiteral("数字（5個）(&N)"));
    numberLabel->setBuddy(numberEdit_);
    numberRow->addWidget(numberLabel);
    numberRow->addWidget(numberEdit_, 1);
    numberRow->addWidget(clear);
    numberRow->addWidget(addUsualButton_);

    auto* picker = new QGridLayout;
    picker->setSpacing(2);
    for (int n = game::LowestNumber; n <= game::HighestNumber; ++n) {
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("pickButton%1").arg(n));
        button->setText(QString::number(n));
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        connect(button, &QToolButton::toggled, this, &ProposalCheckWindow::pickToggled);
        // Number n goes to row (n-1)/8 and column (n-1)%8, so 9 sits at row 1, column 0;
        // pickButtons_ holds it at place n-1.
        picker->addWidget(button, (n - 1) / PickColumns, (n - 1) % PickColumns);
        pickButtons_.push_back(button);
    }

    drawChoice_ = new QComboBox;
    drawChoice_->setObjectName(QStringLiteral("drawChoice"));
    // A different draw gets the current numbers checked again at once.
    connect(drawChoice_, &QComboBox::currentIndexChanged, this,
            &ProposalCheckWindow::checkOwnNumbers);
    auto* drawRow = new QHBoxLayout;
    auto* drawLabel = new QLabel(QStringLiteral("照合する回(&D)"));
    drawLabel->setBuddy(drawChoice_);
    drawRow->addWidget(drawLabel);
    drawRow->addWidget(drawChoice_, 1);

    ownResult_ = new QLabel;
    ownResult_->setObjectName(QStringLiteral("ownResult"));
    ownResult_->setWordWrap(true);
    ownResult_->setTextFormat(Qt::RichText);
    // Typed numbers make a whole set at each digit of the last one ("2", then "29"): only the
    // result the typing settles on is told.
    ownResultNews_ = new QTimer(this);
    ownResultNews_->setSingleShot(true);
    // Each start restarts the single-shot timer, so only a result that stands for half a second
    // after the last change is announced.
    ownResultNews_->setInterval(500);
    connect(ownResultNews_, &QTimer::timeout, this,
            [this] { announce(ownResult_, ownResult_->text()); });

    // One row per tier and a last row for no win, with three columns: count, share and the count
    // the odds would give.
    ownTierTable_ = new QTableWidget(stats::TierCount + 1, 3);
    ownTierTable_->setObjectName(QStringLiteral("ownTierTable"));
    ownTierTable_->setHorizontalHeaderLabels(
        {QStringLiteral("回数"), QStringLiteral("割合"), QStringLiteral("確率どおりなら")});
    QStringList tiers;
    for (int i = 0; i < stats::TierCount; ++i)
        tiers << tierName(stats::tierAt(i));
    tiers << tierName(stats::Tier::None);
    ownTierTable_->setVerticalHeaderLabels(tiers);
    ownTierTable_->setAccessibleName(QStringLiteral("全履歴での等級ごとの回数"));
    ownTierTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control; the arrows move between cells.
    ownTierTable_->setTabKeyNavigation(false);
    ownTierTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // fitHeight sizes the table to show every row, so a scroll bar is never needed.
    ownTierTable_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ownTierTable_->hide();

    ownLedger_ = makeLedgerTable(QStringLiteral("ownLedger"),
                                 QStringLiteral("毎回買っていた場合の収支（年ごとと合計）"));
    ownLedger_->hide();
    ownLedgerNote_ = new QLabel;
    ownLedgerNote_->setObjectName(QStringLiteral("ownLedgerNote"));
    ownLedgerNote_->setWordWrap(true);
    ownLedgerNote_->hide();

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(numberRow);
    layout->addLayout(picker);
    layout->addLayout(drawRow);
    layout->addWidget(ownResult_);
    layout->addWidget(ownTierTable_);
    layout->addWidget(ownLedger_, 1);
    layout->addWidget(ownLedgerNote_);
    layout->addStretch(1);
    return page;
}

void ProposalCheckWindow::reloadLog()
{
    // A read of the older runs still under way would show an older file than this one.
    dropOlderRunsRead();
    // The read is synchronous and bounded by the first-read limit.
    showLog(formats::readProposalLog(logFile_, firstReadLimit_), firstReadLimit_);
}

// A log over the first read's bound shows its newest runs at once; the older ones are read on
// request, in the background, up to a larger bound.
void ProposalCheckWindow::readOlderRuns()
{
    // While the progress dialog is open, further clicks do nothing.
    if (olderRunsProgress_)
        return;
    olderRunsButton_->setEnabled(false);
    // A range of 0 to 0 gives a busy bar, since the read reports no progress.
    olderRunsProgress_ = new QProgressDialog(QStringLiteral("古い記録を読み込んでいます…"),
                                             QStringLiteral("中止(&A)"), 0, 0, this);
    olderRunsProgress_->setObjectName(QStringLiteral("olderRunsProgress"));
    olderRunsProgress_->setWindowTitle(windowTitle());
    olderRunsProgress_->setWindowModality(Qt::WindowModal);
    // The dialog deletes itself when closed; dropOlderRunsRead clears the pointer at the same
    // time.
    olderRunsProgress_->setAttribute(Qt::WA_DeleteOnClose);
    // A zero minimum duration shows the dialog at once rather than after a delay.
    olderRunsProgress_->setMinimumDuration(0);
    olderRunsProgress_->show();
    if (auto* bar = olderRunsProgress_->findChild<QProgressBar*>())
        bar->setAccessibleName(QStringLiteral("読み込みの進み具合"));
    // 中止 leaves the runs shown as they are; the bounded read ends on its own and is dropped.
    connect(olderRunsProgress_, &QProgressDialog::canceled, this,
            &ProposalCheckWindow::dropOlderRunsRead);
    // A read stopped with 中止 and still under way serves a new request.
    if (olderRunsRead_.isRunning())
        return;
    // The file name and limit are copied, so the worker thread reads no members.
    const QString file = logFile_;
    const qint64 limit = wholeReadLimit_;
    // The read runs in readPool_; the watcher's finished signal calls olderRunsRead on the GUI
    // thread.
    olderRunsRead_.setFuture(QtConcurrent::run(
        &readPool_, [file, limit] { return formats::readProposalLog(file, limit); }));
}

void ProposalCheckWindow::dropOlderRunsRead()
{
    // With no dialog there is no read waiting to be shown, so there is nothing to drop.
    if (!olderRunsProgress_)
        return;
    olderRunsProgress_->close();
    // A null dialog pointer is what makes olderRunsRead ignore a read that finishes later.
    olderRunsProgress_ = nullptr;
    olderRunsButton_->setEnabled(true);
}

void ProposalCheckWindow::olderRunsRead()
{
    if (!olderRunsProgress_)
        return; // stopped by 中止, or overtaken by a fresh read
    dropOlderRunsRead();
    // The reading is shown with the whole-read limit, so `more` in showLog is false and the button
    // stays hidden.
    showLog(olderRunsRead_.result(), wholeReadLimit_);
}

void ProposalCheckWindow::showLog(const formats::ProposalLogReading& reading, qint64 limit)
{
    // Replaces all records, so the tree and summary show only this reading.
    records_ = reading.contents.records;

    QStringList notes;
    if (!reading.error.isEmpty())
        notes << reading.error;
    const QList<int>& damaged = reading.contents.damagedLines;
    if (!damaged.isEmpty())
        notes << QStringLiteral(
                     "読めない行が %1 行あったため、飛ばしました。ファイルは書き換えていません。")
                     .arg(damaged.size());
    // True only for the first, smaller read: a cut older part can still be read with the button.
    // After the larger read, the note names the size limit instead.
    const bool more = limit < wholeReadLimit_;
    if (reading.contents.olderPartLeftOut)
        notes << (more ? QStringLiteral("記録が大きいため、古い記録の一部は表示していません。"
                                        "ファイルはそのまま残っています。")
                       : QStringLiteral("記録が %1 を超えるため、それより古い記録は表示して"
                                        "いません。ファイルはそのまま残っています。")
                             .arg(QString::fromStdString(
                                 files::sizeText(static_cast<std::size_t>(limit)))));
    logNote_ = notes.join(u'\n');
    logNoteLabel_->setText(logNote_);
    logNoteLabel_->setVisible(!logNote_.isEmpty());
    // The button shows only when part was left out and a larger read is still possible.
    olderRunsButton_->setVisible(reading.contents.olderPartLeftOut && more);

    showRuns();
    // Faults are reported after the tree and note show the new reading.
    reportLogFaults(reading);
}

void ProposalCheckWindow::reportLogFaults(const formats::ProposalLogReading& reading)
{
    // The same error is not shown again on every reread, such as after each delete. reportedError_
    // is updated even when there is no error, so an error that goes away and comes back is shown
    // again.
    if (!reading.error.isEmpty() && reading.error != reportedError_)
        showMessage(this, reading.error, MessageButtons::Ok, MessageIcon::Warning);
    reportedError_ = reading.error;

    const QList<int>& damaged = reading.contents.damagedLines;
    // The same test for damaged lines, comparing the whole list of line numbers with the last one
    // reported.
    if (!damaged.isEmpty() && damaged != reportedDamage_) {
        QString where;
        // Counted from a cut, line numbers would point at the wrong lines.
        if (!reading.contents.olderPartLeftOut) {
            QStringList lines;
            // With 13 damaged lines, the first ten numbers are listed, then ほか 3 行.
            for (int line : damaged.mid(0, ListedDamagedLines))
                lines << QString::number(line);
            where =
                QStringLiteral("（%1 行目%2）")
                    .arg(
                        lines.join(QStringLiteral("、")),
                        damaged.size() > ListedDamagedLines
                            ? QStringLiteral(" ほか %1 行").arg(damaged.size() - ListedDamagedLines)
                            : QString());
        }
        showMessage(this,
                    QStringLiteral("予想の記録 %1 に、読めない行が %2 行ありました%3。\r\n"
                                   "その行は飛ばし、ほかの記録を表示しています。"
                                   "ファイルは書き換えていません。")
                        .arg(QDir::toNativeSeparators(logFile_))
                        .arg(damaged.size())
                        .arg(where),
                    MessageButtons::Ok, MessageIcon::Warning);
    }
    reportedDamage_ = damaged;
}

// The run of the chosen row, or of the set chosen under it.
void ProposalCheckWindow::deleteChosenRun()
{
    QModelIndex index = runsTree_->currentIndex();
    // When a set is chosen, its parent run is the one deleted.
    if (index.parent().isValid())
        index = index.parent();
    // runAt gives null for anything that is not a run's row, and then nothing happens.
    const KeptRunsModel::Run* run = runsModel_->runAt(index.siblingAtColumn(0));
    if (!run)
        return;
    // The record is copied because reloadLog rebuilds the model's runs, which would leave `run`
    // pointing at freed memory.
    const formats::ProposalRecord record = run->record;
    const QString question =
        QStringLiteral("%1の%2の予想（%3に保存）を記録から削除しますか？\r\n"
                       "このウィンドウを閉じるまでは「削除を元に戻す」で戻せます。")
            .arg(drawName(record.drawNumber, record.drawDate), methodName(record.mode),
                 record.savedAt.toString(QStringLiteral("yyyy/MM/dd HH:mm")));
    // The user must answer Yes; any other answer leaves the log untouched.
    if (showMessage(this, question, MessageButtons::NoYes, MessageIcon::Warning) !=
        QMessageBox::Yes)
        return;
    if (const formats::Result removed = formats::removeProposal(logFile_, record); !removed) {
        showMessage(this, removed.reason, MessageButtons::Ok, MessageIcon::Warning);
        // After a failed removal the log is still reread, so the tree matches the file.
        reloadLog();
        return;
    }
    // Deletions pile up and undo restores the last first; reloadLog ends in updateRunButtons,
    // which enables the undo button.
    deletedRuns_.append(record);
    reloadLog();
    announce(runsSummary_, QStringLiteral("予想を削除しました。"));
}

void ProposalCheckWindow::undoDeletion()
{
    if (deletedRuns_.isEmpty())
        return;
    if (const formats::Result restored =
            formats::restoreProposal(logFile_, deletedRuns_.constLast());
        !restored) {
        showMessage(this, restored.reason, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    // The record leaves the list only after the file has it back.
    deletedRuns_.removeLast();
    reloadLog();
    announce(runsSummary_, QStringLiteral("削除した予想を戻しました。"));
}

void ProposalCheckWindow::updateRunButtons()
{
    QModelIndex index = runsTree_->currentIndex();
    // A set's row maps to its run, the same rule deleteChosenRun uses.
    if (index.parent().isValid())
        index = index.parent();
    deleteRunButton_->setEnabled(runsModel_->runAt(index.siblingAtColumn(0)) != nullptr);
    undoDeletionButton_->setEnabled(!deletedRuns_.isEmpty());
}

void ProposalCheckWindow::followHistory()
{
    // The same order as the constructor: the draw choice comes first because checkOwnNumbers reads
    // it.
    fillDrawChoice();
    showRuns();
    checkOwnNumbers();
    showUsualSets();
}

QWidget* ProposalCheckWindow::buildUsualTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("usualPage"));
    usualSummary_ = new QLabel;
    usualSummary_->setObjectName(QStringLiteral("usualSummary"));
    usualSummary_->setWordWrap(true);

    usualTable_ = new QTableWidget(0, 4);
    usualTable_->setObjectName(QStringLiteral("usualTable"));
    usualTable_->setHorizontalHeaderLabels({QStringLiteral("数字"), QStringLiteral("買い始め"),
                                            QStringLiteral("照合した回数"),
                                            QStringLiteral("当せん")});
    usualTable_->setAccessibleName(QStringLiteral("いつもの数字と当せん"));
    usualTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    usualTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    usualTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table for the next control; the arrows move between cells.
    usualTable_->setTabKeyNavigation(false);
    usualTable_->verticalHeader()->hide();
    usualTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    usualTable_->horizontalHeader()->setStretchLastSection(true);

    removeUsualButton_ = new QPushButton(QStringLiteral("選んだ数字を削除(&R)…"));
    removeUsualButton_->setObjectName(QStringLiteral("removeUsualButton"));
    connect(removeUsualButton_, &QPushButton::clicked, this,
            &ProposalCheckWindow::removeChosenUsual);
    undoUsualButton_ = new QPushButton(QStringLiteral("削除を元に戻す(&B)"));
    undoUsualButton_->setObjectName(QStringLiteral("undoUsualButton"));
    connect(undoUsualButton_, &QPushButton::clicked, this, &ProposalCheckWindow::undoUsualRemoval);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(removeUsualButton_);
    buttons->addWidget(undoUsualButton_);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(usualSummary_);
    layout->addWidget(usualTable_, 1);
    layout->addLayout(buttons);
    return page;
}

void ProposalCheckWindow::setUsualSetsFile(const QString& file)
{
    // An empty name stands for having no data folder: showUsualSets then says so and disables
    // adding.
    usualFile_ = file;
    showUsualSets();
}

// Each set against every draw since it was added, so a draw that arrives checks it at once.
void ProposalCheckWindow::showUsualSets()
{
    // The file is read again on every refresh, and usualSets_ follows what it holds.
    const formats::UsualSetsReading reading = formats::readUsualSets(usualFile_);
    usualSets_ = reading.sets;
    const history::DrawHistory& history = model_.history();
    // Rows follow the sets one for one, so a row's place is the set's place in usualSets_, which
    // removeChosenUsual relies on.
    usualTable_->setRowCount(static_cast<int>(usualSets_.size()));
    for (int row = 0; row < usualSets_.size(); ++row) {
        const formats::UsualSet& usual = usualSets_[row];
        const stats::TierCounts counts = stats::tiersFrom(usual.set, history, usual.fromDraw);
        // The draws from fromDraw to the latest, counted inclusively: fromDraw 100 with 104 draws
        // gives 5. A start beyond the history gives 0, clamped so it is never negative, and the
        // set then shows 抽せん待ち.
        const int checked = std::max(0, history.drawCount() - usual.fromDraw + 1);
        QStringList numbers;
        for (int n : usual.set)
            numbers << QString::number(n);
        const QStringList cells{numbers.join(u' '), QStringLiteral("第%1回").arg(usual.fromDraw),
                                QStringLiteral("%1回").arg(checked),
                                checked > 0 ? tiersText(counts) : QStringLiteral("抽せん待ち")};
        for (int column = 0; column < cells.size(); ++column)
            usualTable_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    QStringList notes;
    if (usualFile_.isEmpty())
        notes << QStringLiteral("データフォルダがないため、いつもの数字を保存できません。");
    else if (usualSets_.isEmpty())
        notes << QStringLiteral(
            "毎回買う数字を「自分の数字を照合」で入力して「いつもの数字に加える」"
            "を押すと、新しい抽せん結果が入るたびにここで照合します。");
    else
        notes << QStringLiteral(
                     "いつもの数字 %1組（1回に%2円）を、加えた次の回から毎回照合しています。")
                     .arg(usualSets_.size())
                     .arg(QLocale(QLocale::Japanese).toString(stats::runCost(usualSets_.size())));
    if (!reading.error.isEmpty())
        notes << reading.error;
    if (reading.damagedLines > 0)
        notes << QStringLiteral(
                     "読めない行が%1行あったため、飛ばしました。ファイルは書き換えていません。")
                     .arg(reading.damagedLines);
    usualSummary_->setText(notes.join(u'\n'));
    removeUsualButton_->setEnabled(!usualSets_.isEmpty());
    // Undo stays available while any removed set remains in the list, even after a refresh.
    undoUsualButton_->setEnabled(!removedUsual_.isEmpty());
    addUsualButton_->setEnabled(!usualFile_.isEmpty());
}

void ProposalCheckWindow::addOwnToUsual()
{
    QString problem;
    // The same reading of the typed numbers as the check, so only a set that checks can be added.
    const std::optional<formats::ProposalSet> set = ownNumbers(&problem);
    if (!set) {
        showMessage(this, problem, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    // Checking starts at the next draw, so draws already in the history never count for a newly
    // added set.
    const formats::UsualSet usual{QDateTime::currentDateTime(), model_.nextDrawNumber(), *set};
    if (const formats::Result added = formats::addUsualSet(usualFile_, usual); !added) {
        showMessage(this, added.reason, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    // Refreshed only after the file accepted the set.
    showUsualSets();
    announce(
        ownResult_,
        QStringLiteral("いつもの数字に加えました。第%1回から照合します。").arg(usual.fromDraw));
}

void ProposalCheckWindow::removeChosenUsual()
{
    const int row = usualTable_->currentRow();
    // No row chosen, or a row beyond the sets read, asks the user to choose one.
    if (row < 0 || row >= usualSets_.size()) {
        showMessage(this, QStringLiteral("削除する数字を一覧で選んでください。"));
        return;
    }
    // Copied before the file changes, both for the removal and for undo.
    const formats::UsualSet usual = usualSets_[row];
    const QString question =
        QStringLiteral("いつもの数字「%1」を削除しますか？\r\n"
                       "このウィンドウを閉じるまでは「削除を元に戻す」で戻せます。")
            .arg(usualTable_->item(row, 0)->text());
    if (showMessage(this, question, MessageButtons::NoYes, MessageIcon::Warning) !=
        QMessageBox::Yes)
        return;
    if (const formats::Result removed = formats::removeUsualSet(usualFile_, usual); !removed) {
        showMessage(this, removed.reason, MessageButtons::Ok, MessageIcon::Warning);
        // After a failed removal the table is still refreshed from the file.
        showUsualSets();
        return;
    }
    // Removed sets pile up and undo adds back the last first.
    removedUsual_.append(usual);
    showUsualSets();
}

void ProposalCheckWindow::undoUsualRemoval()
{
    if (removedUsual_.isEmpty())
        return;
    // The set goes back with its original date and starting draw, so its counts pick up as before.
    if (const formats::Result added = formats::addUsualSet(usualFile_, removedUsual_.constLast());
        !added) {
        showMessage(this, added.reason, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    removedUsual_.removeLast();
    showUsualSets();
}

void ProposalCheckWindow::showRuns()
{
    // Every run is checked again on each call, which is how new draws and prizes reach the tree.
    runsModel_->setRuns(records_, model_.history(), model_.prizes());
    showRunsSummary();
    // The newest runs of the predicting methods open on their sets, as before; older ones and
    // wheels (which may hold thousands of sets) open when asked, so the view lays out a bounded
    // number of rows however long the log. Expanding all first, while the view has yet to lay
    // out after the reset, only notes each row; the first span then lays out once.
    const std::vector<KeptRunsModel::Run>& runs = runsModel_->runs();
    int opened = 0;
    // At most 100 runs open. Wheels are skipped and not counted, so the newest 100 runs of the
    // other methods open.
    for (std::size_t row = 0; row < runs.size() && opened < OpenRuns; ++row) {
        if (runs[row].record.mode == game::Method::Wheel)
            continue;
        runsTree_->setExpanded(runsModel_->index(static_cast<int>(row), 0), true);
        ++opened;
    }
    // Every run row spans all columns so its caption reads across; set rows keep their separate
    // columns.
    for (int row = 0; row < static_cast<int>(runs.size()); ++row)
        runsTree_->setFirstColumnSpanned(row, {}, true);
    updateRunButtons();
}

void ProposalCheckWindow::showRunsSummary()
{
    // Hidden first, so an empty log or no checked run leaves them hidden.
    runsLedger_->hide();
    runsLedgerNote_->hide();
    if (records_.isEmpty()) {
        runsSummary_->setText(QStringLiteral("保存した予想はまだありません。\n"
                                             "大予想の結果画面で「保存」→「記録に保存」を選ぶと、\n"
                                             "ここで当せんを確かめられます。"));
        return;
    }
    int checked = 0;
    int waiting = 0;
    int differing = 0;
    stats::Ledger ledger;
    stats::TierCounts won{};
    for (const KeptRunsModel::Run& run : runsModel_->runs()) {
        switch (run.outcome.state) {
        case stats::RunState::Waiting:
            ++waiting;
            break;
        case stats::RunState::DateDiffers:
            ++differing;
            break;
        case stats::RunState::Checked:
            ++checked;
            // Only checked runs count toward the ledger and the tier totals; runs whose dates
            // differ are counted on their own.
            ledger.add(run.outcome.historyDate, run.balance);
            for (std::size_t t = 0; t < won.size(); ++t)
                won[t] += run.outcome.tiers[t];
            break;
        }
    }
    // The first figure counts every record, including runs that cannot be checked.
    QString summary = QStringLiteral("保存した予想 %1 回分（照合済み %2 回・抽せん待ち %3 回")
                          .arg(records_.size())
                          .arg(checked)
                          .arg(waiting);
    if (differing > 0)
        summary += QStringLiteral("・照合できない %1 回").arg(differing);
    summary += QStringLiteral("）");
    if (checked > 0) {
        summary += QStringLiteral("\n当せん: %1\n照合済みの%2")
                       .arg(tiersText(won), balanceText(ledger.total));
        showLedger(runsLedger_, ledger);
        fitHeight(runsLedger_);
        runsLedger_->show();
        runsLedgerNote_->setText(theoreticalNote(ledger.total, model_.prizeNote()));
        // The note shows only when theoreticalNote has something to say.
        runsLedgerNote_->setVisible(!runsLedgerNote_->text().isEmpty());
    }
    runsSummary_->setText(summary);
}

void ProposalCheckWindow::fillDrawChoice()
{
    const history::DrawHistory& history = model_.history();
    // Item 0 is the whole history and item 1 the latest draw, so index 1 means the latest was
    // chosen; an empty combo, as on the first fill, also counts as latest.
    const bool wasLatest = drawChoice_->count() == 0 || drawChoice_->currentIndex() == 1;
    // The chosen draw's number, or 0 for the whole history or an empty combo.
    const int previous = drawChoice_->currentData().toInt();
    {
        // Signals are blocked so the rebuild does not check the numbers part-way; every caller
        // calls checkOwnNumbers afterward.
        const QSignalBlocker quiet(drawChoice_);
        drawChoice_->clear();
        // Data 0 stands for the whole history; checkOwnNumbers takes any number outside 1 to
        // drawCount as that choice.
        drawChoice_->addItem(QStringLiteral("全履歴（%1回）").arg(history.drawCount()), 0);
        for (int t = history.drawCount(); t >= 1; --t)
            drawChoice_->addItem(drawName(t, historyDate(history, t)), t);
        // The latest draw stays chosen as draws are added; any other choice stays as it was.
        int index = 0;
        if (history.drawCount() > 0) {
            // With 120 draws and draw 120 chosen, a 121st draw moves the choice to item 1, draw
            // 121. A chosen draw beyond a history that shrank also falls back to the latest.
            if (wasLatest || previous > history.drawCount())
                index = 1;
            else if (previous >= 1)
                index = drawChoice_->findData(previous);
        }
        drawChoice_->setCurrentIndex(index);
    }
}

void ProposalCheckWindow::ownTextEdited()
{
    // Whatever numbers the text holds show on the buttons, even while the text is not yet five.
    std::array<bool, game::HighestNumber + 1> typed{};
    for (const QString& token : numberTokens(numberEdit_->text())) {
        bool ok = false;
        const int n = token.toInt(&ok);
        // Unreadable or out-of-range tokens light no button, and a repeated number sets its flag
        // once.
        if (ok && game::isLotteryNumber(n))
            typed[static_cast<std::size_t>(n)] = true;
    }
    int chosen = 0;
    for (int n = game::LowestNumber; n <= game::HighestNumber; ++n) {
        QToolButton* button = pickButtons_[static_cast<std::size_t>(n - 1)];
        // Without the blocker, setChecked would fire pickToggled, which would rewrite the text
        // while it is being typed.
        const QSignalBlocker quiet(button);
        button->setChecked(typed[static_cast<std::size_t>(n)]);
        chosen += typed[static_cast<std::size_t>(n)] ? 1 : 0;
    }
    for (QToolButton* button : pickButtons_)
        button->setEnabled(button->isChecked() || chosen < game::SetSize);
    // Every text change checks again; the timer decides what gets announced.
    checkOwnNumbers();
}

void ProposalCheckWindow::pickToggled()
{
    QStringList numbers;
    for (int n = game::LowestNumber; n <= game::HighestNumber; ++n)
        if (pickButtons_[static_cast<std::size_t>(n - 1)]->isChecked())
            numbers << QString::number(n);
    // Through the text, so typing and picking can never disagree.
    numberEdit_->setText(numbers.join(u' '));
}

std::optional<formats::ProposalSet> ProposalCheckWindow::ownNumbers(QString* problem) const
{
    const QStringList tokens = numberTokens(numberEdit_->text());
    std::vector<game::ReadNumber> numbers;
    for (const QString& token : tokens) {
        bool ok = false;
        const int n = token.toInt(&ok);
        // An unreadable token becomes an empty entry, so checkNumbers can report its place.
        numbers.push_back(ok ? game::ReadNumber(n) : std::nullopt);
    }
    // Faults are checked before the count, so a bad or repeated number is reported even when there
    // are not five.
    if (const auto fault = game::checkNumbers(numbers)) {
        *problem = numbersProblem(*fault, tokens);
        return std::nullopt;
    }
    if (numbers.size() != static_cast<std::size_t>(game::SetSize)) {
        *problem = QStringLiteral("1〜31から違う数字を5個、入力するかボタンで選んでください"
                                  "（いま%1個）。")
                       .arg(numbers.size());
        return std::nullopt;
    }
    formats::ProposalSet set{};
    std::transform(numbers.begin(), numbers.end(), set.begin(),
                   [](game::ReadNumber n) { return *n; });
    // Sorted smallest first, so "29 3 15 8 22" becomes 3 8 15 22 29.
    std::sort(set.begin(), set.end());
    return set;
}

void ProposalCheckWindow::checkOwnNumbers()
{
    // All three are hidden first; only the whole-history branch shows them again.
    ownTierTable_->hide();
    ownLedger_->hide();
    ownLedgerNote_->hide();
    QString problem;
    const std::optional<formats::ProposalSet> set = ownNumbers(&problem);
    if (!set) {
        ownResult_->setText(problem); // told as the numbers are typed, so not announced
        ownResultNews_->stop();
        return;
    }
    const history::DrawHistory& history = model_.history();
    if (history.isEmpty()) {
        ownResult_->setText(QStringLiteral("照合できる抽せん結果が履歴にありません。"));
        // start restarts the timer, so quick changes announce only the last result.
        ownResultNews_->start();
        return;
    }

    // 0 (whole history) or a missing choice fails the range test and takes the whole-history
    // branch.
    const int number = drawChoice_->currentData().toInt();
    if (number < 1 || number > history.drawCount()) {
        const stats::TierCounts counts = stats::tiersOverHistory(*set, history);
        ownResult_->setText(
            QStringLiteral("第1回から第%1回までの%1回に、この5個を毎回買っていたら、当せん: %2")
                .arg(history.drawCount())
                .arg(tiersText(counts)));
        ownResultNews_->start();
        QList<stats::Tier> rows;
        for (int i = 0; i < stats::TierCount; ++i)
            rows << stats::tierAt(i);
        rows << stats::Tier::None;
        const QLocale locale(QLocale::Japanese);
        for (int row = 0; row < rows.size(); ++row) {
            const stats::Tier tier = rows[row];
            // Counts are indexed by the tier's value, the no-win row included.
            const int count = counts[static_cast<std::size_t>(tier)];
            const QStringList cells{
                QStringLiteral("%1回").arg(count),
                locale.toString(100.0 * count / history.drawCount(), 'f', 2) + u'%',
                locale.toString(history.drawCount() * stats::tierChance(tier), 'f', 2) +
                    QStringLiteral("回")};
            for (int column = 0; column < cells.size(); ++column) {
                auto* item = new QTableWidgetItem(cells[column]);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                ownTierTable_->setItem(row, column, item);
            }
        }
        fitHeight(ownTierTable_);
        ownTierTable_->show();

        // The ledger is worked out as if this one set had been bought at every draw, at the
        // model's prizes.
        const stats::Ledger ledger = stats::ledgerOverHistory(*set, history, model_.prizes());
        showLedger(ownLedger_, ledger);
        ownLedger_->show();
        ownLedgerNote_->setText(
            QStringLiteral("毎回 1 口買っていたら: %1").arg(balanceText(ledger.total)) +
            QStringLiteral("\n") + theoreticalNote(ledger.total, model_.prizeNote()));
        ownLedgerNote_->show();
        return;
    }

    const stats::Draw draw = stats::engine::drawFrom(history.draw(number));
    const stats::SetOutcome outcome = stats::checkSet(*set, draw);
    QStringList drawn;
    for (int n : draw.mains)
        drawn << (std::find(set->begin(), set->end(), n) != set->end() ? marked(n, MainHitColor)
                                                                       : QString::number(n));
    QStringList own;
    QStringList hits;
    for (std::size_t i = 0; i < set->size(); ++i) {
        const int n = (*set)[i];
        // Only main hits are listed in parentheses after the count.
        if (outcome.mainHit[i])
            hits << QString::number(n);
        // A main hit takes the main colour even if the bonus also matched.
        own << (outcome.mainHit[i]    ? marked(n, MainHitColor)
                : outcome.bonusHit[i] ? marked(n, BonusHitColor)
                                      : QString::number(n));
    }
    QString text = QStringLiteral("%1の当せん番号: %2")
                       .arg(drawName(number, historyDate(history, number)), drawn.join(u' '));
    // The bonus is only shown when the draw has one above zero.
    if (draw.bonus > 0)
        text += QStringLiteral("　ボーナス %1").arg(draw.bonus);
    // <br> and <b> work because ownResult_ is set to rich text.
    text += QStringLiteral("<br>あなたの数字: %1<br>一致%2個%3 → <b>%4</b>")
                .arg(own.join(u' '))
                .arg(outcome.mainHits)
                .arg(hits.isEmpty() ? QString() : QStringLiteral("（%1）").arg(hits.join(u' ')),
                     tierName(outcome.tier));
    ownResult_->setText(text);
    ownResultNews_->start();
}

} // namespace ui
