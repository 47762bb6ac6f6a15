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
#include "services/data_locations.h"
#include "services/desktop_links.h"
#include "services/input_blocker.h"
#include "services/mail_inquiry.h"
#include "services/maker.h"
#include "shown_text.h"
#include "side_windows.h"

namespace ui {

namespace {
constexpr int BoxColumns = 7;
constexpr QSize InnerSize(Twips(5160), Twips(6030));
constexpr int StatusBarHeight = Twips(255);
constexpr int AnimationFrames = 30;

// The locale's short time form without seconds: the panel shows hours and minutes only.
QString HoursAndMinutes(const QTime& time)
{
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    format.remove(QStringLiteral(":ss")).remove(QStringLiteral(".ss")).remove(QStringLiteral(":s"));
    return QLocale().toString(time, format);
}
} // namespace

Form1::Form1(AppModel& model, Platform& platform, SideWindows& sideWindows, QWidget* parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::Form1>()), model_(model), platform_(platform),
      sideWindows_(sideWindows), boxes_(*this)
{
    m_ui->setupUi(this);
    setWindowIcon(ProgramIcon());
    BuildPoolBoxes();
    BuildLines();
    BuildStatusBar();
    ApplyLook();
    ConnectControls();
    resize(InnerSize.width(), menuBar()->sizeHint().height() + InnerSize.height());
    PlaceOnScreenTwips(this, 3330, 3210);
}

Form1::~Form1() = default;

QCheckBox* Form1::Check1(int number) const
{
    return checkBoxes_.at(number - 1);
}

void Form1::BuildPoolBoxes()
{
    QWidget* previous = m_ui->Option6;
    for (int n = predict::LowestNumber; n <= predict::HighestNumber; ++n) {
        auto* box = new QCheckBox(QString::number(n), centralWidget());
        box->setObjectName(QStringLiteral("Check1(%1)").arg(n));
        const int row = (n - 1) / BoxColumns;
        const int column = (n - 1) % BoxColumns;
        const bool narrow = n == 8 || n == 9;
        PlaceTwips(box, 360 + 680 * column, 3360 + 480 * row, narrow ? 495 : 615, 255);
        box->setChecked(true);
        box->setEnabled(false);
        QWidget::setTabOrder(previous, box);
        previous = box;
        checkBoxes_.append(box);
    }
    QWidget::setTabOrder(previous, m_ui->Command2);
    QWidget::setTabOrder(m_ui->Command2, m_ui->Command4);
    boxes_.SetObserver([this](int number, bool checked) {
        QSignalBlocker blocker(Check1(number));
        Check1(number)->setChecked(checked);
    });
}

void Form1::BuildLines()
{
    QWidget* body = centralWidget();
    new Line(body, QStringLiteral("Line7"), 0, 0, 5040, 0);
    new Line(body, QStringLiteral("Line1"), 135, 2520, 5040, 2520, 2);
    new Line(body, QStringLiteral("Line8"), 135, 3240, 5040, 3240, 1, Qt::DotLine);
    new Line(body, QStringLiteral("Line2"), 135, 3720, 5040, 3720, 1, Qt::DotLine);
    new Line(body, QStringLiteral("Line3"), 135, 4200, 5040, 4200, 1, Qt::DotLine);
    new Line(body, QStringLiteral("Line4"), 120, 4680, 5040, 4680, 1, Qt::DotLine);
    new Line(body, QStringLiteral("Line5"), 135, 5160, 5040, 5160, 1, Qt::DotLine);
    new Line(body, QStringLiteral("Line6"), 135, 5640, 5040, 5640, 2);
}

// A plain strip of three sunken panels: QStatusBar keeps spacing of its own that would clip the
// designed 9.75 pt text in the designed 17 px.
void Form1::BuildStatusBar()
{
    statusBar_ = new QWidget(centralWidget());
    statusBar_->setObjectName(QStringLiteral("StatusBar1"));
    SetDesktopColors(statusBar_);
    statusBar_->setAutoFillBackground(true);
    int left = 0;
    auto panel = [this, &left](const QString& name, int widthTwips) {
        auto* label = new QLabel(statusBar_);
        label->setObjectName(name);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(2);
        label->setGeometry(left, 0, Twips(widthTwips) - 2, StatusBarHeight);
        left += Twips(widthTwips);
        return label;
    };
    panel(QStringLiteral("StatusBar1Panel1"), 2130)->setText(QStringLiteral("morvane studio"));
    datePanel_ = panel(QStringLiteral("StatusBar1Panel2"), 1440);
    timePanel_ = panel(QStringLiteral("StatusBar1Panel3"), 1440);
    minuteTimer_ = new QTimer(this);
    minuteTimer_->setSingleShot(true);
    connect(minuteTimer_, &QTimer::timeout, this, &Form1::UpdateClockPanels);
    UpdateClockPanels();
}

// Fires once a minute, at the minute's turn, so the panels never poll and the date turns at
// midnight.
void Form1::UpdateClockPanels()
{
    const QDateTime now = QDateTime::currentDateTime();
    datePanel_->setText(ShortDate(now.date()));
    timePanel_->setText(HoursAndMinutes(now.time()));
    const int intoMinute = now.time().second() * 1000 + now.time().msec();
    minuteTimer_->start(60000 - intoMinute + 20);
}

void Form1::ApplyLook()
{
    const QColor green = VbColor(colors::Green);
    SetGreenBody(this);
    SetDesignFont(this, 9.75);
    // The menus keep the desktop's own colours and the standard font.
    SetDesktopColors(menuBar());
    menuBar()->setFont(QApplication::font());

    SetDesignFont(m_ui->Frame2, 9.75, Bold);
    SetColors(m_ui->Frame2, VbColor(colors::Yellow), green);
    for (QWidget* option : {m_ui->Option4, m_ui->Option6}) {
        SetDesignFont(option, 9.75, Bold);
        SetColors(option, VbColor(colors::Red), green);
    }
    SetDesignFont(m_ui->Frame1, 9.75, Bold);
    SetColors(m_ui->Frame1, VbColor(colors::Magenta), green);
    SetDesignFont(m_ui->Command1, 9.75, Bold);
    SetSingleBorder(m_ui->Label11);
    SetSystemColors(m_ui->Label11);
    SetColors(m_ui->Label1, VbColor(colors::Black), VbColor(colors::White));
    for (QCheckBox* box : checkBoxes_) {
        SetDesignFont(box, 9.75, Bold);
        SetColors(box, VbColor(colors::Cyan), green);
    }
    // Enter presses the focused one of these; elsewhere it presses Command1 (keyPressEvent).
    for (auto* button : {m_ui->Command1, m_ui->Command2, m_ui->Command4})
        button->setAutoDefault(true);
    m_ui->Command1->setDefault(true);
}

void Form1::ConnectControls()
{
    for (int n = predict::LowestNumber; n <= predict::HighestNumber; ++n)
        connect(Check1(n), &QCheckBox::toggled, this,
                [this, n](bool checked) { boxes_.SetChecked(n, checked); });
    connect(m_ui->Command2, &QPushButton::clicked, this, [this] { boxes_.CheckAll(); });
    connect(m_ui->Command4, &QPushButton::clicked, this,
            [this] { boxes_.AutoSet(model_.History); });
    connect(m_ui->Option4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OnOption4();
    });
    connect(m_ui->Option6, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OnOption6();
    });
    connect(m_ui->Command1, &QPushButton::clicked, this, &Form1::RunPrediction);

    connect(m_ui->CHK, &QAction::triggered, this, [this] { sideWindows_.ShowDrawChecker(this); });
    connect(m_ui->SCJ, &QAction::triggered, this, [this] { sideWindows_.ShowSchedule(this); });
    connect(m_ui->FIN, &QAction::triggered, this, &Form1::EndProgram);
    connect(m_ui->dlcnlg, &QAction::triggered, this, [this] { sideWindows_.ShowLogin(this); });
    connect(m_ui->VER, &QAction::triggered, this, [this] { sideWindows_.ShowAbout(this); });
    const auto openPage = [this](services::MakerPage page) {
        return [this, page] { platform_.Links.Open(services::MakerPageUrl(page)); };
    };
    connect(m_ui->update, &QAction::triggered, this, openPage(services::MakerPage::Update));
    connect(m_ui->dlkaiin, &QAction::triggered, this, openPage(services::MakerPage::Member));
    connect(m_ui->mvwhome, &QAction::triggered, this, openPage(services::MakerPage::Home));
    connect(m_ui->mailinquiry, &QAction::triggered, this, [this] {
        services::RunMailInquiry(platform_.Mail, [this](const services::MailFailure& failure) {
            ShowMessage(this, services::MailFailureText(failure), MessageButtons::Ok,
                        MessageIcon::Warning);
        });
    });
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { sessionEnding_ = true; });
}

void Form1::Load(const std::function<void()>& showSplash)
{
    showSplash();
    const QString historyFile = services::dataLocations().historyFile;
    m_ui->Option6->setEnabled(QFileInfo(historyFile).isFile());
    LoadHistory(historyFile);
    EnablePoolButtons();
    BuildCalendar();
    EnableBoxes();
    model_.History.SetAnalysisWindowStart(model_.History.DrawCount());
    model_.Companions = history::BuildCompanionTable(model_.History);
}

void Form1::LoadHistory(const QString& file)
{
    const auto error =
        history::LoadDrawHistory(QFile::encodeName(file).toStdString(), model_.History);
    if (!error) {
        // An empty file has no draw to narrow from: whim mode only, as without a file.
        if (model_.History.IsEmpty())
            DisableDataNarrowing();
        return;
    }
    // The user keeps a working program (whim mode) and the download page to fetch a good file.
    ShowMessage(nullptr, QString::fromStdString(error->message), MessageButtons::Ok,
                MessageIcon::Warning);
    model_.History.Clear();
    DisableDataNarrowing();
}

void Form1::BuildCalendar()
{
    auto outcome = history::BuildDrawCalendar(model_.History, platform_.Clock);
    if (auto* error = std::get_if<history::CalendarError>(&outcome)) {
        ShowMessage(nullptr, QString::fromStdString(error->message), MessageButtons::Ok,
                    MessageIcon::Warning);
        model_.History.Clear();
        model_.Calendar.reset();
        DisableDataNarrowing();
    } else {
        model_.Calendar = std::get<std::optional<history::DrawCalendar>>(outcome);
    }
    sideWindows_.PrepareSchedule(this);
}

void Form1::DisableDataNarrowing()
{
    m_ui->Option6->setEnabled(false);
    m_ui->Option4->setChecked(true);
}

// Start-up enables all of these and nothing disables them; the option buttons enable them again,
// each in its own order.
void Form1::EnableBoxes()
{
    for (QCheckBox* box : checkBoxes_)
        box->setEnabled(true);
}

void Form1::EnablePoolButtons()
{
    m_ui->Command2->setEnabled(true);
    m_ui->Command4->setEnabled(true);
}

void Form1::OnOption4()
{
    EnableBoxes();
    EnablePoolButtons();
}

void Form1::OnOption6()
{
    if (model_.IsStale())
        sideWindows_.ShowStaleWarning(this);
    EnablePoolButtons();
    EnableBoxes();
}

void Form1::RunPrediction()
{
    // Input that arrives during the run is dropped, so a key meant for nothing in particular
    // cannot land in the results window.
    services::InputBlocker blocker;
    runBlocker_ = &blocker;
    const predict::RunOptions options{m_ui->Option4->isChecked(), m_ui->Option6->isChecked()};
    const predict::RunContext context{model_.History, model_.Calendar,  model_.Companions,
                                      boxes_,         platform_.Random, &ShortDateUtf8};
    predict::RunPrediction(options, context, *this, model_.Pool, model_.Predictions);
    runBlocker_ = nullptr;
}

void Form1::ReportPoolLimit()
{
    ShowMessage(this, QString::fromUtf8(predict::PoolLimitMessage));
}

void Form1::SetFrameCaption(const std::string& caption)
{
    m_ui->Frame1->setTitle(QString::fromStdString(caption));
}

void Form1::SetStatusText(const std::string& text)
{
    m_ui->Label11->setText(ShownText(text));
}

// The bar takes all 7230 values; it is painted a few dozen times, paced to the set duration.
void Form1::AnimateProgress()
{
    QElapsedTimer clock;
    clock.start();
    const int stepsPerFrame = predict::ProgressSteps / AnimationFrames;
    predict::AnimateProgress([&](int value) {
        m_ui->ProgressBar1->setValue(value);
        if (value % stepsPerFrame != 0 && value != predict::ProgressSteps)
            return;
        m_ui->ProgressBar1->repaint();
        QCoreApplication::processEvents();
        const qint64 due = qint64{animationMilliseconds_} * value / predict::ProgressSteps;
        if (const qint64 wait = due - clock.elapsed(); wait > 0)
            QThread::msleep(static_cast<unsigned long>(wait));
    });
}

void Form1::ShowResults()
{
    if (runBlocker_)
        runBlocker_->DropPendingAndLift();
    sideWindows_.ShowResults(this, {m_ui->Option4->isChecked(), m_ui->Option6->isChecked()});
}

void Form1::EndProgram()
{
    // exit(), not quit(): quit() would ask every window to close, and this one refuses.
    QCoreApplication::exit(0);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Only the desktop session's end may close the main window; the user ends it through 終了.
    if (sessionEnding_)
        event->accept();
    else
        event->ignore();
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Nothing else moves; the status bar stays along the bottom edge.
    const QWidget* body = centralWidget();
    statusBar_->setGeometry(0, body->height() - StatusBarHeight, body->width(), StatusBarHeight);
}

void Form1::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain && m_ui->Command1->isEnabled()) {
        m_ui->Command1->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace ui
