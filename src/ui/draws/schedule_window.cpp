#include "ui/draws/schedule_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLocale>
#include <QTextCharFormat>

#include "ui/look/accessibility.h"
#include "ui/look/dates.h"
#include "ui/look/look.h"
#include "ui_schedule_window.h"

namespace ui {

namespace {

// The note beside the calendar calls the last draw's mark grey.
constexpr quint32 MarkGrey = colors::Silver;

// The calendar keeps the desktop's colours, not the green body it stands on: every role is set,
// so none comes from the window.
void keepDesktopColors(QWidget* widget)
{
    const QPalette desktop = QApplication::palette();
    QPalette palette = widget->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = static_cast<QPalette::ColorRole>(role);
        if (colorRole == QPalette::NoRole)
            continue;
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, colorRole, desktop.color(group, colorRole));
    }
    widget->setPalette(palette);
}

void markSelectionGrey(QCalendarWidget* calendar)
{
    // Only the day grid: the navigation bar draws itself in the highlight colour too and keeps the
    // system's.
    auto* days = calendar->findChild<QAbstractItemView*>();
    if (!days)
        return;
    QPalette palette = days->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Highlight, vbColor(MarkGrey));
        palette.setColor(group, QPalette::HighlightedText, vbColor(colors::Black));
    }
    days->setPalette(palette);
}

} // namespace

ScheduleWindow::ScheduleWindow(const app::AppModel& model, const history::Clock& clock,
                               QWidget* parent)
    : EscapeClosesDialog(parent), model_(model), clock_(clock),
      form_(std::make_unique<Ui::ScheduleWindow>())
{
    form_->setupUi(this);
    scaleWithDesktopText(this);
    makeFixedDialog(this, size());
    placeOnScreenTwips(this, 4230, 3465);

    QCalendarWidget* calendar = form_->calendar;
    keepDesktopColors(calendar);
    markSelectionGrey(calendar);
    // The day grid takes the focus for the calendar: both need a name to be read by.
    calendar->setAccessibleName(QStringLiteral("カレンダー"));
    calendar->setAccessibleDescription(form_->noteLabel->text());
    if (auto* days = calendar->findChild<QAbstractItemView*>()) {
        days->setAccessibleName(calendar->accessibleName());
        days->setAccessibleDescription(calendar->accessibleDescription());
    }
    // The rest of the program speaks Japanese whatever the user's locale.
    calendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    calendar->setFirstDayOfWeek(Qt::Sunday);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);

    connect(form_->okButton, &QPushButton::clicked, this, &QDialog::accept);
    pressFocusedButtonOnEnter(this);
    describeByItsTexts(this);
    connect(&model_, &app::AppModel::historyChanged, this, &ScheduleWindow::load);
    load();
}

ScheduleWindow::~ScheduleWindow() = default;

void ScheduleWindow::load()
{
    QCalendarWidget* calendar = form_->calendar;
    if (!model_.calendar()) {
        calendar->setSelectionMode(QCalendarWidget::NoSelection);
        form_->freshnessLabel->setText(QString::fromUtf8(NoHistoryLine));
        return;
    }
    const QDate last = toQDate(model_.calendar()->lastDrawDate);
    calendar->setSelectedDate(last);
    calendar->setCurrentPage(last.year(), last.month());
    // The next draw day stands out in bold on a yellow ground, and is said to screen readers.
    calendar->setDateTextFormat(QDate(), QTextCharFormat());
    const QDate next =
        toQDate(history::nextDrawDay(model_.calendar()->lastDrawDate, clock_.today()));
    QTextCharFormat nextFormat;
    nextFormat.setFontWeight(QFont::Bold);
    nextFormat.setBackground(vbColor(colors::Yellow));
    nextFormat.setForeground(vbColor(colors::Black));
    calendar->setDateTextFormat(next, nextFormat);
    const QString nextText = QStringLiteral("次の抽せん日（太字・黄色）は%1です。")
                                 .arg(QLocale(QLocale::Japanese, QLocale::Japan)
                                          .toString(next, QStringLiteral("yyyy/MM/dd（ddd）")));
    calendar->setToolTip(nextText);
    calendar->setAccessibleDescription(form_->noteLabel->text() + nextText);
    if (auto* days = calendar->findChild<QAbstractItemView*>())
        days->setAccessibleDescription(calendar->accessibleDescription());
    form_->freshnessLabel->setText(
        QString::fromUtf8(model_.calendar()->isStale(clock_.today()) ? StaleLine : FreshLine));
}

} // namespace ui
