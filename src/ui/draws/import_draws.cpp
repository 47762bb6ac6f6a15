#include "ui/draws/import_draws.h"

#include <QApplication>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPromise>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <mutex>

#include "app/remembered_folders.h"
#include "formats/result_import.h"
#include "history/draw_merge.h"
#include "services/data_locations.h"
#include "ui/draws/draw_questions.h"
#include "ui/widgets/message_box.h"

namespace ui {

namespace {

const QString Title = QStringLiteral("抽せん結果の取り込み");

// Quick imports finish before the dialog would show, so it never flickers.
constexpr int ProgressDelayMs = 300;

// The merge, or the warning that ends the import.
using Prepared = std::variant<history::MergePlan, QString>;

std::mutex pauseMutex;
std::function<void()> pauseHook; // guarded by pauseMutex

std::function<void()> currentPause()
{
    const std::lock_guard lock(pauseMutex);
    return pauseHook;
}

void warn(QWidget* parent, const QString& text)
{
    showMessage(parent, text, MessageButtons::Ok, MessageIcon::Warning, Title);
}

// On the worker: reads `files` and merges their draws into `held`. Empty when stopped.
std::optional<Prepared> prepare(const QStringList& files, const history::DrawHistory& held,
                                std::chrono::year_month_day today,
                                const formats::ReadProgress& progress)
{
    auto read = formats::readResultFiles(files, progress);
    if (std::holds_alternative<formats::ReadStopped>(read))
        return std::nullopt;
    if (const auto* why = std::get_if<QString>(&read))
        return QStringLiteral("抽せん結果を取り込めません。何も追加していません。\r\n") + *why;
    auto merged = history::mergeDraws(
        held, std::move(std::get<std::vector<history::ImportedDraw>>(read)), today);
    if (const auto* error = std::get_if<history::MergeError>(&merged))
        return QStringLiteral("抽せん結果を取り込めません。\r\n") +
               QString::fromStdString(error->message).replace(u'\n', QStringLiteral("\r\n"));
    return std::move(std::get<history::MergePlan>(merged));
}

void work(QPromise<Prepared>& promise, const QStringList& files, const history::DrawHistory& held,
          std::chrono::year_month_day today)
{
    if (const auto pause = currentPause())
        pause();
    promise.setProgressRange(0, 1000);
    int told = -1;
    auto prepared = prepare(files, held, today, [&](int done, int) {
        // Told at every row; the promise takes a lock for each value, so only changes go on.
        if (done != told) {
            told = done;
            promise.setProgressValue(done);
        }
        return !promise.isCanceled();
    });
    if (prepared)
        promise.addResult(std::move(*prepared));
}

QProgressDialog* progressDialog(QWidget* parent)
{
    auto* dialog = new QProgressDialog(QStringLiteral("抽せん結果のファイルを読み込んでいます…"),
                                       QStringLiteral("中止(&A)"), 0, 1000, parent);
    dialog->setObjectName(QStringLiteral("importProgressDialog"));
    dialog->setWindowTitle(Title);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(ProgressDelayMs);
    if (auto* bar = dialog->findChild<QProgressBar*>())
        bar->setAccessibleName(QStringLiteral("読み込みの進み具合"));
    return dialog;
}

// Runs the work on a worker thread while this one keeps the windows painted. Empty when the user
// pressed 中止.
std::optional<Prepared> prepareAside(QWidget* parent, const QStringList& files,
                                     const history::DrawHistory& held,
                                     std::chrono::year_month_day today)
{
    const std::unique_ptr<QProgressDialog> dialog(progressDialog(parent));
    QFutureWatcher<Prepared> watcher;
    bool done = false;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, [&done] { done = true; });
    QObject::connect(&watcher, &QFutureWatcherBase::progressValueChanged, dialog.get(),
                     &QProgressDialog::setValue);
    QObject::connect(dialog.get(), &QProgressDialog::canceled, &watcher,
                     &QFutureWatcherBase::cancel);
    // A thread of its own: the shared pool may be busy with the analysis for a long while.
    QThreadPool pool;
    watcher.setFuture(QtConcurrent::run(&pool, &work, files, held, today));
    while (!done) {
        // Until the dialog shows and blocks the other windows, input waits as it would for a
        // busy window, so nothing changes the history under the import.
        const auto input =
            dialog->isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
        QApplication::processEvents(input | QEventLoop::WaitForMoreEvents);
    }
    const QFuture<Prepared> future = watcher.future();
    if (future.isCanceled() || future.resultCount() == 0)
        return std::nullopt;
    return future.result();
}

// Saves the prizes the files gave, after the draws: what to add to the closing message.
QString prizesSaved(app::HistoryEditor& editor, const std::vector<history::DrawPrizes>& prizes)
{
    if (prizes.empty())
        return {};
    if (const auto failure = editor.addKnownPrizes(prizes))
        return QStringLiteral("\r\n賞金は保存できませんでした。\r\n") + *failure;
    return QStringLiteral("\r\n賞金（%1回分）も保存しました。").arg(prizes.size());
}

// The question about draws not dated on a Tuesday, when there are any: true to go on.
bool offDayAccepted(QWidget* parent, const std::vector<history::DrawResult>& added)
{
    const auto offDay = offDayDraws(added);
    return offDay.empty() || showMessage(parent, offDayQuestion(offDay), MessageButtons::NoYes,
                                         MessageIcon::Warning, Title) == QMessageBox::Yes;
}

} // namespace

void chooseAndImportDraws(QWidget* parent, app::HistoryEditor& editor, const history::Clock& clock)
{
    // Nothing is chosen or read for a history that could not be saved anyway.
    if (const auto refusal = editor.writeRefusal()) {
        warn(parent, *refusal);
        return;
    }
    const QString settings = services::dataLocations().settingsFile;
    const QString start = app::startFolder(app::FolderPurpose::ImportDraws, settings);
    const QStringList files = QFileDialog::getOpenFileNames(
        parent, Title, start,
        QStringLiteral("抽せん結果のファイル (*.csv *.CSV *.txt *.TXT *.mvd *.MVD);;"
                       "すべてのファイル (*)"));
    if (files.isEmpty())
        return;
    app::rememberFolder(app::FolderPurpose::ImportDraws, files.constFirst(), settings);
    importDraws(parent, editor, clock, files);
}

bool importDraws(QWidget* parent, app::HistoryEditor& editor, const history::Clock& clock,
                 const QStringList& files)
{
    if (files.isEmpty())
        return false;
    const auto prepared = prepareAside(parent, files, editor.history(), clock.today());
    if (!prepared)
        return false;
    if (const auto* why = std::get_if<QString>(&*prepared)) {
        warn(parent, *why);
        return false;
    }
    const history::MergePlan& plan = std::get<history::MergePlan>(*prepared);
    if (plan.added.empty()) {
        showMessage(
            parent,
            QStringLiteral("新しい抽せん結果はありませんでした（%1件はすでに入っています）。")
                    .arg(plan.alreadyThere) +
                prizesSaved(editor, plan.prizes),
            MessageButtons::Ok, MessageIcon::None, Title);
        return false;
    }
    if (!offDayAccepted(parent, plan.added) ||
        showMessage(parent, importQuestion(plan.added), MessageButtons::NoYes, MessageIcon::None,
                    Title) != QMessageBox::Yes)
        return false;
    if (const auto failure = editor.replaceHistory(plan.merged)) {
        warn(parent, *failure);
        return false;
    }
    showMessage(parent,
                rangeText(plan.added) + QStringLiteral("を追加しました。") +
                    prizesSaved(editor, plan.prizes),
                MessageButtons::Ok, MessageIcon::None, Title);
    return true;
}

void setImportPause(std::function<void()> pause)
{
    const std::lock_guard lock(pauseMutex);
    pauseHook = std::move(pause);
}

} // namespace ui
