#include "ui/main/main_window.h"

#include "ui_main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QResizeEvent>
#include <QSessionManager>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <array>

#include "formats/history_file.h"
#include "formats/usual_sets.h"
#include "predict/prediction_run.h"
#include "services/data_locations.h"
#include "services/desktop_links.h"
#include "services/input_blocker.h"
#include "services/mail_inquiry.h"
#include "services/maker.h"
#include "stats/popularity.h"
#include "stats/proposal_check.h"
#include "ui/look/accessibility.h"
#include "ui/look/dates.h"
#include "ui/look/game_names.h"
#include "ui/look/high_contrast.h"
#include "ui/look/look.h"
#include "ui/look/shown_text.h"
#include "ui/main/run_setting.h"
#include "ui/main/side_windows.h"
#include "ui/widgets/control_group.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/number_box.h"

namespace ui {

namespace {
constexpr int BoxColumns = 7;
// The boxes' left edges within their group: the designed pitch of 680 twips is 45⅓ pixels.
constexpr std::array<int, BoxColumns> BoxLefts = {0, 45, 91, 136, 181, 227, 272};
constexpr int BoxRowPitch = 32;
constexpr QSize BoxSize(41, 17);
constexpr QSize NarrowBoxSize(33, 17); // 8 and 9, whose single digit needs less room
constexpr int AnimationFrames = 30;
// The progress frame's captions while a run animates and once it has its sets.
constexpr const char* AnalysingCaption = "解析中！！！";
constexpr const char* GoodLuckCaption = "Good Luck!!!"; // ASCII, unlike the results window's

// Japanese settings' short time form without seconds, as the date beside it, whatever the
// user's locale: the panel shows hours and minutes only.
QString hoursAndMinutes(const QTime& time)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QString format = japanese.timeFormat(QLocale::ShortFormat);
    format.remove(QStringLiteral(":ss")).remove(QStringLiteral(".ss")).remove(QStringLiteral(":s"));
    return japanese.toString(time, format);
}

// What the bar says when draws held since the history's latest are missing from it; nothing
// while the history is up to date, or only the New Year's break lies between.
std::optional<QString> historyAgeText(const app::AppModel& model, std::chrono::year_month_day today)
{
    const std::optional<history::DrawCalendar>& calendar = model.calendar();
    if (!calendar || !calendar->isStale(today))
        return std::nullopt;
    const int missed = history::missedDrawCount(calendar->lastDrawDate, today);
    if (missed <= 0)
        return std::nullopt;
    return QStringLiteral("抽せん結果が%1回分入っていません。\n最新は第%2回（%3）です。")
        .arg(missed)
        .arg(model.nextDrawNumber() - 1)
        .arg(toQDate(calendar->lastDrawDate).toString(QStringLiteral("yyyy/MM/dd")));
}
} // namespace

MainWindow::MainWindow(app::AppModel& model, app::Platform& platform, SideWindows& sideWindows,
                       QWidget* parent)
    : QMainWindow(parent), form_(std::make_unique<Ui::MainWindow>()), model_(model),
      platform_(platform), sideWindows_(sideWindows)
{
    form_->setupUi(this);
    setWindowIcon(programIcon());
    // The one size a form cannot give: Designer forms hold whole points, and a style sheet would
    // redraw the buttons, boxes and frames of the body in the style sheet's way. The body's
    // controls take it from here, their weights from the form; the menus keep the standard font.
    centralWidget()->setFont(designFont(9.75));
    buildNumberBoxes();
    buildClock();
    buildHistoryAgeBar();
    buildUsualWinBar();
    setUpButtons();
    connectControls();
    addHighContrastAction();
    addPopularityAction();
    addDataFolderAction();
    followModel();
    // The bar, when it opens with the window, is what a reader meets first.
    if (!historyAgeBar_->isHidden())
        historyAgeBar_->findChild<QPushButton*>(QStringLiteral("historyAgeAddButton"))->setFocus();
    // The form's size is the designed inner area, below the menu bar.
    resize(width(), menuBar()->sizeHint().height() + height());
    scaleWithDesktopText(this);
    placeOnScreenTwips(this, 3330, 3210);
}

MainWindow::~MainWindow() = default;

QCheckBox* MainWindow::numberBox(int number) const
{
    return numberBoxes_.at(number - 1);
}

void MainWindow::buildNumberBoxes()
{
    // Screen readers meet the boxes as one group, named for what they choose and described by the
    // instruction above them. It only spans the boxes, so nothing moves; the form stacks it under
    // the two buttons beside the last row, so they stay above it for the mouse, and after it for a
    // screen reader, as the Tab order has them.
    ControlGroup* group = form_->numberGroup;
    group->setAccessibleDescription(form_->instructionLabel->text().simplified());
    QWidget* previous = form_->narrowingModeButton;
    for (int n = game::LowestNumber; n <= game::HighestNumber; ++n) {
        auto* box = new NumberBox(QString::number(n), group);
        box->setObjectName(QStringLiteral("numberBox%1").arg(n));
        const int row = (n - 1) / BoxColumns;
        const int column = (n - 1) % BoxColumns;
        const bool narrow = n == 8 || n == 9;
        box->setGeometry(
            QRect(QPoint(BoxLefts.at(static_cast<std::size_t>(column)), BoxRowPitch * row),
                  narrow ? NarrowBoxSize : BoxSize));
        box->setChecked(true);
        box->setUncheckGuard([this, n] { return mayUncheck(n); });
        // toggle(), setChecked and a screen reader's toggle action go round the guard: a check
        // taken off below the pool's limit is put back at once.
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            if (on || predict::holdsEnough(currentPool()))
                return;
            box->setChecked(true);
            showMessage(this, QString::fromUtf8(predict::PoolLimitMessage));
        });
        QWidget::setTabOrder(previous, box);
        previous = box;
        numberBoxes_.append(box);
    }
    QWidget::setTabOrder(previous, form_->selectAllButton);
    QWidget::setTabOrder(form_->selectAllButton, form_->autoPickButton);
    form_->selectAllButton->setEnabled(true);
    form_->autoPickButton->setEnabled(true);
}

// The status strip is a plain row of three sunken panels rather than a QStatusBar, which keeps
// spacing of its own that would clip the designed 9.75 pt text in the designed 17 px.
void MainWindow::buildClock()
{
    animationTimer_ = new QTimer(this);
    animationTimer_->setTimerType(Qt::PreciseTimer);
    connect(animationTimer_, &QTimer::timeout, this, &MainWindow::animationStep);
    minuteTimer_ = new QTimer(this);
    minuteTimer_->setSingleShot(true);
    connect(minuteTimer_, &QTimer::timeout, this, &MainWindow::updateClockPanels);
    updateClockPanels();
}

// Fires once a minute, at the minute's turn, so the panels never poll and the date turns at
// midnight.
void MainWindow::updateClockPanels()
{
    const QDateTime now = QDateTime::currentDateTime();
    form_->datePanel->setText(shortDate(now.date()));
    form_->timePanel->setText(hoursAndMinutes(now.time()));
    const int intoMinute = now.time().second() * 1000 + now.time().msec();
    minuteTimer_->start(60000 - intoMinute + 20);
    // A program left open past a draw day learns that the history has fallen behind.
    if (historyAgeBar_)
        updateHistoryAgeBar();
}

void MainWindow::setUpButtons()
{
    // Enter presses the focused one of these; elsewhere it presses startButton (keyPressEvent).
    for (auto* button : {form_->startButton, form_->selectAllButton, form_->autoPickButton})
        button->setAutoDefault(true);
    form_->startButton->setDefault(true);
}

void MainWindow::connectControls()
{
    connect(form_->selectAllButton, &QPushButton::clicked, this,
            [this] { showPool(predict::CandidatePool::full()); });
    connect(form_->autoPickButton, &QPushButton::clicked, this,
            [this] { showPool(predict::autoPickedPool(model_.history())); });
    connect(form_->narrowingModeButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            onNarrowingModeChosen();
    });
    connect(form_->startButton, &QPushButton::clicked, this, &MainWindow::startRun);
    connect(&model_, &app::AppModel::historyChanged, this, &MainWindow::followModel);

    connect(form_->drawCheckerAction, &QAction::triggered, this,
            [this] { sideWindows_.showDrawChecker(this); });
    connect(form_->scheduleAction, &QAction::triggered, this,
            [this] { sideWindows_.showSchedule(this); });
    connect(form_->addDrawAction, &QAction::triggered, this,
            [this] { sideWindows_.showAddDraw(this); });
    connect(form_->importDrawsAction, &QAction::triggered, this,
            [this] { sideWindows_.importDraws(this); });
    connect(form_->drawListAction, &QAction::triggered, this,
            [this] { sideWindows_.showDrawList(this); });
    connect(form_->analysisAction, &QAction::triggered, this,
            [this] { sideWindows_.showAnalysis(this); });
    connect(form_->proposalCheckAction, &QAction::triggered, this,
            [this] { sideWindows_.showProposalCheck(this); });
    connect(form_->wheelAction, &QAction::triggered, this, [this] {
        QList<int> pool;
        for (int n = game::LowestNumber; n <= game::HighestNumber; ++n)
            if (numberBox(n)->isChecked())
                pool << n;
        sideWindows_.showWheel(this, pool);
    });
    connect(form_->quitAction, &QAction::triggered, this, &MainWindow::endProgram);
    connect(form_->memberLoginAction, &QAction::triggered, this,
            [this] { sideWindows_.showLogin(this); });
    connect(form_->aboutAction, &QAction::triggered, this,
            [this] { sideWindows_.showAbout(this); });
    const auto openPage = [this](services::MakerPage page) {
        return [this, page] { platform_.links.open(services::makerPageUrl(page)); };
    };
    connect(form_->updatePageAction, &QAction::triggered, this,
            openPage(services::MakerPage::Update));
    connect(form_->memberSignupAction, &QAction::triggered, this,
            openPage(services::MakerPage::Member));
    connect(form_->homePageAction, &QAction::triggered, this, openPage(services::MakerPage::Home));
    connect(form_->inquiryAction, &QAction::triggered, this, [this] {
        services::runMailInquiry(platform_.mail, [this](const services::MailFailure& failure) {
            showMessage(this, services::mailFailureText(failure), MessageButtons::Ok,
                        MessageIcon::Warning);
        });
    });
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { sessionEnding_ = true; });
}

// Data narrowing needs a latest draw; without one only whim mode is left.
void MainWindow::followModel()
{
    updateHistoryAgeBar();
    updateUsualWinBar();
    const bool available = model_.narrowingAvailable();
    form_->narrowingModeButton->setEnabled(available);
    if (!available)
        form_->whimModeButton->setChecked(true);
}

// A bar above the designed body, so nothing in it moves: the window grows by the bar instead.
void MainWindow::buildHistoryAgeBar()
{
    historyAgeBar_ = new QToolBar(this);
    historyAgeBar_->setObjectName(QStringLiteral("historyAgeBar"));
    historyAgeBar_->setAccessibleName(QStringLiteral("抽せん結果の遅れ"));
    historyAgeBar_->setMovable(false);
    historyAgeBar_->setFloatable(false);
    historyAgeBar_->toggleViewAction()->setVisible(false);

    auto* panel = new QWidget(historyAgeBar_);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(4, 2, 4, 2);
    historyAgeLabel_ = new QLabel(panel);
    historyAgeLabel_->setObjectName(QStringLiteral("historyAgeLabel"));
    rows->addWidget(historyAgeLabel_);
    auto* buttons = new QHBoxLayout;
    const auto makeButton = [&](const QString& name, const QString& text, QAction* action) {
        auto* button = new QPushButton(text, panel);
        button->setObjectName(name);
        // Enter presses it when it has the focus, as it does the body's buttons.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        buttons->addWidget(button);
        return button;
    };
    QPushButton* addDrawButton =
        makeButton(QStringLiteral("historyAgeAddButton"), QStringLiteral("抽せん結果の入力(&N)…"),
                   form_->addDrawAction);
    QPushButton* importButton =
        makeButton(QStringLiteral("historyAgeImportButton"),
                   QStringLiteral("抽せん結果の取り込み(&I)…"), form_->importDrawsAction);
    buttons->addStretch();
    // First in the Tab order, as the bar is first on screen, then the body in its designed order.
    QList<QWidget*> order{addDrawButton, importButton, form_->startButton, form_->whimModeButton,
                          form_->narrowingModeButton};
    for (NumberBox* box : numberBoxes_)
        order << box;
    order << form_->selectAllButton << form_->autoPickButton;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
    rows->addLayout(buttons);
    historyAgeBar_->addWidget(panel);
    addToolBar(Qt::TopToolBarArea, historyAgeBar_);
    historyAgeBar_->hide();
}

void MainWindow::updateHistoryAgeBar()
{
    const std::optional<QString> text = historyAgeText(model_, platform_.clock.today());
    if (text) {
        historyAgeLabel_->setText(*text);
        historyAgeBar_->setAccessibleDescription(QString(*text).replace(u'\n', QString()));
    }
    historyAgeBar_->setVisible(text.has_value());
    const int barHeight = text ? historyAgeBar_->sizeHint().height() : 0;
    resize(width(), height() + barHeight - historyAgeBarHeight_);
    historyAgeBarHeight_ = barHeight;
}

// Says when いつもの数字 won at the latest draw, so a player learns it the moment the draw is in.
void MainWindow::buildUsualWinBar()
{
    usualWinBar_ = new QToolBar(this);
    usualWinBar_->setObjectName(QStringLiteral("usualWinBar"));
    usualWinBar_->setAccessibleName(QStringLiteral("いつもの数字の当せん"));
    usualWinBar_->setMovable(false);
    usualWinBar_->setFloatable(false);
    usualWinBar_->toggleViewAction()->setVisible(false);
    auto* panel = new QWidget(usualWinBar_);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(4, 2, 4, 2);
    usualWinLabel_ = new QLabel(panel);
    usualWinLabel_->setObjectName(QStringLiteral("usualWinLabel"));
    usualWinLabel_->setWordWrap(true);
    rows->addWidget(usualWinLabel_);
    auto* buttons = new QHBoxLayout;
    auto* open = new QPushButton(QStringLiteral("当せん照合を開く(&O)"), panel);
    open->setObjectName(QStringLiteral("usualWinOpenButton"));
    connect(open, &QPushButton::clicked, form_->proposalCheckAction, &QAction::trigger);
    buttons->addWidget(open);
    buttons->addStretch();
    rows->addLayout(buttons);
    usualWinBar_->addWidget(panel);
    addToolBar(Qt::TopToolBarArea, usualWinBar_);
    usualWinBar_->hide();
}

void MainWindow::updateUsualWinBar()
{
    const history::DrawHistory& history = model_.history();
    QStringList wins;
    if (!history.isEmpty()) {
        const int latest = history.drawCount();
        const stats::Draw draw = stats::engine::drawFrom(history.latest());
        for (const formats::UsualSet& usual :
             formats::readUsualSets(services::usualSetsFile()).sets) {
            if (usual.fromDraw > latest)
                continue;
            const stats::SetOutcome outcome = stats::checkSet(usual.set, draw);
            if (outcome.tier == stats::Tier::None)
                continue;
            QStringList numbers;
            for (int n : usual.set)
                numbers << QString::number(n);
            wins << QStringLiteral("%1（%2）").arg(numbers.join(u' '), tierName(outcome.tier));
        }
    }
    const QString text = wins.isEmpty()
                             ? QString()
                             : QStringLiteral("いつもの数字が第%1回で当せんしました。\n%2")
                                   .arg(history.drawCount())
                                   .arg(wins.join(QStringLiteral("、")));
    const bool changed = text != usualWinLabel_->text();
    usualWinLabel_->setText(text);
    usualWinBar_->setAccessibleDescription(QString(text).replace(u'\n', QString()));
    usualWinBar_->setVisible(!text.isEmpty());
    const int barHeight = text.isEmpty() ? 0 : usualWinBar_->sizeHint().height();
    resize(width(), height() + barHeight - usualWinBarHeight_);
    usualWinBarHeight_ = barHeight;
    if (changed && !text.isEmpty())
        announce(usualWinLabel_, usualWinBar_->accessibleDescription());
}

void MainWindow::reportFaults(const QStringList& faults)
{
    for (const QString& fault : faults)
        showMessage(nullptr, fault, MessageButtons::Ok, MessageIcon::Warning);
    offerBackup();
}

void MainWindow::offerBackup()
{
    const std::optional<int> draws = model_.loadFailed() ? model_.backupDrawCount() : std::nullopt;
    if (!draws)
        return;
    const QString backup =
        QDir::toNativeSeparators(formats::historyBackupPath(model_.historyFile()));
    const QString question =
        QStringLiteral("バックアップ「%1」は読み込めます（第%2回まで）。\r\n"
                       "バックアップから戻しますか？読み込めなかったファイルは別の名前で残します。")
            .arg(backup)
            .arg(*draws);
    if (showMessage(this, question, MessageButtons::NoYes, MessageIcon::Warning) !=
        QMessageBox::Yes)
        return;
    const app::AppModel::Restore restored = model_.restoreBackup();
    if (restored.failure) {
        showMessage(this, *restored.failure, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    showMessage(this,
                QStringLiteral("バックアップから戻しました。読み込めなかったファイルは「%1」に"
                               "残しています。")
                    .arg(QDir::toNativeSeparators(restored.keptAs)));
}

predict::CandidatePool MainWindow::currentPool() const
{
    predict::CandidatePool pool;
    for (int n = game::LowestNumber; n <= game::HighestNumber; ++n)
        pool.setAllowed(n, numberBox(n)->isChecked());
    return pool;
}

// Checks go on before any comes off, so the boxes never hold fewer numbers than either pool.
void MainWindow::showPool(const predict::CandidatePool& pool)
{
    for (const bool allowed : {true, false})
        for (int n = game::LowestNumber; n <= game::HighestNumber; ++n)
            if (pool.isAllowed(n) == allowed)
                numberBox(n)->setChecked(allowed);
}

bool MainWindow::mayUncheck(int number)
{
    if (predict::mayTakeOut(currentPool(), number))
        return true;
    showMessage(this, QString::fromUtf8(predict::PoolLimitMessage));
    return false;
}

game::Method MainWindow::currentMode() const
{
    return form_->whimModeButton->isChecked() ? game::Method::Whim : game::Method::DataNarrowing;
}

void MainWindow::onNarrowingModeChosen()
{
    if (model_.isStale(platform_.clock.today()))
        sideWindows_.showStaleWarning(this);
}

// The run, in its established order: captions, status text, animation, generator, results.
void MainWindow::startRun()
{
    if (runBlocker_)
        return;
    if (!predict::holdsEnough(currentPool())) {
        showMessage(this, QString::fromUtf8(predict::PoolLimitMessage));
        return;
    }
    // Input that arrives during the animation is dropped, so a key meant for nothing in
    // particular cannot land in the results window.
    runBlocker_ = std::make_unique<services::InputBlocker>();
    runMode_ = currentMode();
    runPool_ = currentPool();
    form_->progressGroup->setTitle(QString());
    form_->progressGroup->setTitle(QString::fromUtf8(AnalysingCaption));
    form_->statusLabel->setText(
        shownText(predict::runStatusText(runMode_, runSetting(model_, platform_.clock))));
    announce(form_->statusLabel, form_->statusLabel->text());
    form_->progressBar->setValue(1);
    if (animationMilliseconds_ <= 0) {
        form_->progressBar->setValue(form_->progressBar->maximum());
        finishRun();
        return;
    }
    animationClock_.start();
    animationTimer_->start(animationMilliseconds_ / AnimationFrames);
}

// The bar is set only at the painted frames: it looks the same, and costs nothing between them.
void MainWindow::animationStep()
{
    const qint64 elapsed = animationClock_.elapsed();
    if (elapsed >= animationMilliseconds_) {
        animationTimer_->stop();
        form_->progressBar->setValue(form_->progressBar->maximum());
        finishRun();
        return;
    }
    form_->progressBar->setValue(
        static_cast<int>(qint64{form_->progressBar->maximum()} * elapsed / animationMilliseconds_));
}

void MainWindow::finishRun()
{
    predict::PredictionRun run = predict::runPrediction(runMode_, runPool_, model_.history(),
                                                        model_.companions(), platform_.random);
    if (runMode_ == game::Method::Whim && popularityAction_->isChecked())
        preferUnpopularSets(run);
    model_.setLastRun(run);
    form_->progressGroup->setTitle(QString::fromUtf8(GoodLuckCaption));
    runBlocker_->dropPendingAndLift();
    runBlocker_.reset();
    sideWindows_.showResults(this);
}

void MainWindow::endProgram()
{
    // exit(), not quit(): quit() would ask every window to close, and this one refuses.
    QCoreApplication::exit(0);
}

// Before 終了, so the menu's own windows and commands stay where they were.
void MainWindow::addHighContrastAction()
{
    auto* action = new QAction(QStringLiteral("高コントラスト表示(&H)"), this);
    action->setObjectName(QStringLiteral("highContrastAction"));
    action->setCheckable(true);
    action->setChecked(highContrast());
    form_->mainMenu->insertAction(form_->menuSeparator3, action);
    connect(action, &QAction::toggled, this, &MainWindow::switchHighContrast);
}

// Off at every start, so whim mode stays as designed unless the user asks; usable once the
// popularity of sets has been measured from the payouts.
void MainWindow::addPopularityAction()
{
    popularityAction_ = new QAction(QStringLiteral("人気の少ない組を選ぶ(&N)"), this);
    popularityAction_->setObjectName(QStringLiteral("popularityAction"));
    popularityAction_->setCheckable(true);
    form_->mainMenu->insertAction(form_->menuSeparator3, popularityAction_);
    connect(&model_.popularity(), &app::PopularityKeeper::modelChanged, this,
            &MainWindow::followPopularity);
    followPopularity();
}

void MainWindow::followPopularity()
{
    const bool measured = model_.popularity().model().has_value();
    popularityAction_->setEnabled(measured);
    popularityAction_->setStatusTip(
        measured ? QStringLiteral("気まぐれモードで、人気が下位5分の1と予想される組から15組を選び"
                                  "ます。当たる確率は変わらず、当たったときの取り分が増えます。")
                 : QStringLiteral("各回の当せん口数と賞金が分からないため使えません。"));
    popularityAction_->setToolTip(popularityAction_->statusTip());
}

// Whim mode's 15 sets drawn again, at random among the pool's sets the model puts in the least
// popular fifth of all sets.
void MainWindow::preferUnpopularSets(predict::PredictionRun& run)
{
    const auto& model = model_.popularity().model();
    if (!model)
        return;
    std::vector<int> pool;
    for (int n = game::LowestNumber; n <= game::HighestNumber; ++n)
        if (run.pool.isAllowed(n))
            pool.push_back(n);
    platform_.random.reseed();
    const auto seed = static_cast<std::uint64_t>(platform_.random.next() * 0x1p53);
    const stats::LeastPopularSets chosen =
        stats::leastPopularSets(*model, pool, game::SetsPerRun, seed);
    for (std::size_t row = 0; row < chosen.sets.size(); ++row) {
        predict::Prediction numbers{};
        for (std::size_t i = 0; i < numbers.size(); ++i)
            numbers[i] = static_cast<std::int16_t>(chosen.sets[row][i]);
        predict::storePrediction(run.predictions, static_cast<int>(row) + 1, numbers);
    }
}

// Beside the commands that change the history, since a newer history file from the maker's page
// goes into this folder.
void MainWindow::addDataFolderAction()
{
    auto* action = new QAction(QStringLiteral("データフォルダを開く(&F)…"), this);
    action->setObjectName(QStringLiteral("dataFolderAction"));
    form_->mainMenu->insertAction(form_->menuSeparator4, action);
    connect(action, &QAction::triggered, this, &MainWindow::showDataFolder);
}

void MainWindow::showDataFolder()
{
    const services::DataLocations locations = services::dataLocations();
    if (locations.dataDir.isEmpty()) {
        showMessage(this,
                    locations.problem.isEmpty()
                        ? QStringLiteral("ファイルを置くフォルダがありません。")
                        : locations.problem,
                    MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    const QString folder = QDir::toNativeSeparators(locations.dataDir);
    QString text =
        QStringLiteral("過去分析用データ（%1）と記録（%2）は、このフォルダにあります。\r\n%3")
            .arg(QFileInfo(locations.historyFile).fileName(),
                 QFileInfo(services::proposalLogFile()).fileName(), folder);
    if (!locations.settingsFile.isEmpty() && QFileInfo(locations.settingsFile).absolutePath() !=
                                                 QFileInfo(locations.dataDir).absoluteFilePath())
        text +=
            QStringLiteral("\r\n設定（%1）はこちらです。\r\n%2")
                .arg(QFileInfo(locations.settingsFile).fileName(),
                     QDir::toNativeSeparators(QFileInfo(locations.settingsFile).absolutePath()));
    text += QStringLiteral("\r\n\r\nメーカーのページから入手した新しい過去分析用データは、"
                           "メニューの「抽せん結果の取り込み」で取り込めます。\r\n"
                           "フォルダを開きますか？");
    if (showMessage(this, text, MessageButtons::YesNo) == QMessageBox::Yes)
        platform_.links.open(QUrl::fromLocalFile(locations.dataDir));
}

// The look changes at once; keeping it for the next start may fail without undoing that.
void MainWindow::switchHighContrast(bool on)
{
    setHighContrast(on);
    const QString settings = services::dataLocations().settingsFile;
    if (settings.isEmpty())
        return; // start-up has already said why nothing can be kept
    if (const formats::Result saved = saveHighContrast(settings, on); !saved)
        showMessage(this,
                    QStringLiteral("表示の設定を保存できませんでした。次回の起動時には元の表示に"
                                   "戻ります。\r\n") +
                        saved.reason,
                    MessageButtons::Ok, MessageIcon::Warning);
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
    QWidget* strip = form_->statusStrip;
    strip->setGeometry(0, body->height() - strip->height(), body->width(), strip->height());
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain && form_->startButton->isEnabled()) {
        form_->startButton->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace ui
