/*
 * Builds the main window's controls in code on top of the designer form, then wires them to the
 * pool model, the mode buttons, the menus and the run. It adds one check box per number,
 * decorative lines and a three-panel status strip. load() must follow construction: it shows the
 * splash, reads the draw history and builds the calendar. It falls back to whim mode when the file
 * is absent, empty or unreadable. During a run, predict::runPrediction calls back into this window
 * through the RunView and PoolLimitReporter overrides. The window refuses to close unless the
 * desktop session is ending; 終了 ends the application directly.
 */
#include "main_window.h"

#include "ui_main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QResizeEvent>
#include <QSessionManager>
#include <QThread>
#include <QTime>
#include <QTimer>

#include "dates.h"
#include "look.h"
#include "message_box.h"
#include "services/desktop_links.h"
#include "services/input_blocker.h"
#include "services/mail_inquiry.h"
#include "services/maker.h"
#include "services/program_dir.h"
#include "shown_text.h"
#include "side_windows.h"

namespace ui {

namespace {
// Number n sits at row (n-1)/7 and column (n-1)%7; for example, 15 lands at row 2, column 0.
constexpr int BoxColumns = 7;
// The central area's designed size; the constructor adds the menu bar's height on top of it.
constexpr QSize InnerSize(twips(5160), twips(6030));
constexpr int StatusBarHeight = twips(255);
// The progress bar repaints about this many times per run; every other value is only set.
constexpr int AnimationFrames = 30;

// The locale's short time form without seconds: the panel shows hours and minutes only.
QString hoursAndMinutes(const QTime& time)
{
    // For example, "HH:mm:ss" becomes "HH:mm". ":ss" is removed before ":s", because removing ":s"
    // first would leave a stray "s" behind.
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    format.remove(QStringLiteral(":ss")).remove(QStringLiteral(".ss")).remove(QStringLiteral(":s"));
    return QLocale().toString(time, format);
}
} // namespace

MainWindow::MainWindow(AppModel& model, Platform& platform, SideWindows& sideWindows,
                       QWidget* parent)
    : QMainWindow(parent), form_(std::make_unique<Ui::MainWindow>()), model_(model),
      platform_(platform), sideWindows_(sideWindows), boxes_(*this)
{
    // Order matters: the form's widgets must exist before the boxes are added among them.
    // applyLook styles checkBoxes_, so it follows buildPoolBoxes. connectControls needs every box
    // already built.
    form_->setupUi(this);
    setWindowIcon(programIcon());
    buildPoolBoxes();
    buildLines();
    buildStatusBar();
    applyLook();
    connectControls();
    // Height is the menu bar plus InnerSize, so the central widget gets the full designed height
    // below the menus.
    resize(InnerSize.width(), menuBar()->sizeHint().height() + InnerSize.height());
    placeOnScreenTwips(this, 3330, 3210);
}

MainWindow::~MainWindow() = default;

// `number` is 1-based and must lie in the range buildPoolBoxes built; number 1 is index 0.
QCheckBox* MainWindow::numberBox(int number) const
{
    return checkBoxes_.at(number - 1);
}

void MainWindow::buildPoolBoxes()
{
    // The tab order runs from the narrowing button through the boxes in number order, then to the
    // select-all and auto-pick buttons.
    QWidget* previous = form_->narrowingModeButton;
    for (int n = predict::LowestNumber; n <= predict::HighestNumber; ++n) {
        auto* box = new QCheckBox(QString::number(n), centralWidget());
        box->setObjectName(QStringLiteral("numberBox(%1)").arg(n));
        const int row = (n - 1) / BoxColumns;
        const int column = (n - 1) % BoxColumns;
        const bool narrow = n == 8 || n == 9;
        // Positions are in twips. For example, n = 10 is row 1, column 2: x = 360 + 1360 = 1720
        // and y = 3360 + 480 = 3840.
        placeTwips(box, 360 + 680 * column, 3360 + 480 * row, narrow ? 495 : 615, 255);
        // Boxes start checked but disabled; load() enables them through enableBoxes once the
        // history is read.
        box->setChecked(true);
        box->setEnabled(false);
        QWidget::setTabOrder(previous, box);
        previous = box;
        checkBoxes_.append(box);
    }
    QWidget::setTabOrder(previous, form_->selectAllButton);
    QWidget::setTabOrder(form_->selectAllButton, form_->autoPickButton);
    // The observer carries changes made by the pool model back to the boxes. Blocking the box's
    // signals keeps toggled from calling boxes_.setChecked again, so a change never echoes back
    // into the model.
    boxes_.setObserver([this](int number, bool checked) {
        QSignalBlocker blocker(numberBox(number));
        numberBox(number)->setChecked(checked);
    });
}

void MainWindow::buildLines()
{
    QWidget* body = centralWidget();
    // Coordinates are in twips; the optional arguments give the pen width and style.
    new Line(body, QStringLiteral("decorLine7"), 0, 0, 5040, 0);
    new Line(body, QStringLiteral("decorLine1"), 135, 2520, 5040, 2520, 2);
    new Line(body, QStringLiteral("decorLine8"), 135, 3240, 5040, 3240, 1, Qt::DotLine);
    new Line(body, QStringLiteral("decorLine2"), 135, 3720, 5040, 3720, 1, Qt::DotLine);
    new Line(body, QStringLiteral("decorLine3"), 135, 4200, 5040, 4200, 1, Qt::DotLine);
    new Line(body, QStringLiteral("decorLine4"), 120, 4680, 5040, 4680, 1, Qt::DotLine);
    new Line(body, QStringLiteral("decorLine5"), 135, 5160, 5040, 5160, 1, Qt::DotLine);
    new Line(body, QStringLiteral("decorLine6"), 135, 5640, 5040, 5640, 2);
}

// A plain strip of three sunken panels: QStatusBar keeps spacing of its own that would clip the
// designed 9.75 pt text in the designed 17 px.
void MainWindow::buildStatusBar()
{
    // A child of the central widget, not QMainWindow's own status bar, so resizeEvent must keep it
    // on the bottom edge.
    statusBar_ = new QWidget(centralWidget());
    statusBar_->setObjectName(QStringLiteral("statusStrip"));
    setDesktopColors(statusBar_);
    statusBar_->setAutoFillBackground(true);
    int left = 0;
    // Each panel starts where the previous one ended. The maker panel sits at 0, the date at
    // twips(2130) and the time at twips(3570). Each label is 2 px narrower than its slot, leaving
    // a gap between the sunken frames.
    auto panel = [this, &left](const QString& name, int widthTwips) {
        auto* label = new QLabel(statusBar_);
        label->setObjectName(name);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(2);
        label->setGeometry(left, 0, twips(widthTwips) - 2, StatusBarHeight);
        left += twips(widthTwips);
        return label;
    };
    panel(QStringLiteral("makerPanel"), 2130)->setText(QStringLiteral("morvane studio"));
    datePanel_ = panel(QStringLiteral("datePanel"), 1440);
    timePanel_ = panel(QStringLiteral("timePanel"), 1440);
    // Single-shot: each call to updateClockPanels arms it again for the next minute's turn.
    minuteTimer_ = new QTimer(this);
    minuteTimer_->setSingleShot(true);
    connect(minuteTimer_, &QTimer::timeout, this, &MainWindow::updateClockPanels);
    // The first call fills both panels at once and starts the chain of timer shots.
    updateClockPanels();
}

// Fires once a minute, at the minute's turn, so the panels never poll and the date turns at
// midnight.
void MainWindow::updateClockPanels()
{
    const QDateTime now = QDateTime::currentDateTime();
    datePanel_->setText(shortDate(now.date()));
    timePanel_->setText(hoursAndMinutes(now.time()));
    // At 12:34:45.300, intoMinute is 45300, so the timer waits 14720 ms. It fires 20 ms after
    // 12:35:00, safely past the turn, so the new minute is read.
    const int intoMinute = now.time().second() * 1000 + now.time().msec();
    minuteTimer_->start(60000 - intoMinute + 20);
}

void MainWindow::applyLook()
{
    const QColor green = vbColor(colors::Green);
    setGreenBody(this);
    setDesignFont(this, 9.75);
    // The menus keep the desktop's own colours and the standard font.
    setDesktopColors(menuBar());
    // setDesignFont(this) would otherwise reach the menu bar, so the menu bar gets the
    // application's font back.
    menuBar()->setFont(QApplication::font());

    setDesignFont(form_->methodGroup, 9.75, Bold);
    setColors(form_->methodGroup, vbColor(colors::Yellow), green);
    for (QWidget* option : {form_->whimModeButton, form_->narrowingModeButton}) {
        setDesignFont(option, 9.75, Bold);
        setColors(option, vbColor(colors::Red), green);
    }
    setDesignFont(form_->progressGroup, 9.75, Bold);
    setColors(form_->progressGroup, vbColor(colors::Magenta), green);
    setDesignFont(form_->startButton, 9.75, Bold);
    setSingleBorder(form_->statusLabel);
    setSystemColors(form_->statusLabel);
    setColors(form_->instructionLabel, vbColor(colors::Black), vbColor(colors::White));
    for (QCheckBox* box : checkBoxes_) {
        setDesignFont(box, 9.75, Bold);
        setColors(box, vbColor(colors::Cyan), green);
    }
    // Enter presses the focused one of these; elsewhere it presses startButton (keyPressEvent).
    for (auto* button : {form_->startButton, form_->selectAllButton, form_->autoPickButton})
        button->setAutoDefault(true);
    form_->startButton->setDefault(true);
}

void MainWindow::connectControls()
{
    // A user click flows box → boxes_. The observer set in buildPoolBoxes carries model changes
    // back the other way.
    for (int n = predict::LowestNumber; n <= predict::HighestNumber; ++n)
        connect(numberBox(n), &QCheckBox::toggled, this,
                [this, n](bool checked) { boxes_.setChecked(n, checked); });
    connect(form_->selectAllButton, &QPushButton::clicked, this, [this] { boxes_.checkAll(); });
    // Auto-pick chooses the pool from the loaded draw history.
    connect(form_->autoPickButton, &QPushButton::clicked, this,
            [this] { boxes_.autoSet(model_.history); });
    // toggled fires for the button turned off as well; only the one turned on acts.
    connect(form_->whimModeButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            onWhimModeChosen();
    });
    connect(form_->narrowingModeButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            onNarrowingModeChosen();
    });
    connect(form_->startButton, &QPushButton::clicked, this, &MainWindow::runPrediction);

    // Each menu action opens its window through the seam, with this window as owner.
    connect(form_->drawCheckerAction, &QAction::triggered, this,
            [this] { sideWindows_.showDrawChecker(this); });
    connect(form_->scheduleAction, &QAction::triggered, this,
            [this] { sideWindows_.showSchedule(this); });
    connect(form_->quitAction, &QAction::triggered, this, &MainWindow::endProgram);
    connect(form_->memberLoginAction, &QAction::triggered, this,
            [this] { sideWindows_.showLogin(this); });
    connect(form_->aboutAction, &QAction::triggered, this,
            [this] { sideWindows_.showAbout(this); });
    // Returns a fresh slot that captures `page` by value, so each action opens its own page.
    const auto openPage = [this](services::MakerPage page) {
        return [this, page] { platform_.links.open(services::makerPageUrl(page)); };
    };
    connect(form_->updatePageAction, &QAction::triggered, this,
            openPage(services::MakerPage::Update));
    connect(form_->memberSignupAction, &QAction::triggered, this,
            openPage(services::MakerPage::Member));
    connect(form_->homePageAction, &QAction::triggered, this, openPage(services::MakerPage::Home));
    // Only a failure to start the mail inquiry is reported, as a warning over this window.
    connect(form_->inquiryAction, &QAction::triggered, this, [this] {
        services::runMailInquiry(platform_.mail, [this](const services::MailFailure& failure) {
            showMessage(this, services::mailFailureText(failure), MessageButtons::Ok,
                        MessageIcon::Warning);
        });
    });
    // Set when the session manager asks for data before logout, so closeEvent then accepts the
    // close.
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { sessionEnding_ = true; });
}

// The start-up sequence; its steps run in this order, once.
void MainWindow::load(const std::function<void()>& showSplash)
{
    // Blocks until the splash has gone, before any history warning can appear.
    showSplash();
    const QString historyFile =
        services::programFilePath(QString::fromUtf8(history::HistoryFileName));
    // The narrowing button is enabled only when the history file exists. loadHistory and
    // buildCalendar may still disable it.
    form_->narrowingModeButton->setEnabled(QFileInfo(historyFile).isFile());
    loadHistory(historyFile);
    enablePoolButtons();
    buildCalendar(historyFile);
    enableBoxes();
    model_.history.setAnalysisWindowStart(model_.history.drawCount());
    // Built last, so the companion table reflects the history after any clearing above.
    model_.companions = history::buildCompanionTable(model_.history);
}

void MainWindow::loadHistory(const QString& file)
{
    // An empty result means the load succeeded; otherwise it holds the error's message.
    const auto error =
        history::loadDrawHistory(QFile::encodeName(file).toStdString(), model_.history);
    if (!error) {
        // An empty file has no draw to narrow from: whim mode only, as without a file.
        if (model_.history.isEmpty())
            disableDataNarrowing();
        return;
    }
    // The user keeps a working program (whim mode) and the downloadMenu page to fetch a good file.
    showMessage(nullptr, QString::fromStdString(error->message), MessageButtons::Ok,
                MessageIcon::Warning);
    // Cleared so that no partly read history is used afterwards.
    model_.history.clear();
    disableDataNarrowing();
}

void MainWindow::buildCalendar(const QString& historyFile)
{
    // The outcome holds either a CalendarError or an optional calendar. An empty optional is
    // stored as it is.
    auto outcome = history::buildDrawCalendar(model_.history, platform_.clock,
                                              QFile::encodeName(historyFile).toStdString());
    if (auto* error = std::get_if<history::CalendarError>(&outcome)) {
        showMessage(nullptr, QString::fromStdString(error->message), MessageButtons::Ok,
                    MessageIcon::Warning);
        // The history is cleared along with the calendar, so nothing runs on draws without their
        // calendar.
        model_.history.clear();
        model_.calendar.reset();
        disableDataNarrowing();
    } else {
        model_.calendar = std::get<std::optional<history::DrawCalendar>>(outcome);
    }
    // Called whichever way the calendar turned out.
    sideWindows_.prepareSchedule(this);
}

void MainWindow::disableDataNarrowing()
{
    form_->narrowingModeButton->setEnabled(false);
    // Checking whim moves the radio group off the now-disabled narrowing button. Its toggled
    // handler then enables the boxes and the pool buttons.
    form_->whimModeButton->setChecked(true);
}

// Start-up enables all of these and nothing disables them; the option buttons enable them again,
// each in its own order.
void MainWindow::enableBoxes()
{
    for (QCheckBox* box : checkBoxes_)
        box->setEnabled(true);
}

void MainWindow::enablePoolButtons()
{
    form_->selectAllButton->setEnabled(true);
    form_->autoPickButton->setEnabled(true);
}

void MainWindow::onWhimModeChosen()
{
    enableBoxes();
    enablePoolButtons();
}

void MainWindow::onNarrowingModeChosen()
{
    // The warning is modal, so the controls are enabled only after it closes.
    if (model_.isStale())
        sideWindows_.showStaleWarning(this);
    enablePoolButtons();
    enableBoxes();
}

// The blocker lives on this stack frame. runBlocker_ points at it only while runPrediction runs,
// so showResults can lift it.
void MainWindow::runPrediction()
{
    // Input that arrives during the run is dropped, so a key meant for nothing in particular
    // cannot land in the results window.
    services::InputBlocker blocker;
    runBlocker_ = &blocker;
    const predict::RunOptions options{form_->whimModeButton->isChecked(),
                                      form_->narrowingModeButton->isChecked()};
    const predict::RunContext context{model_.history, model_.calendar,  model_.companions,
                                      boxes_,         platform_.random, &shortDateUtf8};
    // Writes the pool and the predictions into the model. Meanwhile it drives this window through
    // the RunView overrides below.
    predict::runPrediction(options, context, *this, model_.pool, model_.predictions);
    // Cleared before the blocker goes out of scope, so no pointer to it is left behind.
    runBlocker_ = nullptr;
}

void MainWindow::reportPoolLimit()
{
    showMessage(this, QString::fromUtf8(predict::PoolLimitMessage));
}

void MainWindow::setFrameCaption(const std::string& caption)
{
    form_->progressGroup->setTitle(QString::fromStdString(caption));
}

void MainWindow::setStatusText(const std::string& text)
{
    form_->statusLabel->setText(shownText(text));
}

// The bar takes all 7230 values; it is painted a few dozen times, paced to the set duration.
void MainWindow::animateProgress()
{
    // Measures time from the animation's start; each repainted frame then waits until its share of
    // the duration is due.
    QElapsedTimer clock;
    clock.start();
    // If ProgressSteps were 7230, this would be 241, and every 241st value would repaint.
    const int stepsPerFrame = predict::ProgressSteps / AnimationFrames;
    predict::animateProgress([&](int value) {
        form_->progressBar->setValue(value);
        // Values between frames only set the bar; the final value always repaints.
        if (value % stepsPerFrame != 0 && value != predict::ProgressSteps)
            return;
        form_->progressBar->repaint();
        // Lets the repaint and other queued events through while the loop still owns the thread.
        QCoreApplication::processEvents();
        // With 1000 ms and value 3615 of 7230, due is 500 ms; if 420 ms have passed, the loop
        // sleeps 80. qint64 keeps the product from overflowing. With 0 ms, due is 0, so the loop
        // never sleeps.
        const qint64 due = qint64{animationMilliseconds_} * value / predict::ProgressSteps;
        if (const qint64 wait = due - clock.elapsed(); wait > 0)
            QThread::msleep(static_cast<unsigned long>(wait));
    });
}

void MainWindow::showResults()
{
    // Drops input queued during the run and lifts the block before the results window opens, so
    // that window receives input. Outside a run there is no blocker.
    if (runBlocker_)
        runBlocker_->dropPendingAndLift();
    sideWindows_.showResults(
        this, {form_->whimModeButton->isChecked(), form_->narrowingModeButton->isChecked()});
}

void MainWindow::endProgram()
{
    // exit(), not quit(): quit() would ask every window to close, and this one refuses.
    QCoreApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Only the desktop session's end may close the main window; the user ends it through 終了.
    if (sessionEnding_)
        event->accept();
    else
        event->ignore();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Nothing else moves; the status bar stays along the bottom edge.
    const QWidget* body = centralWidget();
    // Full width, StatusBarHeight tall, with its top StatusBarHeight above the central widget's
    // bottom.
    statusBar_->setGeometry(0, body->height() - StatusBarHeight, body->width(), StatusBarHeight);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Keypad Enter carries KeypadModifier. Masking that modifier out lets it count as plain, while
    // Ctrl or Shift with Enter still falls through.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain && form_->startButton->isEnabled()) {
        // Only while startButton is enabled; otherwise the key goes to the base class.
        form_->startButton->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace ui
