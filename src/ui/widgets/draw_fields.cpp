#include "ui/widgets/draw_fields.h"

#include <QCalendarWidget>
#include <QChildEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/look/accessibility.h"

namespace ui {

namespace {

std::array<QLineEdit*, 6> addNumberFields(QWidget* parent, QHBoxLayout* mainRow)
{
    std::array<QLineEdit*, 6> fields{};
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
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

    bool event(QEvent* event) override
    {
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
    edit->setDateRange(QDate(1989, 1, 8), QDate(2087, 12, 31));
    edit->setAccessibleName(QStringLiteral("抽せん日"));
    readDateAsText(edit);
    // Screen readers tell a spin button's change by its number, which a date has not: the new
    // date is told while the field has the focus, as the arrows or typing move it.
    QObject::connect(edit, &QDateEdit::dateChanged, edit, [edit] {
        if (edit->hasFocus())
            announce(edit, edit->text());
    });
    return edit;
}

QLabel* caption(const QString& text, const QString& name, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

} // namespace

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

} // namespace ui
