#include "ui/draws/add_draw_window.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
    return field->text().normalized(QString::NormalizationForm_KC).toStdString();
}

// 第1400回（2026/08/18）本数字 1 14 15 17 29・ボーナス数字 30
QString drawText(const history::DrawRecord& record, int number)
{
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
    setGreenBody(this);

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

    setTabOrder(drawDateEdit_, numberFields_[0]);
    for (std::size_t i = 1; i < numberFields_.size(); ++i)
        setTabOrder(numberFields_[i - 1], numberFields_[i]);
    setTabOrder(numberFields_[5], addButton_);
    setTabOrder(addButton_, closeButton_);
    setTabOrder(closeButton_, removeLatestButton_);

    connect(addButton_, &QPushButton::clicked, this, &AddDrawWindow::addDraw);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(removeLatestButton_, &QPushButton::clicked, this, &AddDrawWindow::removeLatestDraw);

    describeByItsTexts(this);
    refresh();
    numberFields_[0]->setFocus();
}

QLineEdit* AddDrawWindow::numberField(int field) const
{
    return numberFields_.at(static_cast<std::size_t>(field - 1));
}

void AddDrawWindow::refresh()
{
    const history::DrawHistory& draws = editor_.history();
    const history::NextDraw next = history::proposeNextDraw(draws);
    drawNumberLabel_->setText(QStringLiteral("第%1回").arg(next.number));
    drawDateEdit_->setDate(toQDate(next.date.value_or(clock_.today())));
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
}

void AddDrawWindow::focusField(history::DrawField field)
{
    if (field == history::DrawField::Date) {
        drawDateEdit_->setFocus();
        return;
    }
    const auto index = field == history::DrawField::None ? 0 : static_cast<std::size_t>(field);
    numberFields_.at(index)->setFocus();
    numberFields_.at(index)->selectAll();
}

void AddDrawWindow::addDraw()
{
    history::TypedDraw typed;
    for (std::size_t i = 0; i < typed.mainNumbers.size(); ++i)
        typed.mainNumbers[i] = fieldText(numberFields_[i]);
    typed.bonus = fieldText(numberFields_[5]);
    typed.date = fromQDate(drawDateEdit_->date());

    history::DrawHistory next = editor_.history();
    const auto checked = history::checkTypedDraw(typed, next, clock_.today());
    if (const auto* error = std::get_if<history::EntryError>(&checked)) {
        showMessage(this, QString::fromStdString(error->message), MessageButtons::Ok,
                    MessageIcon::Warning);
        focusField(error->field);
        return;
    }
    const history::DrawResult& result = std::get<history::DrawResult>(checked);
    if (!history::isDrawDay(result.date) &&
        showMessage(this, offDayQuestion(result), MessageButtons::NoYes, MessageIcon::Warning) !=
            QMessageBox::Yes) {
        drawDateEdit_->setFocus();
        return;
    }
    next.append(history::toRecord(result));
    if (const auto failure = editor_.replaceHistory(std::move(next))) {
        showMessage(this, *failure, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    statusLabel_->setText(QStringLiteral("第%1回の抽せん結果を追加しました。").arg(result.number));
    announce(statusLabel_, statusLabel_->text());
    clearNumbers();
    refresh();
    numberFields_[0]->setFocus();
}

void AddDrawWindow::removeLatestDraw()
{
    const history::DrawHistory& draws = editor_.history();
    if (draws.isEmpty())
        return;
    const int number = draws.drawCount();
    const QString question = drawText(draws.latest(), number) +
                             QStringLiteral("\r\nこの抽せん結果を削除します。よろしいですか？");
    if (showMessage(this, question, MessageButtons::NoYes, MessageIcon::Warning) !=
        QMessageBox::Yes)
        return;
    history::DrawHistory next = editor_.history();
    next.removeLatest();
    if (const auto failure = editor_.replaceHistory(std::move(next))) {
        showMessage(this, *failure, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    statusLabel_->setText(QStringLiteral("第%1回の抽せん結果を削除しました。").arg(number));
    announce(statusLabel_, statusLabel_->text());
    refresh();
}

} // namespace ui
