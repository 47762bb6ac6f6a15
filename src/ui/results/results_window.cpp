#include "ui/results/results_window.h"

#include "ui_results_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

#include <algorithm>

#include "formats/proposal_log.h"
#include "services/window_printer.h"
#include "stats/proposal_check.h"
#include "ui/look/accessibility.h"
#include "ui/look/app_info.h"
#include "ui/look/dates.h"
#include "ui/look/game_names.h"
#include "ui/look/look.h"
#include "ui/look/shown_text.h"
#include "ui/printing/print_outcome.h"
#include "ui/widgets/keep_run.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/up_down.h"

namespace ui {

namespace {

// Left edges of the five number columns: the designed pitch of 480 twips is 32 pixels.
constexpr int FirstColumnLeft = 97;
constexpr int FirstRowTop = 64;
constexpr int ColumnPitch = 32;
constexpr int RowPitch = 40;
constexpr int NumberBoxSize = 25;
// Where the window stands, in twips from the screen's top left.
constexpr int DesignedLeft = 4245;
constexpr int DesignedTop = 4635;

// Single digits follow an ideographic space and two-digit numbers an ASCII one, so the captions
// keep about the same width.
QString captionText(int prediction)
{
    const QChar space = prediction < 10 ? QChar(0x3000) : QChar(u' ');
    return QStringLiteral("予想出目") + space + QString::number(prediction);
}

// Labels sized to their text grow or shrink about the edge their alignment keeps still, so a
// right-aligned caption stays flush with the numbers and a centred one stays centred.
void fitToText(QLabel* label, const QRect& designed)
{
    QRect box(designed.topLeft(), label->sizeHint());
    if (label->alignment() & Qt::AlignRight)
        box.moveRight(designed.right());
    else if (label->alignment() & Qt::AlignHCenter)
        box.moveLeft(designed.center().x() - box.width() / 2);
    label->setGeometry(box);
}

} // namespace

ResultsWindow::ResultsWindow(const predict::PredictionRun& run, const std::string& status,
                             services::WindowPrinter& printer, QWidget* parent)
    : EscapeClosesDialog(parent), form_(std::make_unique<Ui::ResultsWindow>()),
      predictions_(run.predictions), printer_(printer), mode_(run.mode), pool_(run.pool)
{
    form_->setupUi(this);
    buildMenu();
    buildNumberBoxes();
    fitCaptions();
    form_->pageSpinner->setRange(1, PageCount);
    form_->pageSpinner->setValue(1);
    form_->pageSpinner->setAccessibleName(QStringLiteral("ページ"));

    connect(form_->closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(form_->pageSpinner, &UpDown::valueChanged, this, &ResultsWindow::showPage);
    connect(printAction_, &QAction::triggered, this, &ResultsWindow::print);
    connect(copyAction_, &QAction::triggered, this, &ResultsWindow::copySets);
    connect(readAllAction_, &QAction::triggered, this,
            [this] { announce(form_->statusLabel, allSetsText()); });
    connect(saveToLogAction_, &QAction::triggered, this, &ResultsWindow::saveToLog);
    connect(savePdfAction_, &QAction::triggered, this,
            [this] { saveAsPdf(SetsDocument::Layout::List); });
    connect(saveCardsPdfAction_, &QAction::triggered, this,
            [this] { saveAsPdf(SetsDocument::Layout::Cards); });
    pressFocusedButtonOnEnter(this);
    // A window that only shows results opens on its way out, not on the page arrows.
    form_->closeButton->setFocus();

    // The form's size is the designed inner area, which lies below the menu bar.
    makeSizableWindow(this, size() + QSize(0, menuBar_->sizeHint().height()));
    scaleWithDesktopText(this);
    showRunText();
    placeOnScreenTwips(this, DesignedLeft, DesignedTop);

    load(status);
}

ResultsWindow::~ResultsWindow() = default;

QLabel* ResultsWindow::numberBox(int column, int row) const
{
    return numberBoxes_.at(static_cast<std::size_t>(column - 1))
        .at(static_cast<std::size_t>(row - 1));
}

void ResultsWindow::buildMenu()
{
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    // The designed 印刷 keeps its caption; the menu added beside it carries access keys.
    printAction_ = menuBar_->addAction(QStringLiteral("印刷"));
    printAction_->setObjectName(QStringLiteral("printAction"));
    printAction_->setShortcut(QKeySequence::Print);
    saveMenu_ = menuBar_->addMenu(QStringLiteral("保存(&S)"));
    saveMenu_->setObjectName(QStringLiteral("saveMenu"));
    saveToLogAction_ = saveMenu_->addAction(QStringLiteral("記録に保存(&R)"));
    saveToLogAction_->setObjectName(QStringLiteral("saveToLogAction"));
    saveToLogAction_->setShortcut(QKeySequence::Save);
    savePdfAction_ = saveMenu_->addAction(QStringLiteral("PDFに保存(&P)…"));
    savePdfAction_->setObjectName(QStringLiteral("savePdfAction"));
    savePdfAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    saveCardsPdfAction_ = saveMenu_->addAction(QStringLiteral("PDFに保存（申込カード形式）(&K)…"));
    saveCardsPdfAction_->setObjectName(QStringLiteral("saveCardsPdfAction"));
    updateSaveToLog();
    // Listed in the menu so the shortcut can be found.
    saveMenu_->addSeparator();
    copyAction_ = saveMenu_->addAction(QStringLiteral("コピー(&C)"));
    copyAction_->setObjectName(QStringLiteral("copyAction"));
    copyAction_->setShortcut(QKeySequence::Copy);
    // A screen reader hears one page's five sets as the page turns; this says all fifteen at once.
    readAllAction_ = menuBar_->addAction(QStringLiteral("すべて読み上げ(&A)"));
    readAllAction_->setObjectName(QStringLiteral("readAllAction"));
    readAllAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    layout()->setMenuBar(menuBar_);
}

void ResultsWindow::buildNumberBoxes()
{
    for (int column = 1; column <= game::SetSize; ++column) {
        for (int row = 1; row <= RowsPerPage; ++row) {
            auto* box = new QLabel(form_->body);
            box->setObjectName(QStringLiteral("numberBox%1_%2").arg(column).arg(row));
            box->setGeometry(FirstColumnLeft + ColumnPitch * (column - 1),
                             FirstRowTop + RowPitch * (row - 1), NumberBoxSize, NumberBoxSize);
            box->setFrameStyle(QFrame::Box | QFrame::Plain);
            box->setAlignment(Qt::AlignCenter);
            box->setFont(designFont(11.25, Bold));
            // The desktop's text on its edit-box background, whatever the green body around it.
            box->setForegroundRole(QPalette::Text);
            box->setBackgroundRole(QPalette::Base);
            box->setAutoFillBackground(true);
            // Each row caption reads its whole row out (fillRows), so a screen reader meets the
            // numbers row by row rather than column by column.
            hideFromAccessibility(box);
            numberBoxes_.at(static_cast<std::size_t>(column - 1))
                .at(static_cast<std::size_t>(row - 1)) = box;
        }
    }
}

void ResultsWindow::fitCaptions()
{
    // The sizes follow the fonts the form's style sheet gives when the window is polished.
    ensurePolished();
    for (std::size_t i = 0; i < captionBoxes_.size(); ++i) {
        QLabel* caption = captions()[i];
        captionBoxes_[i] = caption->geometry();
        fitToText(caption, captionBoxes_[i]);
    }
    for (QLabel* page : {form_->previousPageLabel, form_->nextPageLabel})
        fitToText(page, page->geometry());
}

std::array<QLabel*, ResultsWindow::RowsPerPage> ResultsWindow::captions() const
{
    return {form_->rowCaption1, form_->rowCaption2, form_->rowCaption3, form_->rowCaption4,
            form_->rowCaption5};
}

void ResultsWindow::load(const std::string& status)
{
    form_->pageNumberLabel->setText(QStringLiteral("1/3"));
    form_->previousPageLabel->setEnabled(false);
    form_->nextPageLabel->setEnabled(true);

    // A label breaks lines at LF; the CR of the CR LF would be drawn.
    form_->statusLabel->setText(shownText(status));

    fillRows(1);
    describe();
}

QString ResultsWindow::predictionText(int prediction) const
{
    QStringList numbers;
    // Stored largest first; read smallest first, as the boxes show them.
    for (int position = game::SetSize; position >= 1; --position)
        numbers << QString::number(predictions_.at(prediction, position));
    const QString& popularity = popularity_.at(static_cast<std::size_t>(prediction - 1));
    return QStringLiteral("予想出目 %1: %2")
               .arg(prediction)
               .arg(numbers.join(QStringLiteral(", "))) +
           (popularity.isEmpty() ? QString() : QStringLiteral("、") + popularity);
}

QString ResultsWindow::allSetsText() const
{
    QStringList lines;
    for (int prediction = 1; prediction <= game::SetsPerRun; ++prediction)
        lines << predictionText(prediction);
    return lines.join(u'\n');
}

// A screen reader reads the description as the window opens: every set, not only the first page.
void ResultsWindow::describe()
{
    QStringList parts;
    if (const QString warning = pastDrawWarning(); !warning.isEmpty())
        parts << warning;
    parts << form_->statusLabel->text() << allSetsText();
    setAccessibleDescription(parts.join(u'\n'));
}

void ResultsWindow::showPage(int page)
{
    shownPage_ = page;
    fillRows(page);
    form_->pageNumberLabel->setText(QStringLiteral("%1/%2").arg(page).arg(PageCount));

    for (std::size_t i = 0; i < captionBoxes_.size(); ++i) {
        QLabel* caption = captions()[i];
        caption->setText(captionText(RowsPerPage * (page - 1) + static_cast<int>(i) + 1));
        fitToText(caption, captionBoxes_[i]);
    }

    form_->previousPageLabel->setEnabled(page > 1);
    form_->nextPageLabel->setEnabled(page < PageCount);

    // The focus stays on the page control, which says only the page's number.
    QStringList rows;
    for (QLabel* caption : captions())
        rows << caption->accessibleName();
    announce(form_->pageSpinner, rows.join(u'\n'));
}

void ResultsWindow::fillRows(int page)
{
    for (int row = 1; row <= RowsPerPage; ++row) {
        const int prediction = RowsPerPage * (page - 1) + row;
        // Predictions are stored largest first; the rows read smallest first.
        for (int column = 1; column <= game::SetSize; ++column) {
            const int position = game::SetSize + 1 - column;
            numberBox(column, row)->setText(QString::number(predictions_.at(prediction, position)));
        }
        QLabel* caption = captions().at(static_cast<std::size_t>(row - 1));
        caption->setAccessibleName(predictionText(prediction));
        caption->setToolTip(popularity_.at(static_cast<std::size_t>(prediction - 1)));
    }
}

void ResultsWindow::setPopularity(const std::optional<stats::PopularityModel>& model)
{
    for (int prediction = 1; prediction <= game::SetsPerRun; ++prediction) {
        QString& text = popularity_.at(static_cast<std::size_t>(prediction - 1));
        text.clear();
        if (!model)
            continue;
        stats::NumberSet set{};
        for (int position = 1; position <= game::SetSize; ++position)
            set[static_cast<std::size_t>(position - 1)] = predictions_.at(prediction, position);
        if (std::all_of(set.begin(), set.end(), game::isLotteryNumber))
            text = popularityText(model->crowding(set));
    }
    fillRows(shownPage_);
}

void ResultsWindow::print()
{
    // Said before the question, so nobody chooses what to print only to learn it cannot be.
    if (!printer_.hasPrinter()) {
        tellNoPrinter(this);
        return;
    }
    const auto answer =
        showMessage(this, QStringLiteral("大予想結果を印刷しますか？"), MessageButtons::PrintChoice,
                    MessageIcon::None, QStringLiteral("印刷確認"));
    if (answer == QMessageBox::Yes)
        printEverySet();
    // The window's inner area, as a printed form shows it: the menu bar is not part of the page.
    else if (answer == QMessageBox::Apply)
        tellPrintOutcome(this, printer_.print(*form_->body));
}

// Every set on paper as the PDF lays them out, rather than the five of the page on show.
void ResultsWindow::printEverySet()
{
    const SetsDocument pages = document(SetsDocument::Layout::List);
    tellPrintOutcome(this, printer_.printPages(windowTitle(), [&pages](QPagedPaintDevice& device) {
        return paintSetsDocument(device, pages);
    }));
}

void ResultsWindow::setDrawTarget(const app::DrawTarget& target)
{
    target_ = target;
    updateSaveToLog();
    showPastDrawWarning();
    describe();
    showRunText();
}

// 第1417回分　15組　3,000円: short enough for the menu bar; the PDF gives the date and the
// reckoning.
QString ResultsWindow::runText() const
{
    const QString cost =
        QStringLiteral("%1組　%2円")
            .arg(game::SetsPerRun)
            .arg(QLocale(QLocale::Japanese)
                     .toString(static_cast<qlonglong>(stats::runCost(game::SetsPerRun))));
    return target_.number > 0 ? QStringLiteral("第%1回分　").arg(target_.number) + cost : cost;
}

// Beside the menu, in either mode: the status text names the draw only for data narrowing, and
// neither says what the sets cost. There it takes no room from the designed body and does not
// make the window taller.
void ResultsWindow::showRunText()
{
    if (!runLabel_) {
        runLabel_ = new QLabel(menuBar_);
        runLabel_->setObjectName(QStringLiteral("runLabel"));
        runLabel_->setContentsMargins(4, 0, 4, 0);
        menuBar_->setCornerWidget(runLabel_, Qt::TopRightCorner);
    }
    runLabel_->setText(runText());
    runLabel_->setAccessibleName(runLabel_->text());
    runLabel_->adjustSize();
    menuBar_->adjustSize();
}

QString ResultsWindow::pastDrawWarning() const
{
    if (!target_.past || target_.number <= 0)
        return {};
    return QStringLiteral("※%1の予想です。この抽せんはもう終わっています。"
                          "最新の抽せん結果を入力するか取り込んでから予想すると、"
                          "次の抽せんの分になります。")
        .arg(drawHeading(target_));
}

// Above the designed body, which keeps its place, and outside what 印刷 prints.
void ResultsWindow::showPastDrawWarning()
{
    const QString warning = pastDrawWarning();
    if (!pastDrawLabel_) {
        if (warning.isEmpty())
            return;
        pastDrawLabel_ = new QLabel(this);
        pastDrawLabel_->setObjectName(QStringLiteral("pastDrawLabel"));
        pastDrawLabel_->setWordWrap(true);
        pastDrawLabel_->setMargin(4);
        pastDrawLabel_->setForegroundRole(QPalette::Text);
        pastDrawLabel_->setBackgroundRole(QPalette::Base);
        pastDrawLabel_->setAutoFillBackground(true);
        pastDrawLabel_->setFrameStyle(QFrame::Box | QFrame::Plain);
        qobject_cast<QBoxLayout*>(layout())->insertWidget(0, pastDrawLabel_);
    }
    // A fixed height, so the layout takes the room from the window's growth, not from the body.
    const int before = pastDrawLabel_->isHidden() ? 0 : pastDrawLabel_->height();
    pastDrawLabel_->setText(warning);
    pastDrawLabel_->setAccessibleName(warning);
    pastDrawLabel_->setVisible(!warning.isEmpty());
    // Wider rather than taller where the screen is short, as at a large scale: the line's rows
    // would push 閉じる and the page control off its bottom.
    const QMargins margins = layout()->contentsMargins();
    const auto tall = [&](int windowWidth) {
        return pastDrawLabel_->heightForWidth(windowWidth - margins.left() - margins.right());
    };
    int wide = width();
    if (const QScreen* shown = screen(); shown && !warning.isEmpty()) {
        const QRect area = shown->availableGeometry();
        const QSize frame = frameGeometry().size() - size();
        const int room = area.height() - frame.height() - (height() - before);
        const int widest = area.width() - frame.width();
        while (tall(wide) > room && wide < widest)
            wide = std::min(widest, wide + fontMetrics().averageCharWidth() * 4);
    }
    const int after = warning.isEmpty() ? 0 : tall(wide);
    pastDrawLabel_->setFixedHeight(after);
    resize(wide, height() + after - before);
    // Placed before it grew: placed again, its bottom, with 閉じる and the page control, stays on
    // screen.
    placeOnScreenTwips(this, DesignedLeft, DesignedTop);
}

void ResultsWindow::setProposalLog(const QString& file)
{
    logFile_ = file;
    updateSaveToLog();
}

// Saved once: a second record of the same run would count its cost twice.
void ResultsWindow::updateSaveToLog()
{
    saveToLogAction_->setEnabled(!logFile_.isEmpty() && target_.number > 0 && !savedToLog_);
}

QString ResultsWindow::copyText() const
{
    QStringList lines{target_.number > 0
                          ? QStringLiteral("第%1回 %2").arg(target_.number).arg(methodName(mode_))
                          : methodName(mode_)};
    for (int row = 1; row <= game::SetsPerRun; ++row) {
        QStringList numbers;
        // Stored largest first; read smallest first, as the boxes show them.
        for (int position = game::SetSize; position >= 1; --position)
            numbers << QString::number(predictions_.at(row, position));
        lines << numbers.join(u' ');
    }
    return lines.join(u'\n');
}

void ResultsWindow::copySets()
{
    QGuiApplication::clipboard()->setText(copyText());
}

void ResultsWindow::saveToLog()
{
    const predict::PredictionRun run{mode_, pool_, predictions_};
    const std::optional<QDate> date =
        target_.date ? std::optional(toQDate(*target_.date)) : std::nullopt;
    if (!keepRun(this, logFile_,
                 formats::proposalRecord(run, target_.number, date, QDateTime::currentDateTime()),
                 target_, QStringLiteral("予想")))
        return;
    savedToLog_ = true;
    updateSaveToLog();
    emit runSaved();
    showMessage(
        this, QStringLiteral("第%1回分の予想を記録に保存しました。\r\n"
                             "抽せんのあと、「メニュー」の「当せん照合」で当せんを確かめられます。")
                  .arg(target_.number));
}

SetsDocument ResultsWindow::document(SetsDocument::Layout layout) const
{
    SetsDocument document;
    document.layout = layout;
    document.title = applicationTitle();
    if (const QString heading = drawHeading(target_); !heading.isEmpty())
        document.headerLines << heading;
    if (const QString warning = pastDrawWarning(); !warning.isEmpty())
        document.headerLines << warning;
    document.headerLines << QStringLiteral("大予想方式: %1").arg(methodName(mode_));
    document.headerLines << costText(game::SetsPerRun);
    QStringList pool;
    for (int n = game::LowestNumber; n <= game::HighestNumber; ++n)
        if (pool_.isAllowed(n))
            pool << QString::number(n);
    document.headerLines
        << QStringLiteral("候補の数字（%1個）: %2").arg(pool.size()).arg(pool.join(u' '));
    for (int row = 1; row <= game::SetsPerRun; ++row) {
        NumberSet set{};
        // Stored largest first; read smallest first, as the boxes show them.
        for (int position = game::SetSize; position >= 1; --position)
            set.at(static_cast<std::size_t>(game::SetSize - position)) =
                predictions_.at(row, position);
        document.sets << set;
    }
    return document;
}

void ResultsWindow::saveAsPdf(SetsDocument::Layout layout)
{
    const QString cards =
        layout == SetsDocument::Layout::Cards ? QStringLiteral("_申込カード") : QString();
    const QString name = target_.number > 0
                             ? QStringLiteral("大予想_第%1回%2.pdf").arg(target_.number).arg(cards)
                             : QStringLiteral("大予想%1.pdf").arg(cards);
    const QString title = layout == SetsDocument::Layout::Cards
                              ? QStringLiteral("PDFに保存（申込カード形式）")
                              : QStringLiteral("PDFに保存");
    if (const QString path = askPdfPath(this, title, name); !path.isEmpty())
        savePdfTelling(this, document(layout), path);
}

} // namespace ui
