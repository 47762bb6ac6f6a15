#include "ui/widgets/draw_fields.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>

#include "ui/look/accessibility.h"

namespace ui {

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
    edit->setDateRange(QDate(1989, 1, 8), QDate(2087, 12, 31));
    edit->setAccessibleName(QStringLiteral("抽せん日"));
    readDateAsText(edit);
    return edit;
}

} // namespace ui
