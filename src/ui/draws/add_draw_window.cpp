/*
 * Dialog for adding the next draw of the history and for removing its latest draw. refresh() reads
 * the editor's history and shows the proposed next number and date, and it must run after every
 * history change. addDraw checks the typed fields against a copy of the history, then the prizes,
 * and asks about a date that is not a draw day. Only then does it append the draw to the copy and
 * hand it to editor_.replaceHistory, with prizes saved afterwards through setDrawPrizes. typedFor_
 * remembers which draw the typing was meant for when the proposed number moves, so the add can ask
 * first.
 */
#include "ui/draws/add_draw_window.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/draws/draw_questions.h"
#include "ui/look/accessibility.h"
#include "ui/look/dates.h"
#include "ui/look/look.h"
#include "ui/widgets/draw_fields.h"
#include "ui/widgets/message_box.h"

namespace ui {

namespace {

// What the field holds, as the check reads it: full-width digits (typed with the Japanese input
// method on) become ASCII.
std::string fieldText(const QLineEdit* field)
{
    // NFKC folds full-width digits to ASCII, so the check sees "12" whether or not the input
    // method was on.
    return field->text().normalized(QString::NormalizationForm_KC).toStdString();
}

// 第1400回（2026/08/18）本数字 1 14 15 17 29・ボーナス数字 30
QString drawText(const history::DrawRecord& record, int number)
{
    // Builds the same text as the example above it; the bonus shown is the negation of
    // record.bonus.
    QString text = QStringLiteral("第%1回").arg(number);
    const auto date = history::heiseiDate(record.dateCode);
    text += QStringLiteral("（%1）").arg(
        QString::fromStdString(date ? history::dateText(*date) : record.dateCode));
    text += QStringLiteral("本数字");
    for (auto n : record.mainNumbers)
        text += u' ' + QString::number(n);
    return text + QStringLiteral("・ボーナス数字 %1").arg(-record.bonus);
}

} // namespace

AddDrawWindow::AddDrawWindow(app::HistoryEditor& editor, const history::Clock& clock,
                             QWidget* parent)
    : QDialog(parent), editor_(editor), clock_(clock)
{
    setObjectName(QStringLiteral("addDrawWindow"));
    setWindowTitle(QStringLiteral("抽せん結果の入力"));
    setWindowIcon(programIcon());
    // The window is centred by the program rather than left to the window system.
    setGreenBody(this);
    // With the prize fields it is nearly a screen tall at large text: placed by the program, whole.
    centreWhenShown(this);

    drawNumberLabel_ = new QLabel(this);
    drawNumberLabel_->setObjectName(QStringLiteral("drawNumberLabel"));
    QFont numberFont = drawNumberLabel_->font();
    numberFont.setBold(true);
    drawNumberLabel_->setFont(numberFont);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto* numberCaption = new QLabel(QStringLiteral("開催回"), this);
    numberCaption->setObjectName(QStringLiteral("drawNumberCaption"));
    numberCaption->setBuddy(drawNumberLabel_);
    form->addRow(numberCaption, drawNumberLabel_);
    const DrawFields fields = addDrawRows(this, form);
    drawDateEdit_ = fields.date;
    numberFields_ = fields.numbers;
    prizeFields_ = addPrizeRows(this, form);

    auto* hint = new QLabel(QStringLiteral("本数字は順番を問わず入力できます。Enter キーで追加し、"
                                           "続けて次の回を入力できます。"),
                            this);
    hint->setObjectName(QStringLiteral("hintLabel"));
    hint->setWordWrap(true);
    latestDrawLabel_ = new QLabel(this);
    latestDrawLabel_->setObjectName(QStringLiteral("latestDrawLabel"));
    latestDrawLabel_->setWordWrap(true);
    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("statusLabel"));
    statusLabel_->setWordWrap(true);

    addButton_ = new QPushButton(QStringLiteral("追加(&A)"), this);
    addButton_->setObjectName(QStringLiteral("addButton"));
    addButton_->setDefault(true);
    closeButton_ = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    removeLatestButton_ = new QPushButton(QStringLiteral("最新の抽せん結果を削除(&R)"), this);
    removeLatestButton_->setObjectName(QStringLiteral("removeLatestButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(removeLatestButton_);
    buttons->addStretch(1);
    buttons->addWidget(addButton_);
    buttons->addWidget(closeButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(latestDrawLabel_);
    layout->addWidget(statusLabel_);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Tab order runs from the date through the six number fields, where index 5 is the bonus field
    // that addDraw reads.
    setTabOrder(drawDateEdit_, numberFields_[0]);
    for (std::size_t i = 1; i < numberFields_.size(); ++i)
        setTabOrder(numberFields_[i - 1], numberFields_[i]);
    QWidget* previous = numberFields_[5];
    // The loop runs 2 * TierCount + 1 steps. Step i = 0 goes to field(0), i = 1 to
    // field(TierCount), i = 2 to field(1), and so on; the last step goes to the sales field.
    for (int i = 0; i <= 2 * stats::TierCount; ++i) {
        // Across each tier's row: its winners, then its prize.
        const int tier = i / 2;
        QWidget* next = i == 2 * stats::TierCount ? prizeFields_.sales
                        : i % 2 == 0              ? prizeFields_.field(tier)
                                                  : prizeFields_.field(tier + stats::TierCount);
        setTabOrder(previous, next);
        previous = next;
    }
    setTabOrder(previous, addButton_);
    setTabOrder(addButton_, closeButton_);
    setTabOrder(closeButton_, removeLatestButton_);

    connect(addButton_, &QPushButton::clicked, this, &AddDrawWindow::addDraw);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(removeLatestButton_, &QPushButton::clicked, this, &AddDrawWindow::removeLatestDraw);

    describeByItsTexts(this);
    // refresh must come after every label, field and button exists, since it writes to them.
    refresh();
    numberFields_[0]->setFocus();
}

QLineEdit* AddDrawWindow::numberField(int field) const
{
    // Takes a 1-based field position; at() throws for anything outside 1 to the field count.
    return numberFields_.at(static_cast<std::size_t>(field - 1));
}

void AddDrawWindow::refresh()
{
    const history::DrawHistory& draws = editor_.history();
    const history::NextDraw next = history::proposeNextDraw(draws);
    // Records the earlier number only once, and only when something is typed in the number fields
    // and a number was already shown. shownNumber_ is still 0 on the first call. For example,
    // typing under 1400 when another copy adds 1400 moves the proposal to 1401 and sets typedFor_
    // to 1400.
    if (next.number != shownNumber_ && shownNumber_ != 0 && !typedFor_ && anythingTyped())
        typedFor_ = shownNumber_;
    shownNumber_ = next.number;
    drawNumberLabel_->setText(QStringLiteral("第%1回").arg(next.number));
    // The date edit is overwritten on every refresh, with today when the history proposes no date.
    drawDateEdit_->setDate(toQDate(next.date.value_or(clock_.today())));
    // With no draws there is nothing to remove.
    removeLatestButton_->setEnabled(!draws.isEmpty());
    showLatest();
}

void AddDrawWindow::showLatest()
{
    const history::DrawHistory& draws = editor_.history();
    latestDrawLabel_->setText(
        draws.isEmpty() ? QStringLiteral("抽せん結果はまだ1回分もありません。")
                        : QStringLiteral("最新：") + drawText(draws.latest(), draws.drawCount()));
}

void AddDrawWindow::clearNumbers()
{
    for (QLineEdit* field : numberFields_)
        field->clear();
    prizeFields_.show(nullptr);
    // Nothing typed is left, so no earlier draw number applies.
    typedFor_.reset();
}

bool AddDrawWindow::anythingTyped() const
{
    // Only the main and bonus fields count as typing; the date and prize fields do not.
    return std::any_of(numberFields_.begin(), numberFields_.end(),
                       [](const QLineEdit* field) { return !field->text().isEmpty(); });
}

// The history changed under the typed numbers (another copy of the program took a draw back, say):
// they were meant for another draw, and adding them silently would file them under the wrong one.
bool AddDrawWindow::confirmMovedNumber(int number)
{
    // Asks nothing when no earlier draw was recorded or when it is the draw about to be added.
    if (!typedFor_ || *typedFor_ == number)
        return true;
    const QString question =
        QStringLiteral("入力中の数字は第%1回の抽せん結果として入力されましたが、抽せん結果が"
                       "変わったため、次に追加するのは第%2回です。\r\n第%2回として追加しますか？")
            .arg(*typedFor_)
            .arg(number);
    if (showMessage(this, question, MessageButtons::NoYes, MessageIcon::Warning) !=
        QMessageBox::Yes) {
        // On No, typedFor_ is kept, so the next add asks again.
        focusField(history::DrawField::None);
        return false;
    }
    typedFor_.reset();
    return true;
}

void AddDrawWindow::focusField(history::DrawField field)
{
    if (field == history::DrawField::Date) {
        drawDateEdit_->setFocus();
        return;
    }
    // None goes to the first number field; any other field but Date is used as its position in
    // numberFields_.
    const auto index = field == history::DrawField::None ? 0 : static_cast<std::size_t>(field);
    numberFields_.at(index)->setFocus();
    numberFields_.at(index)->selectAll();
}

void AddDrawWindow::addDraw()
{
    // Nothing is asked about a draw that could not be saved anyway.
    if (const auto refusal = editor_.writeRefusal()) {
        showMessage(this, *refusal, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    history::TypedDraw typed;
    for (std::size_t i = 0; i < typed.mainNumbers.size(); ++i)
        typed.mainNumbers[i] = fieldText(numberFields_[i]);
    typed.bonus = fieldText(numberFields_[5]);
    typed.date = fromQDate(drawDateEdit_->date());

    // The check and the append work on a copy, so the editor's history is untouched until
    // replaceHistory succeeds.
    history::DrawHistory next = editor_.history();
    const auto checked = history::checkTypedDraw(typed, next, clock_.today());
    if (const auto* error = std::get_if<history::EntryError>(&checked)) {
        showMessage(this, QString::fromStdString(error->message), MessageButtons::Ok,
                    MessageIcon::Warning);
        focusField(error->field);
        return;
    }
    // result.number is the draw the checked entry will be filed under, which is what the
    // moved-number question compares against.
    const history::DrawResult& result = std::get<history::DrawResult>(checked);
    if (!confirmMovedNumber(result.number))
        return;
    // The prizes are checked before anything is written: a slip there must not leave the draw
    // added and its prizes lost.
    const auto prizes = history::readTypedPrizes(result.number, prizeFields_.typed());
    if (const auto* error = std::get_if<history::PrizeEntryError>(&prizes)) {
        showMessage(this, QString::fromStdString(error->message), MessageButtons::Ok,
                    MessageIcon::Warning);
        prizeFields_.field(error->field)->setFocus();
        prizeFields_.field(error->field)->selectAll();
        return;
    }
    // A date that is not a draw day is only asked about, not refused; No returns to the date field
    // with nothing written.
    if (!history::isDrawDay(result.date) &&
        showMessage(this, offDayQuestion(result), MessageButtons::NoYes, MessageIcon::Warning) !=
            QMessageBox::Yes) {
        drawDateEdit_->setFocus();
        return;
    }
    // Only one replaceHistory call writes the draw; every question and check before it can still
    // return without change.
    next.append(history::toRecord(result));
    if (const auto failure = editor_.replaceHistory(std::move(next))) {
        // A save refused because another copy changed the file has read it again.
        refresh();
        showMessage(this, *failure, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    QString status = QStringLiteral("第%1回の抽せん結果を追加しました。").arg(result.number);
    const history::DrawPrizes& typedPrizes = std::get<history::DrawPrizes>(prizes);
    // Empty fields leave any row the prize file has for the draw as it is.
    if (typedPrizes.knowsAnything()) {
        if (const auto failure = editor_.setDrawPrizes(typedPrizes)) {
            showMessage(this,
                        QStringLiteral("第%1回の抽せん結果は追加しましたが、賞金は保存できません"
                                       "でした。\r\n")
                                .arg(result.number) +
                            *failure,
                        MessageButtons::Ok, MessageIcon::Warning);
            status = QStringLiteral("第%1回の抽せん結果を追加しました（賞金は保存できません"
                                    "でした）。")
                         .arg(result.number);
        } else {
            status = QStringLiteral("第%1回の抽せん結果と賞金を追加しました。").arg(result.number);
        }
    }
    // announce repeats the status for screen readers; the label text is set first so both match.
    statusLabel_->setText(status);
    announce(statusLabel_, statusLabel_->text());
    // clearNumbers runs before refresh, so the cleared fields cannot set typedFor_ when the
    // proposed number advances.
    clearNumbers();
    refresh();
    numberFields_[0]->setFocus();
}

void AddDrawWindow::removeLatestDraw()
{
    if (const auto refusal = editor_.writeRefusal()) {
        showMessage(this, *refusal, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    const history::DrawHistory& draws = editor_.history();
    if (draws.isEmpty())
        return;
    // The number is taken before the removal, since afterwards the count is one lower.
    const int number = draws.drawCount();
    const QString question = drawText(draws.latest(), number) +
                             QStringLiteral("\r\nこの抽せん結果を削除します。よろしいですか？");
    if (showMessage(this, question, MessageButtons::NoYes, MessageIcon::Warning) !=
        QMessageBox::Yes)
        return;
    // A fresh copy of the current history is taken after the question. The draw removed is
    // whatever is latest then, and replaceHistory may still refuse it.
    history::DrawHistory next = editor_.history();
    next.removeLatest();
    if (const auto failure = editor_.replaceHistory(std::move(next))) {
        // The history is read again before the message, as in addDraw, so the window matches the
        // file behind the message.
        refresh();
        showMessage(this, *failure, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    statusLabel_->setText(QStringLiteral("第%1回の抽せん結果を削除しました。").arg(number));
    announce(statusLabel_, statusLabel_->text());
    refresh();
}

} // namespace ui
