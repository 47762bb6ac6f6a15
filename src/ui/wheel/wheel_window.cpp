/*
 * Lets the user pick a pool of numbers and a guarantee, builds a wheel for them on a worker
 * thread, and shows its sets, proof, chances and expected returns, with copy, keep, PDF and print
 * commands. Toggling a number or choosing a guarantee runs poolChanged, which refills the
 * guarantee list, rewrites the note and calls updateButtons, where every enabled state is set.
 * build hands copies of its inputs to makeWheel through QtConcurrent; the watcher carries progress
 * to the bar and the finish to buildFinished. Only a result whose proof holds goes into shown_,
 * and every command works from shown_.
 */
#include "ui/wheel/wheel_window.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

#include "formats/proposal_log.h"
#include "services/window_printer.h"
#include "ui/look/accessibility.h"
#include "ui/look/dates.h"
#include "ui/look/game_names.h"
#include "ui/look/look.h"
#include "ui/printing/print_outcome.h"
#include "ui/widgets/keep_run.h"
#include "ui/widgets/message_box.h"

namespace ui {

namespace {

// Number n sits at row (n − 1) / 8 and column (n − 1) % 8 of the pool grid: 1 at row 0, column 0,
// and 10 at row 1, column 1.
constexpr int PoolColumns = 8;
// significant() keeps this many digits, counted from the first non-zero one.
constexpr int SignificantDigits = 3;
// The sets table is never shorter than this many rows of 1.5 line spacings each.
constexpr int MinimumSetRows = 6;
// poolLines() puts this many numbers on a line, so a pool of 20 shows 16 and then 4.
constexpr std::size_t PoolNumbersPerLine = 16;
// Read as {matches, inPool}, the order guarantees() uses: three matches once four winning numbers
// are in the pool. fillGuarantees() selects it when nothing is chosen yet and the pool size allows
// it.
const wheel::Guarantee FirstChoice{3, 4};

// The Japanese locale groups digits by thousands with commas: 1234567 gives "1,234,567".
QString grouped(std::int64_t value)
{
    return QLocale(QLocale::Japanese).toString(static_cast<qlonglong>(value));
}

// `value` with three significant digits, however small, and never in exponent form.
QString significant(double value)
{
    // Zero or less has no logarithm, so it is written as a plain 0.
    if (value <= 0.0)
        return QStringLiteral("0");
    // The decimals follow the power of ten of the first digit: 0.00123 has magnitude −3, so 3 − 1
    // + 3 = 5 decimals give "0.00123"; 1234.6 has magnitude 3, the −1 is clamped to 0 and gives
    // "1,235" with the locale's grouping. The cap of 12 decimals keeps the tiniest values to fewer
    // digits.
    const int magnitude = static_cast<int>(std::floor(std::log10(value)));
    const int decimals = std::clamp(SignificantDigits - 1 - magnitude, 0, 12);
    return QLocale(QLocale::Japanese).toString(value, 'f', decimals);
}

QString numbersText(const std::vector<int>& numbers, const QString& separator)
{
    QStringList words;
    for (int n : numbers)
        words << QString::number(n);
    return words.join(separator);
}

// Broken by hand, as a label broken by Qt can be squeezed below its text.
QString poolLines(const wheel::Pool& pool)
{
    // Each pass takes up to 16 numbers; the last slice is cut short at the pool's end.
    QStringList lines;
    for (std::size_t i = 0; i < pool.size(); i += PoolNumbersPerLine) {
        const auto end = std::min(pool.size(), i + PoolNumbersPerLine);
        lines << numbersText({pool.begin() + static_cast<std::ptrdiff_t>(i),
                              pool.begin() + static_cast<std::ptrdiff_t>(end)},
                             QStringLiteral(", "));
    }
    // Joined with ",\n", so every line but the last ends in a comma and the lines read as one
    // list.
    return lines.join(QStringLiteral(",\n"));
}

QString setText(const stats::NumberSet& set, const QString& separator)
{
    // The set's numbers are copied into a vector of int, which numbersText takes.
    return numbersText(std::vector<int>(set.begin(), set.end()), separator);
}

// 「当せん数字が4個プールに入れば、どれかの組で3個一致（4等以上）」
QString guaranteeText(wheel::Guarantee guarantee)
{
    QString text = QString::fromStdString(wheel::describe(guarantee));
    // securedTier gives the tier the guarantee assures: the first tier has none above it, so only
    // lower tiers get 以上, and a guarantee that secures no tier gets no bracket at all.
    const stats::Tier tier = wheel::securedTier(guarantee);
    if (tier == stats::Tier::First)
        text += QStringLiteral("（%1）").arg(tierName(tier));
    else if (tier != stats::Tier::None)
        text += QStringLiteral("（%1以上）").arg(tierName(tier));
    return text;
}

// 1等 約1,000万円, 4等 約1,000円.
QString prizeText(std::int64_t yen)
{
    constexpr std::int64_t TenThousand = 10'000;
    // Whole ten-thousands are written in 万: 10,000,000 yen gives "約1,000万円", while 15,000 is not
    // whole and stays "約15,000円".
    if (yen % TenThousand == 0)
        return QStringLiteral("約%1万円").arg(grouped(yen / TenThousand));
    return QStringLiteral("約%1円").arg(grouped(yen));
}

QString chanceText(double chance)
{
    // Zero gets no "once in" line, which would divide by zero.
    if (chance <= 0.0)
        return QStringLiteral("0%");
    // The percentage and its reciprocal, each to three significant digits: a chance of 0.002 gives
    // "0.200%" and, on the next line, "（約500回に1回）".
    return QStringLiteral("%1%\n（約%2回に1回）")
        .arg(significant(chance * 100.0), significant(1.0 / chance));
}

QString yenText(double yen)
{
    // From 100 yen up the amount is rounded to whole yen and grouped; below that it keeps three
    // significant digits: 12345.6 gives "約12,346円", 12.345 gives "約12.3円".
    return QStringLiteral("約%1円").arg(yen >= 100.0 ? grouped(std::llround(yen))
                                                     : significant(yen));
}

QString oneLineChance(double chance)
{
    // The same text on one line, for use inside sentences: "0.200%（約500回に1回）".
    return chanceText(chance).remove(u'\n');
}

// How the sets were found, in a line.
QString methodText(const wheel::Wheel& built)
{
    switch (built.method) {
    case wheel::Method::KnownDesign:
        return QStringLiteral("作り方: 既知の設計（%1）").arg(QString::fromStdString(built.origin));
    // Parts of 10 and 8 numbers read "プールを10個と8個に分け…"; a single part is worded as one known
    // design.
    case wheel::Method::Parts: {
        QStringList sizes;
        for (int size : built.parts)
            sizes << QStringLiteral("%1個").arg(size);
        const QString parts =
            built.parts.size() == 1
                ? QStringLiteral("既知の設計")
                : QStringLiteral("プールを%1に分け、それぞれに既知の設計").arg(sizes.join(u'と'));
        return QStringLiteral("作り方: %1を使い、探索で仕上げました").arg(parts);
    }
    // Search, and any method the switch does not name, fall through to the last return.
    case wheel::Method::Search:
        break;
    }
    return QStringLiteral("作り方: 探索（貪欲法で始め、局所探索で組を減らしました）");
}

// What a player needs beside the guarantee: how rarely it applies, and that a wheel wins
// something less often than as many sets chosen at random.
QStringList chanceLines(const WheelResult& result)
{
    // The number of sets built, used in the second line to set the wheel's chance of any win
    // beside that of as many random sets.
    const auto count = static_cast<int>(result.wheel.sets.size());
    // Depends only on the pool size and the guarantee: the chance that at least inPool winning
    // numbers land in the pool.
    const wheel::Applies applies =
        wheel::guaranteeApplies(static_cast<int>(result.pool.size()), result.guarantee);
    return {QStringLiteral(
                "保証が働くのは当せん数字が%1個以上プールに入るときだけで、その確率は%2です。")
                .arg(result.guarantee.inPool)
                .arg(oneLineChance(applies.chance)),
            QStringLiteral(
                "どれかの組が当たる（4等以上）確率: この%1組は%2、無作為に選んだ%1組なら%3。")
                .arg(grouped(count), oneLineChance(result.odds.anyWin),
                     oneLineChance(wheel::randomSetsAnyWin(count)))};
}

QTableWidgetItem* cell(const QString& text, const QString& spoken = {})
{
    // Made on the heap; setItem hands it to the table, which then owns it.
    auto* item = new QTableWidgetItem(text);
    // Selectable and enabled, never editable.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignCenter);
    // A spoken text, when given, replaces what a screen reader reads for the cell; the shown text
    // stays.
    if (!spoken.isEmpty())
        item->setData(Qt::AccessibleTextRole, spoken);
    return item;
}

// A table read cell by cell with the arrows, that Tab leaves.
QTableWidget* readOnlyTable(const QString& objectName, const QString& accessibleName)
{
    // Made without a parent; the layout it is added to gives it one.
    auto* table = new QTableWidget;
    table->setObjectName(objectName);
    table->setAccessibleName(accessibleName);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With tab navigation off, Tab moves out of the table instead of from cell to cell.
    table->setTabKeyNavigation(false);
    // Hidden, yet fillSets() still names each row through it.
    table->verticalHeader()->hide();
    return table;
}

} // namespace

WheelWindow::WheelWindow(const QList<int>& pool, services::WindowPrinter& printer, QWidget* parent)
    : QWidget(parent, Qt::Window), printer_(printer)
{
    setObjectName(QStringLiteral("WheelWindow"));
    setWindowTitle(QStringLiteral("組み合わせ保証"));
    setWindowIcon(programIcon());

    // Parented to the window, so it is built before the parts the layout places above it.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる(&C)"));
    // Close has the reject role, so its click lands here; close() goes through closeEvent, which
    // cancels a running build.
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);

    // On a small screen or at a large scale the window scrolls rather than squeeze its texts.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    auto* parts = new QHBoxLayout(content);
    parts->setContentsMargins(0, 0, 0, 0);
    // The pool part keeps its natural width and the result part takes all the stretch.
    parts->addWidget(buildPoolPart());
    parts->addWidget(buildResultPart(), 1);
    auto* scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("scroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    // Its controls take the focus, and the area scrolls to the one that has it.
    scroller->setFocusPolicy(Qt::NoFocus);
    // The content is sized to the area and scrolls only when the area is smaller than the
    // content's minimum.
    scroller->setWidgetResizable(true);
    scroller->setWidget(content);
    scrollToFocus(scroller);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroller, 1);
    layout->addWidget(buttons);

    closeOnEscape(this);
    // These connects need progress_, which buildPoolPart() made above; made before it, they would
    // be given a null pointer.
    connect(&watcher_, &QFutureWatcherBase::progressRangeChanged, progress_,
            &QProgressBar::setRange);
    connect(&watcher_, &QFutureWatcherBase::progressValueChanged, progress_,
            &QProgressBar::setValue);
    // A cancelled future finishes too, so a cancelled build also ends here.
    connect(&watcher_, &QFutureWatcherBase::finished, this, &WheelWindow::buildFinished);

    const QFontMetrics metrics(font());
    // Sized from the font, so it grows with the text: a 16-pixel line height gives 1024 by 832
    // pixels.
    QSize size(metrics.height() * 64, metrics.height() * 52);
    openCentred(this, size);

    // setPool fills the guarantee list and the note first; clearResult then writes the prompt and
    // sets the buttons.
    setPool(pool);
    clearResult(QStringLiteral("プールの数字と保証を選んで「作成」を押してください。"));

    // 閉じる last, where it is on screen: the button box was made before the parts above it, and
    // the window would open on it.
    QWidget* last = previousInFocusChain();
    // From the window, the previous widget in the focus chain wraps round to its last one; the
    // walk skips widgets that take no Tab focus and stops if it comes back to the window.
    while (last != this && !(last->focusPolicy() & Qt::TabFocus))
        last = last->previousInFocusChain();
    // When Close is already last, or nothing takes the focus, the order is left as it is.
    if (QPushButton* close = buttons->button(QDialogButtonBox::Close);
        last != this && last != close)
        setTabOrder(last, close);
    // The first number button has the focus when the window opens.
    numberButtons_.front()->setFocus();
}

WheelWindow::~WheelWindow()
{
    // The worker holds copies of what it needs and checks for cancellation as it goes.
    watcher_.cancel();
    // Blocks until the worker's run returns, so no progress or result arrives for a window that is
    // gone; the cancel above makes the progress callback return false, asking the build to stop.
    watcher_.waitForFinished();
}

QWidget* WheelWindow::buildPoolPart()
{
    auto* part = new QWidget;
    part->setObjectName(QStringLiteral("poolPart"));

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // Pushed in number order, so numberButton() finds n at index n − LowestNumber, while the grid
    // places it by n − 1.
    for (int n = game::LowestNumber; n <= game::HighestNumber; ++n) {
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("numberButton%1").arg(n));
        button->setText(QString::number(n));
        button->setAccessibleName(QStringLiteral("プールの数字 %1").arg(n));
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Each toggle reruns poolChanged(); setPool() blocks these signals and calls it once
        // instead.
        connect(button, &QToolButton::toggled, this, &WheelWindow::poolChanged);
        grid->addWidget(button, (n - 1) / PoolColumns, (n - 1) % PoolColumns);
        numberButtons_.push_back(button);
    }
    // Alt+P goes to the numbers without choosing one, which a button as a label's buddy would.
    auto* poolLabel = new QLabel(QStringLiteral("プールの数字(<u>P</u>)"));
    // A shortcut of the whole window, so it works wherever the focus is in it.
    auto* toPool = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_P), this);
    connect(toPool, &QShortcut::activated, this,
            [this] { numberButtons_.front()->setFocus(Qt::ShortcutFocusReason); });

    clearPoolButton_ = new QPushButton(QStringLiteral("すべて外す(&R)"));
    clearPoolButton_->setObjectName(QStringLiteral("clearPoolButton"));
    // Unchecks every number through setPool(), so poolChanged() runs once.
    connect(clearPoolButton_, &QPushButton::clicked, this, [this] { setPool({}); });

    poolNote_ = new QLabel;
    poolNote_->setObjectName(QStringLiteral("poolNote"));
    poolNote_->setWordWrap(true);

    guaranteeList_ = new QListWidget;
    guaranteeList_->setObjectName(QStringLiteral("guaranteeList"));
    guaranteeList_->setAccessibleName(QStringLiteral("保証"));
    guaranteeList_->setWordWrap(true);
    // Items rewrap to the list's width as it resizes and never scroll sideways.
    guaranteeList_->setResizeMode(QListView::Adjust);
    guaranteeList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A new guarantee also reruns poolChanged(), so the lower bound in the note follows it;
    // fillGuarantees() blocks this signal while it refills the list.
    connect(guaranteeList_, &QListWidget::currentRowChanged, this, &WheelWindow::poolChanged);
    auto* guaranteeLabel = new QLabel(QStringLiteral("保証(&G)"));
    guaranteeLabel->setBuddy(guaranteeList_);

    buildButton_ = new QPushButton(QStringLiteral("作成(&B)"));
    buildButton_->setObjectName(QStringLiteral("buildButton"));
    buildButton_->setDefault(true);
    connect(buildButton_, &QPushButton::clicked, this, &WheelWindow::build);
    cancelButton_ = new QPushButton(QStringLiteral("中止(&A)"));
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    connect(cancelButton_, &QPushButton::clicked, this, &WheelWindow::cancel);
    // Hidden until build() shows it, and hidden again by buildFinished().
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setAccessibleName(QStringLiteral("作成の進み具合"));
    progress_->hide();
    auto* buildRow = new QHBoxLayout;
    buildRow->addWidget(buildButton_);
    buildRow->addWidget(cancelButton_);
    buildRow->addWidget(progress_, 1);

    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(poolLabel);
    layout->addLayout(grid);
    layout->addWidget(clearPoolButton_, 0, Qt::AlignLeft);
    layout->addWidget(poolNote_);
    layout->addWidget(guaranteeLabel);
    layout->addWidget(guaranteeList_, 1);
    layout->addLayout(buildRow);
    return part;
}

QWidget* WheelWindow::buildResultPart()
{
    auto* part = new QWidget;
    part->setObjectName(QStringLiteral("resultPart"));

    resultTitle_ = new QLabel;
    resultTitle_->setObjectName(QStringLiteral("resultTitle"));
    // The title holds the pool, so it can be selected with the mouse.
    resultTitle_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    costLabel_ = new QLabel;
    costLabel_->setObjectName(QStringLiteral("costLabel"));
    proofLabel_ = new QLabel;
    proofLabel_->setObjectName(QStringLiteral("proofLabel"));
    methodLabel_ = new QLabel;
    methodLabel_->setObjectName(QStringLiteral("methodLabel"));
    methodLabel_->setWordWrap(true);
    chanceLabel_ = new QLabel;
    chanceLabel_->setObjectName(QStringLiteral("chanceLabel"));
    chanceLabel_->setWordWrap(true);

    setsTable_ = readOnlyTable(QStringLiteral("setsTable"), QStringLiteral("作成した組"));
    // A column for the row number, then one for each number of a set.
    setsTable_->setColumnCount(1 + game::SetSize);
    setsTable_->setHorizontalHeaderLabels({QStringLiteral("組"), QStringLiteral("1"),
                                           QStringLiteral("2"), QStringLiteral("3"),
                                           QStringLiteral("4"), QStringLiteral("5")});
    setsTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    setsTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Rows are 1.5 line spacings high and the minimum holds six of them: at a 16-pixel line
    // spacing, 24-pixel rows and 144 pixels.
    setsTable_->verticalHeader()->setDefaultSectionSize(fontMetrics().lineSpacing() * 3 / 2);
    setsTable_->setMinimumHeight(fontMetrics().lineSpacing() * 3 / 2 * MinimumSetRows);
    auto* setsLabel = new QLabel(QStringLiteral("組(&S)"));
    setsLabel->setBuddy(setsTable_);

    oddsTable_ =
        readOnlyTable(QStringLiteral("oddsTable"), QStringLiteral("等級ごとの当せん確率と期待値"));
    oddsTable_->setColumnCount(5);
    // One row per tier, filled in tier order by fillOdds().
    oddsTable_->setRowCount(stats::TierCount);
    oddsTable_->setHorizontalHeaderLabels(
        {QStringLiteral("等級"), QStringLiteral("どれかの組が\n当たる確率"),
         QStringLiteral("当たる組数の\n期待値"), QStringLiteral("賞金\n（理論値）"),
         QStringLiteral("払戻の\n期待値")});
    // Columns fit their contents, and the last one takes whatever width is left.
    oddsTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    oddsTable_->horizontalHeader()->setStretchLastSection(true);
    // No vertical scroll bar: fitOddsHeight() makes the table tall enough for every row.
    oddsTable_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // On a narrow window the table scrolls sideways, and its last row stays above the scroll bar.
    connect(oddsTable_->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &WheelWindow::fitOddsHeight);
    auto* oddsLabel = new QLabel(
        QStringLiteral("確率と期待値(&O)　全169,911通りの抽せん、ボーナス数字26通りずつ"));
    oddsLabel->setBuddy(oddsTable_);
    returnLabel_ = new QLabel;
    returnLabel_->setObjectName(QStringLiteral("returnLabel"));

    copyButton_ = new QPushButton(QStringLiteral("組をコピー(&Y)"));
    copyButton_->setObjectName(QStringLiteral("copyButton"));
    connect(copyButton_, &QPushButton::clicked, this, &WheelWindow::copySets);
    copyAction_ = new QAction(QStringLiteral("コピー"), this);
    copyAction_->setObjectName(QStringLiteral("copyAction"));
    copyAction_->setShortcut(QKeySequence::Copy);
    // Live in the whole window once addAction below gives it to the window, so the platform's copy
    // keys copy the sets wherever the focus is.
    copyAction_->setShortcutContext(Qt::WindowShortcut);
    // Goes through copySets() like the button, which does nothing without a shown result.
    connect(copyAction_, &QAction::triggered, this, &WheelWindow::copySets);
    addAction(copyAction_);
    keepButton_ = new QPushButton(QStringLiteral("記録に保存(&K)"));
    keepButton_->setObjectName(QStringLiteral("keepButton"));
    connect(keepButton_, &QPushButton::clicked, this, &WheelWindow::keep);
    pdfButton_ = new QPushButton(QStringLiteral("PDFに保存(&F)…"));
    pdfButton_->setObjectName(QStringLiteral("pdfButton"));
    // Both PDF commands share choosePdf(), differing only in the layout passed.
    connect(pdfButton_, &QPushButton::clicked, this,
            [this] { choosePdf(SetsDocument::Layout::List); });
    cardsPdfButton_ = new QPushButton(QStringLiteral("PDFに保存（申込カード形式）(&D)…"));
    cardsPdfButton_->setObjectName(QStringLiteral("cardsPdfButton"));
    connect(cardsPdfButton_, &QPushButton::clicked, this,
            [this] { choosePdf(SetsDocument::Layout::Cards); });
    printButton_ = new QPushButton(QStringLiteral("印刷(&I)"));
    printButton_->setObjectName(QStringLiteral("printButton"));
    connect(printButton_, &QPushButton::clicked, this, &WheelWindow::print);
    // Two rows: in one, five commands would squeeze the last one out of a narrow window.
    auto* commands = new QGridLayout;
    commands->addWidget(copyButton_, 0, 0);
    commands->addWidget(keepButton_, 0, 1);
    commands->addWidget(printButton_, 0, 2);
    commands->addWidget(pdfButton_, 1, 0);
    commands->addWidget(cardsPdfButton_, 1, 1, 1, 2);
    // The empty fourth column takes the stretch, keeping the buttons packed to the left.
    commands->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(resultTitle_);
    layout->addWidget(costLabel_);
    layout->addWidget(proofLabel_);
    layout->addWidget(methodLabel_);
    layout->addWidget(chanceLabel_);
    layout->addWidget(setsLabel);
    layout->addWidget(setsTable_, 1);
    layout->addWidget(oddsLabel);
    layout->addWidget(oddsTable_);
    layout->addWidget(returnLabel_);
    layout->addLayout(commands);
    return part;
}

void WheelWindow::setPool(const QList<int>& pool)
{
    for (int n = game::LowestNumber; n <= game::HighestNumber; ++n) {
        QToolButton* button = numberButton(n);
        // The blocker stops each setChecked from running poolChanged(); numbers outside the game's
        // range have no button and are dropped.
        const QSignalBlocker quiet(button);
        button->setChecked(pool.contains(n));
    }
    // One pass once every button is set.
    poolChanged();
}

QList<int> WheelWindow::pool() const
{
    QList<int> numbers;
    // The loop ascends, so the pool comes out in ascending order, which WheelResult's pool keeps.
    for (int n = game::LowestNumber; n <= game::HighestNumber; ++n)
        if (numberButton(n)->isChecked())
            numbers << n;
    return numbers;
}

QToolButton* WheelWindow::numberButton(int number) const
{
    // Index n − LowestNumber, the order in which buildPoolPart() pushed the buttons.
    return numberButtons_.at(static_cast<std::size_t>(number - game::LowestNumber));
}

wheel::Pool WheelWindow::poolNumbers() const
{
    const QList<int> numbers = pool();
    return {numbers.begin(), numbers.end()};
}

std::vector<wheel::Guarantee> WheelWindow::guarantees() const
{
    std::vector<wheel::Guarantee> list;
    for (int row = 0; row < guaranteeList_->count(); ++row) {
        // Each item carries its guarantee as QPoint(matches, inPool), written by fillGuarantees().
        const QPoint tm = guaranteeList_->item(row)->data(Qt::UserRole).toPoint();
        list.push_back({tm.x(), tm.y()});
    }
    return list;
}

void WheelWindow::setGuarantee(wheel::Guarantee guarantee)
{
    const std::vector<wheel::Guarantee> list = guarantees();
    // A guarantee not in the list leaves the choice unchanged; a found one moves the current row,
    // which emits currentRowChanged and so runs poolChanged().
    const auto found = std::ranges::find(list, guarantee);
    if (found != list.end())
        guaranteeList_->setCurrentRow(static_cast<int>(found - list.begin()));
}

std::optional<wheel::Guarantee> WheelWindow::chosenGuarantee() const
{
    const QListWidgetItem* item = guaranteeList_->currentItem();
    // No current row, as when the pool is too small for any guarantee and the list is empty.
    if (!item)
        return std::nullopt;
    const QPoint tm = item->data(Qt::UserRole).toPoint();
    return wheel::Guarantee{tm.x(), tm.y()};
}

void WheelWindow::poolChanged()
{
    // Refilled first, so chosenGuarantee() below reads the list made for the new pool size.
    fillGuarantees();
    const wheel::Pool numbers = poolNumbers();
    const std::string error = wheel::poolError(numbers);
    // The pool's error when it has one, else its count, such as "12個の数字".
    QString note = error.empty() ? QStringLiteral("%1個の数字").arg(numbers.size())
                                 : QString::fromStdString(error);
    // The lower bound is added only for a valid pool with a chosen guarantee.
    if (const auto guarantee = chosenGuarantee(); guarantee && error.empty()) {
        note += QStringLiteral("。どう組んでも、この保証には%1組以上が要ります（下限）。")
                    .arg(grouped(wheel::lowerBound(static_cast<int>(numbers.size()), *guarantee)));
    }
    poolNote_->setText(note);
    updateButtons();
}

// The list holds what the pool size allows, keeping the choice made where it still can.
void WheelWindow::fillGuarantees()
{
    // The choice is read before the list is cleared; with none, FirstChoice is tried instead.
    const auto chosen = chosenGuarantee().value_or(FirstChoice);
    const int size = static_cast<int>(pool().size());
    std::vector<wheel::Guarantee> allowed;
    // Below MinPoolSize no guarantee is allowed and the list ends up empty.
    if (size >= wheel::MinPoolSize)
        allowed = wheel::guaranteesFor(size);
    // An unchanged list is left alone, so the current row stays and no signal is sent.
    if (allowed == guarantees())
        return;
    // Blocked so clear() and setCurrentRow() do not re-enter poolChanged(), which called this.
    const QSignalBlocker quiet(guaranteeList_);
    guaranteeList_->clear();
    for (const wheel::Guarantee& guarantee : allowed) {
        auto* item = new QListWidgetItem(guaranteeText(guarantee), guaranteeList_);
        item->setData(Qt::UserRole, QPoint(guarantee.matches, guarantee.inPool));
    }
    const auto found = std::ranges::find(allowed, chosen);
    // Keeps the earlier choice while the new size still allows it, else takes the first row, else
    // leaves none.
    if (found != allowed.end())
        guaranteeList_->setCurrentRow(static_cast<int>(found - allowed.begin()));
    else if (!allowed.empty())
        guaranteeList_->setCurrentRow(0);
}

bool WheelWindow::isBuilding() const
{
    return building_;
}

void WheelWindow::updateButtons()
{
    // Every path that changes building_, the pool, the guarantee list, shown_, kept_, the log file
    // or the target ends up here, so the states are always derived afresh from those values.
    const wheel::Pool numbers = poolNumbers();
    const bool ready = wheel::poolError(numbers).empty() && chosenGuarantee().has_value();
    // The pool inputs below are disabled while building too, so the pool and the guarantee cannot
    // change under a running build.
    buildButton_->setEnabled(!building_ && ready);
    cancelButton_->setEnabled(building_);
    for (QToolButton* button : numberButtons_)
        button->setEnabled(!building_);
    clearPoolButton_->setEnabled(!building_);
    // Enabled only when there is something to choose.
    guaranteeList_->setEnabled(!building_ && guaranteeList_->count() > 0);
    copyButton_->setEnabled(shown_.has_value());
    copyAction_->setEnabled(shown_.has_value());
    // The same test keep() makes before it saves.
    keepButton_->setEnabled(shown_.has_value() && !kept_ && !logFile_.isEmpty() &&
                            target_.number > 0);
    pdfButton_->setEnabled(shown_.has_value());
    cardsPdfButton_->setEnabled(shown_.has_value());
    printButton_->setEnabled(shown_.has_value());
}

void WheelWindow::build()
{
    const auto guarantee = chosenGuarantee();
    const wheel::Pool numbers = poolNumbers();
    // Guards against a second build, and against a call while the pool or guarantee is not ready.
    if (building_ || !guarantee || !wheel::poolError(numbers).empty())
        return;
    building_ = true;
    // A 0 to 0 range shows a busy bar until the first progress call sets a real one.
    progress_->setRange(0, 0);
    progress_->show();
    // The known designs are read and proved on the worker, the first time only.
    watcher_.setFuture(QtConcurrent::run(
        [numbers, chosen = *guarantee, designs = designs_](QPromise<WheelResult>& promise) {
            // The worker reads only the pool, guarantee and designs pointer captured by value,
            // never the window. range starts at −1, which no total equals, so the first call
            // always sets the range; after that it is reset only when the total changes.
            int range = -1;
            const auto progress = [&](int done, int total) {
                if (total != range) {
                    range = total;
                    promise.setProgressRange(0, total);
                }
                promise.setProgressValue(done);
                // Returns false once the window has cancelled the future, telling the build to
                // stop.
                return !promise.isCanceled();
            };
            WheelResult result = makeWheel(numbers, chosen, progress, designs);
            // Added on every path; buildFinished() checks that a result is there before reading
            // it.
            promise.addResult(std::move(result));
        }));
    updateButtons();
    // The build button is now disabled, so the focus goes to the control that can still act.
    cancelButton_->setFocus();
}

void WheelWindow::cancel()
{
    // Only asks the worker to stop; buildFinished() does the clean-up when the future finishes.
    if (building_)
        watcher_.cancel();
}

void WheelWindow::buildFinished()
{
    // A finish signal of an earlier build can still be on its way.
    if (!building_ || !watcher_.isFinished())
        return;
    building_ = false;
    progress_->hide();
    const QFuture<WheelResult> future = watcher_.future();
    // The designs are taken from the first result that brings them, even a cancelled build's, so
    // later builds skip reading them.
    if (future.resultCount() > 0 && !designs_)
        designs_ = future.result().designs;
    // A cancelled future, one without a result, and a build that stopped on its own check all end
    // in the same note.
    if (future.isCanceled() || future.resultCount() == 0 ||
        future.result().wheel.outcome == wheel::Outcome::Cancelled)
        clearResult(QStringLiteral("作成を中止しました。"));
    else
        showResult(future.result());
    updateButtons();
    // The focus returns to 作成 unless it is disabled or already has it.
    if (!buildButton_->hasFocus() && buildButton_->isEnabled())
        buildButton_->setFocus();
    QStringList news;
    // Title, cost and proof lines with text are joined into the one announcement made on the proof
    // label.
    for (const QLabel* label : {resultTitle_, costLabel_, proofLabel_})
        if (!label->text().isEmpty())
            news << label->text();
    announce(proofLabel_, news.join(u'\n'));
    // Sent after every finish, whether the result was shown or cleared.
    emit buildEnded();
}

void WheelWindow::clearResult(const QString& note)
{
    // Dropping shown_ disables every command through updateButtons() below, and kept_ is reset for
    // the next result.
    shown_.reset();
    kept_ = false;
    resultTitle_->setText(note);
    costLabel_->clear();
    proofLabel_->clear();
    methodLabel_->clear();
    chanceLabel_->clear();
    setsTable_->setRowCount(0);
    oddsTable_->clearContents();
    returnLabel_->clear();
    updateButtons();
}

void WheelWindow::showResult(const WheelResult& result)
{
    if (!result.built()) {
        // An unbuilt wheel shows its error text where the result would be.
        clearResult(QString::fromStdString(result.wheel.error));
        return;
    }
    const auto count = static_cast<std::int64_t>(result.wheel.sets.size());
    // A pool of 20 shows "プール（20個）:" followed by its numbers on two lines, then the guarantee on
    // its own line.
    resultTitle_->setText(QStringLiteral("プール（%1個）: %2\n保証: %3")
                              .arg(result.pool.size())
                              .arg(poolLines(result.pool), guaranteeText(result.guarantee)));
    costLabel_->setText(costText(count));
    if (result.proof.holds()) {
        proofLabel_->setText(QStringLiteral("保証を全通りで確認しました（%1通り）")
                                 .arg(grouped(result.proof.checked)));
        // Clears the red style a failed proof may have left.
        proofLabel_->setStyleSheet({});
        // Only here does a result reach shown_, with kept_ cleared so the new sets can be saved.
        shown_ = result;
        kept_ = false;
    } else {
        // The construction and the proof are independent; should they ever disagree, the sets
        // are shown for what they are and offered for nothing.
        proofLabel_->setText(
            QStringLiteral("保証が成り立ちません: 当せん数字 %1 がプールに入ったとき、\n"
                           "どの組も%2個一致しません。この組は使わないでください。")
                .arg(numbersText(result.proof.counterexample, QStringLiteral(", ")))
                .arg(result.guarantee.matches));
        proofLabel_->setStyleSheet(QStringLiteral("color: #B00000; font-weight: bold;"));
        shown_.reset();
    }
    // The method line, with the build's own note beneath it when there is one.
    QString method = methodText(result.wheel);
    if (!result.wheel.note.empty())
        method += u'\n' + QString::fromStdString(result.wheel.note);
    methodLabel_->setText(method);
    chanceLabel_->setText(chanceLines(result).join(u'\n'));
    // Sets and odds are filled even when the proof fails, so the sets can still be seen.
    fillSets(result);
    fillOdds(result.odds);
    updateButtons();
}

void WheelWindow::fillSets(const WheelResult& result)
{
    const auto& sets = result.wheel.sets;
    // The row count is set first, so setItem has rows to fill.
    setsTable_->setRowCount(static_cast<int>(sets.size()));
    for (int row = 0; row < static_cast<int>(sets.size()); ++row) {
        const stats::NumberSet& set = sets[static_cast<std::size_t>(row)];
        // The rows are selected whole, and a screen reader reads a selected row cell by cell:
        // each cell says its own number, so the set is heard once. The hidden row header names
        // the row.
        setsTable_->setVerticalHeaderItem(
            row, new QTableWidgetItem(QStringLiteral("組 %1").arg(row + 1)));
        // Column 0 numbers the rows from 1; columns 1 onward hold the set's numbers in order.
        setsTable_->setItem(row, 0, cell(QString::number(row + 1)));
        for (int column = 0; column < game::SetSize; ++column)
            setsTable_->setItem(row, column + 1,
                                cell(QString::number(set[static_cast<std::size_t>(column)])));
    }
}

void WheelWindow::fillOdds(const wheel::Odds& odds)
{
    for (int row = 0; row < stats::TierCount; ++row) {
        // Row r is tier tierAt(r); odds.tiers and TheoreticalPrizes are read at the same index.
        const wheel::TierOdds& tier = odds.tiers[static_cast<std::size_t>(row)];
        const QString name = tierName(stats::tierAt(row));
        const QStringList texts{name, chanceText(tier.chance), significant(tier.expectedSets),
                                prizeText(wheel::TheoreticalPrizes[static_cast<std::size_t>(row)]),
                                yenText(tier.expectedReturn)};
        for (int column = 0; column < texts.size(); ++column) {
            // The header without its line break, so the spoken text flows, as "賞金（理論値）".
            const QString header = oddsTable_->horizontalHeaderItem(column)->text().remove(u'\n');
            // The first column speaks the tier's name alone, the others "tier header: value".
            oddsTable_->setItem(
                row, column,
                cell(texts.at(column),
                     column == 0
                         ? name
                         : QStringLiteral("%1 %2: %3").arg(name, header, texts.at(column))));
        }
    }
    // Rows grow for the two-line chance texts before fitOddsHeight() measures them.
    oddsTable_->resizeRowsToContents();
    fitOddsHeight();
    // The share of the cost paid back: an expected return of 450 yen on 1,000 yen of cost gives
    // 45%. A zero cost gives 0 and avoids dividing by zero.
    const double share = odds.cost > 0 ? odds.expectedReturn / static_cast<double>(odds.cost) : 0.0;
    QString text =
        QStringLiteral("払戻の期待値は合計%1（理論値）、\n費用%2円の約%3%です。"
                       "どの組を選んでも同じ割合です。")
            .arg(yenText(odds.expectedReturn), grouped(odds.cost), significant(share * 100.0));
    // The same at what the draws really paid, each tier at its mean over the draws known.
    double real = 0.0;
    // Stays 0 while setRealPrizes() has not run, as the list is empty then and the real line is
    // left out.
    int known = 0;
    for (std::size_t t = 0; t < realPrizes_.size(); ++t) {
        const history::PrizeAverage& mean = realPrizes_[t];
        // The count shown is the largest number of draws any tier's mean rests on.
        known = std::max(known, mean.draws);
        // A tier with no recorded draws counts at its theoretical prize instead.
        real += odds.tiers[t].expectedSets *
                (mean.draws > 0 ? mean.yen : static_cast<double>(wheel::TheoreticalPrizes[t]));
    }
    // Added only when some tier has real draws and the cost is above zero.
    if (known > 0 && odds.cost > 0)
        text += QStringLiteral("\n実際の賞金の平均（%1回分）なら合計%2、費用の約%3%です。")
                    .arg(known)
                    .arg(yenText(real), significant(100.0 * real / static_cast<double>(odds.cost)));
    returnLabel_->setText(text);
}

void WheelWindow::setRealPrizes(const history::PrizeTable& prizes)
{
    // Kept for later results, and applied at once to the odds already shown.
    realPrizes_ = history::averagePrizes(prizes);
    if (shown_ && shown_->built())
        fillOdds(shown_->odds);
}

void WheelWindow::fitOddsHeight()
{
    const QScrollBar* sideways = oddsTable_->horizontalScrollBar();
    // Header, every row, both frame edges, and the sideways bar's height when the table can scroll
    // sideways; it reruns on the bar's range change, since the bar appearing or going changes the
    // height needed.
    oddsTable_->setFixedHeight(oddsTable_->horizontalHeader()->sizeHint().height() +
                               oddsTable_->verticalHeader()->length() +
                               2 * oddsTable_->frameWidth() +
                               (sideways->maximum() > 0 ? sideways->sizeHint().height() : 0));
}

QString WheelWindow::copyText() const
{
    if (!shown_)
        return {};
    QString text;
    // One set per line, its numbers separated by spaces, each line ending in a newline, as "1 5 12
    // 20 33\n".
    for (const stats::NumberSet& set : shown_->wheel.sets)
        text += setText(set, QStringLiteral(" ")) + u'\n';
    return text;
}

void WheelWindow::copySets()
{
    if (shown_)
        QGuiApplication::clipboard()->setText(copyText());
}

void WheelWindow::closeEvent(QCloseEvent* event)
{
    // Closing only asks the build to stop; the destructor does the waiting.
    cancel();
    QWidget::closeEvent(event);
}

void WheelWindow::setDrawTarget(const app::DrawTarget& target)
{
    target_ = target;
    // The keep button depends on the target's number, so the states are recomputed.
    updateButtons();
}

void WheelWindow::setProposalLog(const QString& file)
{
    logFile_ = file;
    // The keep button needs a log file, so the states are recomputed.
    updateButtons();
}

void WheelWindow::keep()
{
    // The same conditions updateButtons() puts on the keep button.
    if (!shown_ || kept_ || logFile_.isEmpty() || target_.number <= 0)
        return;
    formats::ProposalRecord record;
    record.savedAt = QDateTime::currentDateTime();
    record.drawNumber = target_.number;
    // A target without a date leaves the record's date empty.
    record.drawDate = target_.date ? std::optional(toQDate(*target_.date)) : std::nullopt;
    record.mode = game::Method::Wheel;
    // Each pool number is marked allowed in the record's pool.
    for (int n : shown_->pool)
        record.pool.setAllowed(n, true);
    record.sets.assign(shown_->wheel.sets.begin(), shown_->wheel.sets.end());
    // Written as matches/inPool, so the guarantee of three matches with four in the pool is stored
    // as "3/4".
    record.guarantee =
        QStringLiteral("%1/%2").arg(shown_->guarantee.matches).arg(shown_->guarantee.inPool);
    // When keepRun() reports failure nothing is marked kept and the button stays enabled.
    if (!keepRun(this, logFile_, record, target_, QStringLiteral("組")))
        return;
    // Marked kept, so the same sets cannot be saved twice; a new result resets it.
    kept_ = true;
    updateButtons();
    emit runSaved();
    showMessage(this, QStringLiteral("%1の組（%2組）を記録に保存しました。\r\n"
                                     "抽せんのあと、「メニュー」の「当せん照合」で当せんを"
                                     "確かめられます。")
                          .arg(drawHeading(target_))
                          .arg(shown_->wheel.sets.size()));
}

SetsDocument WheelWindow::document(SetsDocument::Layout layout) const
{
    SetsDocument document;
    // The layout is set even on the empty document returned when nothing is shown.
    document.layout = layout;
    if (!shown_)
        return document;
    document.title = QStringLiteral("ポコタ君のヨミカズ！！！　組み合わせ保証");
    // The heading line is added only when the target gives one.
    if (const QString heading = drawHeading(target_); !heading.isEmpty())
        document.headerLines << heading;
    // The header reuses the window's own label texts, so the document says what the window says;
    // the return text loses its line breaks.
    document.headerLines << QStringLiteral("プール（%1個）: %2")
                                .arg(shown_->pool.size())
                                .arg(numbersText(shown_->pool, QStringLiteral(" ")))
                         << QStringLiteral("保証: %1").arg(guaranteeText(shown_->guarantee))
                         << costLabel_->text() << proofLabel_->text() << chanceLines(*shown_)
                         << returnLabel_->text().remove(u'\n');
    // Each set is taken as five numbers, indices 0 to 4.
    for (const stats::NumberSet& set : shown_->wheel.sets)
        document.sets << NumberSet{set[0], set[1], set[2], set[3], set[4]};
    return document;
}

void WheelWindow::choosePdf(SetsDocument::Layout layout)
{
    if (!shown_)
        return;
    const bool cards = layout == SetsDocument::Layout::Cards;
    const QString suffix = cards ? QStringLiteral("_申込カード") : QString();
    // Draw 57 in the card layout gives "組み合わせ保証_第57回_申込カード.pdf"; no draw number and the list
    // layout give "組み合わせ保証.pdf".
    const QString name =
        target_.number > 0
            ? QStringLiteral("組み合わせ保証_第%1回%2.pdf").arg(target_.number).arg(suffix)
            : QStringLiteral("組み合わせ保証%1.pdf").arg(suffix);
    const QString title =
        cards ? QStringLiteral("PDFに保存（申込カード形式）") : QStringLiteral("PDFに保存");
    // An empty path saves nothing.
    if (const QString path = askPdfPath(this, title, name); !path.isEmpty())
        saveAsPdf(path, layout);
}

void WheelWindow::saveAsPdf(const QString& file, SetsDocument::Layout layout)
{
    savePdfTelling(this, document(layout), file);
}

void WheelWindow::print()
{
    if (!shown_)
        return;
    const SetsDocument pages = document();
    // The printer passed to the constructor supplies the device; the document is painted onto it
    // by paintSetsDocument, and the outcome is reported below.
    const auto result = printer_.printPages(windowTitle(), [&pages](QPagedPaintDevice& device) {
        return paintSetsDocument(device, pages);
    });
    tellPrintOutcome(this, result);
}

} // namespace ui
