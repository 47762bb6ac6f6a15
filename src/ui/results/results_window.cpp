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
    placeOnScreenTwips(this, 4245, 4635);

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
}

void ResultsWindow::showPage(int page)
{
    fillRows(page);
    form_->pageNumberLabel->setText(QStringLiteral("%1/%2").arg(page).arg(PageCount));

    for (std::size_t i = 0; i < captionBoxes_.size(); ++i) {
        QLabel* caption = captions()[i];
        caption->setText(captionText(RowsPerPage * (page - 1) + static_cast<int>(i) + 1));
        fitToText(caption, captionBoxes_[i]);
    }

    form_->previousPageLabel->setEnabled(page > 1);
    form_->nextPageLabel->setEnabled(page < PageCount);
}

void ResultsWindow::fillRows(int page)
{
    for (int row = 1; row <= RowsPerPage; ++row) {
        const int prediction = RowsPerPage * (page - 1) + row;
        // Predictions are stored largest first; the rows read smallest first.
        QStringList numbers;
        for (int column = 1; column <= game::SetSize; ++column) {
            const int position = game::SetSize + 1 - column;
            numbers.append(QString::number(predictions_.at(prediction, position)));
            numberBox(column, row)->setText(numbers.last());
        }
        captions()
            .at(static_cast<std::size_t>(row - 1))
            ->setAccessibleName(QStringLiteral("予想出目 %1: %2")
                                    .arg(prediction)
                                    .arg(numbers.join(QStringLiteral(", "))));
    }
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

void ResultsWindow::setDrawTarget(const DrawTarget& target)
{
    target_ = target;
    updateSaveToLog();
    showPastDrawWarning();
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

QString drawHeading(const DrawTarget& target)
{
    if (target.number <= 0)
        return {};
    if (!target.date)
        return QStringLiteral("第%1回分").arg(target.number);
    return QStringLiteral("第%1回（%2）分")
        .arg(target.number)
        .arg(toQDate(*target.date).toString(QStringLiteral("yyyy/MM/dd")));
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
    const int after = warning.isEmpty() ? 0 : pastDrawLabel_->heightForWidth(width());
    pastDrawLabel_->setFixedHeight(after);
    resize(width(), height() + after - before);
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

// A run for a past draw can still be kept, but only knowingly: 当せん照合 would check it
// against a draw that was held before the run was made.
bool ResultsWindow::mayKeepPastRun()
{
    if (!target_.past)
        return true;
    return showMessage(this,
                       QStringLiteral("%1の抽せんはもう終わっています。\r\n"
                                      "それでもこの予想を%1として記録に保存しますか？")
                           .arg(drawHeading(target_)),
                       MessageButtons::NoYes, MessageIcon::Warning) == QMessageBox::Yes;
}

void ResultsWindow::saveToLog()
{
    if (!mayKeepPastRun())
        return;
    const predict::PredictionRun run{mode_, pool_, predictions_};
    const std::optional<QDate> date =
        target_.date ? std::optional(toQDate(*target_.date)) : std::nullopt;
    const formats::Result saved = formats::appendProposal(
        logFile_, formats::proposalRecord(run, target_.number, date, QDateTime::currentDateTime()));
    if (!saved) {
        showMessage(this,
                    QStringLiteral("予想を記録に保存できませんでした。\r\n%1\r\n"
                                   "予想はこの画面に残っています。")
                        .arg(saved.reason),
                    MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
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
