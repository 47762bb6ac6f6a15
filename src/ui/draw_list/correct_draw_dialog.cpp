/*
 * Shows one stored draw with its prizes and lets the user type both again. On OK it checks the
 * draw and the prizes and decides what, if anything, changed. The constructor copies the file's
 * prize row, builds the shared draw and prize fields and fills them from the history. accept()
 * normalises the typed text, runs history's checks and leaves the outcome in corrected_,
 * correctedPrizes_ and the two changed flags, which the caller reads after exec(). A changed draw
 * needs a yes from confirm(), while changed prizes alone do not.
 */
#include "ui/draw_list/correct_draw_dialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "history/draw_entry.h"
#include "ui/draw_list/draw_table_model.h"
#include "ui/look/accessibility.h"
#include "ui/look/dates.h"
#include "ui/look/look.h"
#include "ui/widgets/draw_fields.h"
#include "ui/widgets/message_box.h"

namespace ui {

namespace {

// 2026/09/02（水）
QString dayText(std::chrono::year_month_day date)
{
    // Qt numbers the days of the week from Monday as 1, and the narrow format gives the shortest
    // day name.
    return QStringLiteral("%1（%2）")
        .arg(QString::fromStdString(history::dateText(date)),
             QLocale(QLocale::Japanese).dayName(toQDate(date).dayOfWeek(), QLocale::NarrowFormat));
}

} // namespace

CorrectDrawDialog::CorrectDrawDialog(const history::DrawHistory& draws,
                                     const history::PrizeTable& prizes, int number,
                                     const history::Clock& clock, QWidget* parent)
    : QDialog(parent), draws_(draws), number_(number), clock_(clock)
{
    // The draw number is set first. A draw with no row in the prize table still gets a prize
    // record for this draw, which the typed prizes are later compared against.
    shownPrizes_.draw = number;
    if (const history::DrawPrizes* row = prizes.find(number))
        shownPrizes_ = *row;
    setObjectName(QStringLiteral("CorrectDrawDialog"));
    setWindowTitle(QStringLiteral("第%1回の抽せん結果の修正").arg(number));
    setWindowIcon(programIcon());

    auto* current =
        new QLabel(QStringLiteral("修正前：") + drawSummary(draws.draw(number), number), this);
    current->setObjectName(QStringLiteral("currentDrawLabel"));
    current->setWordWrap(true);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const DrawFields fields = addDrawRows(this, form);
    dateEdit_ = fields.date;
    numberFields_ = fields.numbers;
    prizeFields_ = addPrizeRows(this, form);

    auto* buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("buttons"));
    QPushButton* ok = buttons->addButton(QStringLiteral("修正(&O)"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("キャンセル(&X)"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CorrectDrawDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(current);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addWidget(buttons);

    // Tab goes from the date through the six number fields in order, yet focus starts on the first
    // number rather than the date.
    setTabOrder(dateEdit_, numberFields_[0]);
    for (std::size_t i = 1; i < numberFields_.size(); ++i)
        setTabOrder(numberFields_[i - 1], numberFields_[i]);
    fill();
    describeByItsTexts(this);
    numberFields_[0]->setFocus();
}

QLineEdit* CorrectDrawDialog::numberField(int field) const
{
    // Fields count from 1, so 6 is the bonus, and at() throws for anything outside 1..6.
    return numberFields_.at(static_cast<std::size_t>(field - 1));
}

void CorrectDrawDialog::fill()
{
    const history::DrawRecord& record = draws_.draw(number_);
    const auto date = history::heiseiDate(record.dateCode);
    // When the date code does not read as a Heisei date, the picker opens on today instead.
    dateEdit_->setDate(toQDate(date.value_or(clock_.today())));
    for (std::size_t i = 0; i < record.mainNumbers.size(); ++i)
        numberFields_[i]->setText(QString::number(record.mainNumbers[i]));
    // The record holds the bonus negated, so the sign is flipped to show it as the user would type
    // it.
    numberFields_[5]->setText(QString::number(-record.bonus));
    prizeFields_.show(&shownPrizes_);
}

void CorrectDrawDialog::accept()
{
    history::TypedDraw typed;
    // NFKC folds full-width digits to ASCII, so ３ typed with a Japanese input method reaches the
    // check as 3.
    for (std::size_t i = 0; i < typed.mainNumbers.size(); ++i)
        typed.mainNumbers[i] =
            numberFields_[i]->text().normalized(QString::NormalizationForm_KC).toStdString();
    typed.bonus = numberFields_[5]->text().normalized(QString::NormalizationForm_KC).toStdString();
    typed.date = fromQDate(dateEdit_->date());

    // The draw is checked before the prizes. A draw error is reported first, and the prize fields
    // are read only once the numbers and the date pass.
    const auto checked = history::checkCorrectedDraw(typed, draws_, number_, clock_.today());
    if (const auto* error = std::get_if<history::EntryError>(&checked)) {
        showMessage(this, QString::fromStdString(error->message), MessageButtons::Ok,
                    MessageIcon::Warning);
        if (error->field == history::DrawField::Date) {
            dateEdit_->setFocus();
        } else if (error->field != history::DrawField::None) {
            // Any other field is taken as an index into numberFields_, and its text is selected so
            // that typing replaces it.
            QLineEdit* field = numberFields_.at(static_cast<std::size_t>(error->field));
            field->setFocus();
            field->selectAll();
        }
        return;
    }
    const auto prizes = history::readTypedPrizes(number_, prizeFields_.typed());
    if (const auto* error = std::get_if<history::PrizeEntryError>(&prizes)) {
        showMessage(this, QString::fromStdString(error->message), MessageButtons::Ok,
                    MessageIcon::Warning);
        prizeFields_.field(error->field)->setFocus();
        prizeFields_.field(error->field)->selectAll();
        return;
    }
    history::DrawRecord record = history::toRecord(std::get<history::DrawResult>(checked));
    // The first item is kept as the file has it: only what the user can see is corrected.
    record.firstItem = draws_.draw(number_).firstItem;
    // The comparison runs after firstItem is copied from the stored draw, so only the visible
    // fields can make the draw differ.
    drawChanged_ = !(record == draws_.draw(number_));
    correctedPrizes_ = std::get<history::DrawPrizes>(prizes);
    prizesChanged_ = !(correctedPrizes_ == shownPrizes_);
    // When nothing differs the dialog is rejected, so the caller has nothing to write.
    if (!drawChanged_ && !prizesChanged_) {
        reject();
        return;
    }
    // Prizes alone go without a question: the numbers, which the backup keeps, stay as they are.
    if (drawChanged_ && !confirm(record))
        return;
    corrected_ = std::move(record);
    QDialog::accept();
}

// The question before writing, with いいえ proposed: the file is replaced by the answer.
bool CorrectDrawDialog::confirm(const history::DrawRecord& record)
{
    QString question =
        QStringLiteral("第%1回の抽せん結果を修正します。\r\n修正前：%2\r\n修正後：%3\r\n")
            .arg(number_)
            .arg(drawSummary(draws_.draw(number_), number_), drawSummary(record, number_));
    // A readable date that falls on a day other than a draw day only adds a warning line, and the
    // user may still agree.
    const auto date = history::heiseiDate(record.dateCode);
    if (date && !history::isDrawDay(*date))
        question += QStringLiteral("※抽せん日 %1は火曜日ではありません。"
                                   "ミニロトの抽せんは毎週火曜日です。\r\n")
                        .arg(dayText(*date));
    question += QStringLiteral("修正前の内容はバックアップ（.bak）に残ります。よろしいですか？");
    return showMessage(this, question, MessageButtons::NoYes, MessageIcon::Warning) ==
           QMessageBox::Yes;
}

} // namespace ui
