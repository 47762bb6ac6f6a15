#include "schedule_window.h"

#include <QAbstractItemView>
#include <QLocale>

#include "dates.h"
#include "look.h"
#include "ui_schedule_window.h"

namespace ui {

namespace {

// The note beside the calendar calls the last draw's mark grey.
constexpr quint32 MarkGrey = colors::Silver;

void MarkSelectionGrey(QCalendarWidget* calendar)
{
    // Only the day grid: the navigation bar draws itself in the highlight colour too and keeps the
    // system's.
    auto* days = calendar->findChild<QAbstractItemView*>();
    if (!days)
        return;
    QPalette palette = days->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Highlight, VbColor(MarkGrey));
        palette.setColor(group, QPalette::HighlightedText, VbColor(colors::Black));
    }
    days->setPalette(palette);
}

} // namespace

ScheduleWindow::ScheduleWindow(AppModel& model, const history::Clock& clock, QWidget* parent)
    : NoCancelDialog(parent), model_(model), clock_(clock), form_(std::make_unique<Ui::ScheduleWindow>())
{
    form_->setupUi(this);
    MakeFixedDialog(this, QSize(Twips(3780), Twips(4710)));
    PlaceOnScreenTwips(this, 4230, 3465);
    SetGreenBody(this);

    QCalendarWidget* calendar = form_->calendar;
    SetDesktopColors(calendar); // the calendar keeps the desktop's colours, not the green body
    MarkSelectionGrey(calendar);
    // The rest of the program speaks Japanese whatever the user's locale.
    calendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    calendar->setFirstDayOfWeek(Qt::Sunday);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);

    SetColors(form_->noteLabel, VbColor(colors::Orange));
    SetDesignFont(form_->noteLabel, 9, Bold);
    SetBorderedColors(form_->freshnessLabel, VbColor(colors::Red), VbColor(colors::White));
    SetDesignFont(form_->okButton, 9, Bold);

    connect(form_->okButton, &QPushButton::clicked, this, &QDialog::accept);
    Load();
}

ScheduleWindow::~ScheduleWindow() = default;

void ScheduleWindow::Load()
{
    history::RefreshDrawCalendar(model_.Calendar, model_.History, clock_);
    QCalendarWidget* calendar = form_->calendar;
    if (!model_.Calendar) {
        calendar->setSelectionMode(QCalendarWidget::NoSelection);
        form_->freshnessLabel->setText(QString::fromUtf8(NoHistoryLine));
        return;
    }
    const QDate last = ToQDate(model_.Calendar->LastDrawDate);
    calendar->setSelectedDate(last);
    calendar->setCurrentPage(last.year(), last.month());
    form_->freshnessLabel->setText(QString::fromUtf8(model_.Calendar->IsStale() ? StaleLine : FreshLine));
}

ScheduleWindowKeeper::ScheduleWindowKeeper(AppModel& model, const history::Clock& clock)
    : model_(model), clock_(clock)
{
}

ScheduleWindowKeeper::~ScheduleWindowKeeper()
{
    delete hidden_.data();
}

void ScheduleWindowKeeper::CreateHidden(QWidget* owner)
{
    delete hidden_.data();
    hidden_ = new ScheduleWindow(model_, clock_, owner);
}

void ScheduleWindowKeeper::ShowModal(QWidget* owner)
{
    std::unique_ptr<ScheduleWindow> window(hidden_ ? hidden_.data() : new ScheduleWindow(model_, clock_, owner));
    hidden_.clear();
    if (window->parentWidget() != owner)
        window->setParent(owner, window->windowFlags());
    window->exec();
}

} // namespace ui
