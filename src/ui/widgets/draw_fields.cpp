#include "ui/widgets/draw_fields.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "history/date_code.h"
#include "ui/look/accessibility.h"
#include "ui/look/dates.h"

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

QDateEdit* makeDrawDateEdit(QWidget* parent)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QStringLiteral("drawDateEdit"));
    edit->setLocale(japanese);
    edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd (ddd)"));
    edit->setCalendarPopup(true);
    edit->calendarWidget()->setLocale(japanese);
    edit->calendarWidget()->setFirstDayOfWeek(Qt::Sunday);
    edit->setDateRange(toQDate(history::Eras.back().firstDay), toQDate(history::LastCodeDate));
    edit->setAccessibleName(QStringLiteral("抽せん日"));
    readDateAsText(edit);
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
