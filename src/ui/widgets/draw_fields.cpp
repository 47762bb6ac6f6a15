/*
 * Builds the rows a draw is typed into and the prize table, adding them to a QFormLayout and
 * returning the created fields in DrawFields and PrizeFields. Every field is a child of `parent`,
 * and each layout is handed over to `form`. PrizeFields then reads what was typed, normalized,
 * into history::TypedPrizes, and shows a stored row back in Japanese number format.
 */
#include "ui/widgets/draw_fields.h"

#include <QCalendarWidget>
#include <QChildEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include "history/date_code.h"
#include "ui/look/accessibility.h"
#include "ui/look/dates.h"

namespace ui {

namespace {

// Only the first five fields go into `mainRow`; the sixth, at index 5, is returned unplaced, and
// addDrawRows puts it into its own row.
std::array<QLineEdit*, 6> addNumberFields(QWidget* parent, QHBoxLayout* mainRow)
{
    std::array<QLineEdit*, 6> fields{};
    // Three full-width zeros set the minimum width of every field, the bonus included.
    const int digitsWidth = parent->fontMetrics().horizontalAdvance(QStringLiteral("０００"));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto* field = new QLineEdit(parent);
        const bool bonus = i == 5;
        const QString name =
            bonus ? QStringLiteral("ボーナス数字") : QStringLiteral("本数字%1").arg(i + 1);
        field->setObjectName(bonus ? QStringLiteral("bonusEdit")
                                   : QStringLiteral("mainNumberEdit%1").arg(i + 1));
        field->setAccessibleName(name);
        field->setToolTip(name);
        field->setAlignment(Qt::AlignCenter);
        field->setMaxLength(8);
        field->setMinimumWidth(digitsWidth);
        if (!bonus)
            mainRow->addWidget(field, 1);
        fields[i] = field;
    }
    return fields;
}

// A single locale, built on the first call and shared by the date field and its calendar.
const QLocale& japanese()
{
    static const QLocale Japanese(QLocale::Japanese, QLocale::Japan);
    return Japanese;
}

// Tab leaves the field at once, where a date field would first walk its year, month and day; the
// arrows and typing still reach every part. The calendar pop-up comes into being only when it is
// first opened: a hidden calendar follows every change of the date, and screen readers would speak
// its table at each press of an arrow.
class DrawDateEdit : public QDateEdit
{
public:
    using QDateEdit::QDateEdit;

protected:
    // Past QDateTimeEdit's own, which keeps Tab to move between the date's sections.
    bool focusNextPrevChild(bool next) override
    {
        return QWidget::focusNextPrevChild(next); // NOLINT(bugprone-parent-virtual-call)
    }

    bool event(QEvent* event) override
    {
        // Only a child that is a window counts as the calendar pop-up, so other polished children
        // pass by. Once calendarReady_ is set, no later child redoes the setup.
        if (event->type() == QEvent::ChildPolished && !calendarReady_) {
            if (auto* popup = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
                popup && popup->isWindow())
                setUpCalendar();
        }
        return QDateEdit::event(event);
    }

private:
    void setUpCalendar()
    {
        calendarReady_ = true;
        calendarWidget()->setLocale(japanese());
        calendarWidget()->setFirstDayOfWeek(Qt::Sunday);
    }

    bool calendarReady_ = false;
};

QDateEdit* makeDrawDateEdit(QWidget* parent)
{
    auto* edit = new DrawDateEdit(parent);
    edit->setObjectName(QStringLiteral("drawDateEdit"));
    edit->setLocale(japanese());
    edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd (ddd)"));
    edit->setCalendarPopup(true);
    // The range runs from the first day of the last entry in history::Eras to
    // history::LastCodeDate.
    edit->setDateRange(toQDate(history::Eras.back().firstDay), toQDate(history::LastCodeDate));
    edit->setAccessibleName(QStringLiteral("抽せん日"));
    readDateAsText(edit);
    // Screen readers tell a spin button's change by its number, which a date has not: the new
    // date is told while the field has the focus, as the arrows or typing move it.
    QObject::connect(edit, &QDateEdit::dateChanged, edit, [edit] {
        // A date set by the program while the field lacks the focus, as when a stored draw is
        // shown, is not spoken.
        if (edit->hasFocus())
            announce(edit, edit->text());
    });
    return edit;
}

// Setting the buddy makes the caption's mnemonic, such as &D, move the focus to that field.
QLabel* caption(const QString& text, const QString& name, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The date row ends in a stretch, so the date field keeps its own width instead of filling the
// row.
DrawFields addDrawRows(QWidget* parent, QFormLayout* form)
{
    DrawFields fields;
    fields.date = makeDrawDateEdit(parent);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(fields.date);
    dateRow->addStretch(1);
    auto* mainRow = new QHBoxLayout;
    fields.numbers = addNumberFields(parent, mainRow);
    auto* bonusRow = new QHBoxLayout;
    // The bonus field at stretch 1 beside a stretch of 4 takes a fifth of its row, about the width
    // of one of the five main fields, which share their row at stretch 1 each.
    bonusRow->addWidget(fields.numbers[5], 1);
    bonusRow->addStretch(4);

    form->addRow(caption(QStringLiteral("抽せん日(&D)"), QStringLiteral("drawDateCaption"),
                         fields.date, parent),
                 dateRow);
    form->addRow(caption(QStringLiteral("本数字(&M)"), QStringLiteral("mainNumbersCaption"),
                         fields.numbers[0], parent),
                 mainRow);
    form->addRow(caption(QStringLiteral("ボーナス数字(&B)"), QStringLiteral("bonusCaption"),
                         fields.numbers[5], parent),
                 bonusRow);
    return fields;
}

namespace {

// Right-aligned, as figures are, and limited to 24 characters.
QLineEdit* figureField(QWidget* parent, const QString& objectName, const QString& name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setAccessibleName(name);
    field->setToolTip(name);
    field->setAlignment(Qt::AlignRight);
    field->setMaxLength(24);
    return field;
}

// NFKC turns full-width digits into ASCII, so " １２３ " becomes "123" once it is trimmed.
QString text(const QLineEdit* field)
{
    return field->text().normalized(QString::NormalizationForm_KC).trimmed();
}

} // namespace

// With T tiers, indexes 0 to T−1 are the winners fields, T to 2T−1 the prizes, and anything from
// 2T up is sales; a negative index reaches at() as a huge size_t and throws std::out_of_range.
QLineEdit* PrizeFields::field(int index) const
{
    if (index < stats::TierCount)
        return winners.at(static_cast<std::size_t>(index));
    if (index < 2 * stats::TierCount)
        return prizes.at(static_cast<std::size_t>(index - stats::TierCount));
    return sales;
}

history::TypedPrizes PrizeFields::typed() const
{
    history::TypedPrizes typed;
    for (std::size_t t = 0; t < winners.size(); ++t) {
        typed.winners[t] = text(winners[t]).toStdString();
        typed.prizes[t] = text(prizes[t]).toStdString();
    }
    typed.sales = text(sales).toStdString();
    return typed;
}

void PrizeFields::show(const history::DrawPrizes* row) const
{
    // The Japanese locale groups digits, so 200000000 shows as "200,000,000".
    const QLocale locale(QLocale::Japanese);
    const auto figure = [&locale](const std::optional<std::int64_t>& value) {
        return value ? locale.toString(static_cast<qlonglong>(*value)) : QString();
    };
    for (std::size_t t = 0; t < winners.size(); ++t) {
        const history::TierPrize tier = row ? row->tiers[t] : history::TierPrize{};
        // An empty count compares unequal to 0 and shows as empty text; only a known 0 shows 該当なし.
        winners[t]->setText(tier.winners == 0 ? QStringLiteral("該当なし") : figure(tier.winners));
        prizes[t]->setText(figure(tier.prize));
    }
    // With no row, the sales field is emptied along with every tier.
    sales->setText(row ? figure(row->sales) : QString());
}

// Grid rows: 0 holds the column headings over columns 1 and 2, rows 1 to T hold the tiers, row T+1
// holds the sales spanning both figure columns, and row T+2 holds the hint across all three.
PrizeFields addPrizeRows(QWidget* parent, QFormLayout* form)
{
    PrizeFields fields;
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("口数"), parent), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("1口の賞金（円）"), parent), 0, 2, Qt::AlignCenter);
    for (int t = 0; t < stats::TierCount; ++t) {
        const QString tier = QStringLiteral("%1等").arg(t + 1);
        const auto i = static_cast<std::size_t>(t);
        fields.winners[i] = figureField(parent, QStringLiteral("winnersEdit%1").arg(t + 1),
                                        tier + QStringLiteral("の口数"));
        fields.prizes[i] = figureField(parent, QStringLiteral("prizeEdit%1").arg(t + 1),
                                       tier + QStringLiteral("の賞金"));
        grid->addWidget(new QLabel(tier, parent), t + 1, 0);
        grid->addWidget(fields.winners[i], t + 1, 1);
        grid->addWidget(fields.prizes[i], t + 1, 2);
    }
    fields.sales = figureField(parent, QStringLiteral("salesEdit"), QStringLiteral("販売実績額"));
    grid->addWidget(new QLabel(QStringLiteral("販売実績額（円）"), parent), stats::TierCount + 1,
                    0);
    grid->addWidget(fields.sales, stats::TierCount + 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    // The 1:2 stretch gives the prize column twice the spare width of the winners column.
    grid->setColumnStretch(2, 2);

    // Broken by hand: a wrapping label in a grid inside a form can be squeezed below its text.
    auto* hint = new QLabel(QStringLiteral("分かる分だけ入力します。当せんがなかった\n"
                                           "等級は、口数に「該当なし」か 0 と入力します。"),
                            parent);
    hint->setObjectName(QStringLiteral("prizeHint"));
    grid->addWidget(hint, stats::TierCount + 2, 0, 1, 3);

    // The mnemonic &P moves the focus to the first tier's winners field.
    form->addRow(caption(QStringLiteral("賞金(&P)"), QStringLiteral("prizeCaption"),
                         fields.winners[0], parent),
                 grid);
    return fields;
}

} // namespace ui
