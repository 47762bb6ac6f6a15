#include "schedule_window.h"

#include <QAbstractItemView>
#include <QLocale>

#include "accessibility.h"
#include "dates.h"
#include "look.h"
#include "ui_schedule_window.h"

namespace ui {

namespace {

// The note beside the calendar calls the last draw's mark grey.
constexpr quint32 MarkGrey = colors::Silver;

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

ScheduleWindow::ScheduleWindow(const AppModel& model, const history::Clock& clock, QWidget* parent)
    : NoCancelDialog(parent), model_(model), clock_(clock),
      form_(std::make_unique<Ui::ScheduleWindow>())
{
    form_->setupUi(this);
    makeFixedDialog(this, QSize(twips(3780), twips(4710)));
    placeOnScreenTwips(this, 4230, 3465);
    setGreenBody(this);

    QCalendarWidget* calendar = form_->calendar;
    setDesktopColors(calendar); // the calendar keeps the desktop's colours, not the green body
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

    setColors(form_->noteLabel, vbColor(colors::Orange));
    setDesignFont(form_->noteLabel, 9, Bold);
    setBorderedColors(form_->freshnessLabel, vbColor(colors::Red), vbColor(colors::White));
    setDesignFont(form_->okButton, 9, Bold);

    connect(form_->okButton, &QPushButton::clicked, this, &QDialog::accept);
    pressFocusedButtonOnEnter(this);
    connect(&model_, &AppModel::historyChanged, this, &ScheduleWindow::load);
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
    form_->freshnessLabel->setText(
        QString::fromUtf8(model_.calendar()->isStale(clock_.today()) ? StaleLine : FreshLine));
}

} // namespace ui
