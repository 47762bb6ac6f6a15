/*
 * Holds the draw history and everything derived from it (calendar, companion table, popularity
 * fit) plus the prize table, and guards every write to their files. loadHistoryFile reads the file
 * and records its stamp; save and savePrizes pass that stamp to the formats layer and reread the
 * file on a conflict. setHistory is the one place history_ is replaced and its derived tables
 * rebuilt, ending with historyChanged. A failed load sets loadFailed_, so writeRefusal blocks
 * saves until restoreBackup clears it.
 */
#include "app/app_model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "formats/history_file.h"
#include "formats/prize_file.h"

#include <utility>

namespace app {

// Every prizesChanged, from loadPrizeFile or savePrizes, refits the popularity from the current
// history and prizes; setHistory refits it directly instead.
AppModel::AppModel(QObject* parent) : QObject(parent)
{
    // The popularity is measured from what the draws paid, so new prizes refit it too.
    connect(this, &AppModel::prizesChanged, this,
            [this] { popularity_.refit(paidDraws(history_, prizes_)); });
}

namespace {

// `next` is `current` less its latest draws: what taking draws back does, after a question.
bool removesLatestOnly(const history::DrawHistory& current, const history::DrawHistory& next)
{
    // Equal or more draws is never a take-back: ten draws replaced by ten with one edited returns
    // false.
    if (next.drawCount() >= current.drawCount())
        return false;
    // Draws are numbered from 1. With ten current and eight next, only draws 1 to 8 are compared,
    // and any difference means an edit, so shrinking stays forbidden.
    for (int d = 1; d <= next.drawCount(); ++d) {
        if (!(next.draw(d) == current.draw(d)))
            return false;
    }
    return true;
}

QString keptName(const QString& file)
{
    QString name = file + QStringLiteral(".damaged");
    // Tries ".damaged", then ".damaged2", ".damaged3" and so on. A dangling symlink counts as
    // taken because exists() follows links and would report it absent.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = file + QStringLiteral(".damaged%1").arg(n);
    return name;
}

} // namespace

QStringList AppModel::loadHistoryFile(const QString& file)
{
    // Reset before reading, so a failed read keeps no stamp or fault from the previous file.
    historyFile_ = file;
    stamp_ = {};
    loadFailed_ = false;
    history::DrawHistory draws;
    // Stray copies are removed only when the folder may be written.
    if (!file.isEmpty() && readOnly_.isEmpty())
        formats::removeStrayHistoryCopies(file);
    if (!file.isEmpty()) {
        if (const auto error =
                formats::loadDrawHistory(QFile::encodeName(file).toStdString(), draws, &stamp_)) {
            // The user keeps a working program (whim mode) and the download page to fetch a
            // good file; the file itself stays as it is, for mending or restoring.
            loadFailed_ = true;
            loadFault_ = QString::fromStdString(error->message);
            // An empty history clears the calendar and derived tables and still emits
            // historyChanged; the load fault alone is returned.
            setHistory({});
            return {loadFault_};
        }
    }
    // An empty file name also ends here, with no draws and no faults.
    const QStringList faults = setHistory(std::move(draws));
    // A date code the calendar cannot read leaves no history either.
    if (!faults.isEmpty()) {
        loadFailed_ = true;
        loadFault_ = faults.join(QStringLiteral("\r\n"));
    }
    return faults;
}

std::optional<QString> AppModel::writeRefusal() const
{
    // The first check that applies wins: no file, then a read-only folder, then a damaged load.
    if (historyFile_.isEmpty())
        return QStringLiteral("抽せん結果を保存するフォルダがないため、保存できません。"
                              "ホームフォルダを確かめて下さい。");
    if (!readOnly_.isEmpty())
        return readOnly_;
    if (!loadFailed_)
        return std::nullopt;
    return QStringLiteral("過去分析用データ「%1」は読み込めなかったため、変更しません。\r\n%2\r\n"
                          "バックアップ（.bak）から戻すか、ファイルの該当する行を直すか、"
                          "抽せん結果を取り込み直して下さい。")
        .arg(QDir::toNativeSeparators(historyFile_), loadFault_);
}

std::optional<QString> AppModel::replaceHistory(history::DrawHistory next)
{
    // Judged against the history in memory, which is what the stamp says the file held.
    const bool mayShrink = removesLatestOnly(history_, next);
    return save(std::move(next), mayShrink);
}

std::optional<QString> AppModel::returnToBackup(history::DrawHistory backup)
{
    // A backup may hold fewer draws than the current file, so shrinking is always allowed here.
    return save(std::move(backup), true);
}

std::optional<QString> AppModel::save(history::DrawHistory next, bool mayShrink)
{
    if (auto refusal = writeRefusal())
        return refusal;
    // The stamp from the last read or save travels with the write, so a file changed since then is
    // reported as a conflict rather than overwritten.
    const formats::SaveGuard guard{stamp_, mayShrink};
    const formats::SaveOutcome saved = formats::saveDrawHistory(historyFile_, next, guard);
    if (saved.conflict) {
        // Reloading replaces history_, so the draw count in the message is the file's current one,
        // and any reload faults are appended.
        const QStringList faults = reload();
        QString message =
            saved.reason + QStringLiteral("\r\nファイルを読み込み直しました（第%1回まで）。"
                                          "もう一度操作して下さい。")
                               .arg(history_.drawCount());
        for (const QString& fault : faults)
            message += QStringLiteral("\r\n") + fault;
        return message;
    }
    if (!saved)
        return saved.reason;
    // Updated before rebuilding, so the next save is checked against what was just written.
    stamp_ = saved.stamp;
    setHistory(std::move(next));
    return std::nullopt;
}

std::variant<history::DrawHistory, QString> AppModel::readBackup() const
{
    const QString path = formats::historyBackupPath(historyFile_);
    // As in keptName, a dangling symlink counts as a backup being present.
    if (historyFile_.isEmpty() || (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()))
        return QStringLiteral("バックアップ「%1」がありません。戻せる変更はまだありません。")
            .arg(QDir::toNativeSeparators(path));
    history::DrawHistory backup;
    if (const auto error = formats::loadDrawHistory(QFile::encodeName(path).toStdString(), backup))
        return QString::fromStdString(error->message);
    if (backup.isEmpty())
        return QStringLiteral("バックアップ「%1」には抽せん結果がありません。")
            .arg(QDir::toNativeSeparators(path));
    return backup;
}

std::optional<int> AppModel::backupDrawCount() const
{
    history::DrawHistory backup;
    const QString path = formats::historyBackupPath(historyFile_);
    // Every failure, including an empty backup, folds into no count.
    if (historyFile_.isEmpty() || !QFileInfo::exists(path) ||
        formats::loadDrawHistory(QFile::encodeName(path).toStdString(), backup) || backup.isEmpty())
        return std::nullopt;
    return backup.drawCount();
}

AppModel::Restore AppModel::restoreBackup()
{
    // Skips writeRefusal, since the file is expected to be damaged; only a read-only folder stops
    // a restore.
    if (!readOnly_.isEmpty())
        return {readOnly_, {}};
    history::DrawHistory backup;
    const QString backupPath = formats::historyBackupPath(historyFile_);
    if (const auto error =
            formats::loadDrawHistory(QFile::encodeName(backupPath).toStdString(), backup))
        return {QString::fromStdString(error->message), {}};
    const QString keptAs = keptName(historyFile_);
    // The damaged file is copied aside before anything is written. If the save then fails, the
    // copy is removed, so nothing has changed.
    if (!QFile::copy(historyFile_, keptAs))
        return {QStringLiteral("読み込めなかったファイルを「%1」として残せないため、戻しません。")
                    .arg(QDir::toNativeSeparators(keptAs)),
                {}};
    const formats::SaveOutcome saved =
        formats::saveDrawHistory(historyFile_, backup, {stamp_, true});
    if (!saved) {
        QFile::remove(keptAs);
        return {saved.reason, {}};
    }
    stamp_ = saved.stamp;
    // Clearing the failure lets writeRefusal allow changes again.
    loadFailed_ = false;
    loadFault_.clear();
    setHistory(std::move(backup));
    return {std::nullopt, keptAs};
}

QStringList AppModel::setHistory(history::DrawHistory draws)
{
    QStringList faults;
    // Data narrowing ranks the latest draw only.
    draws.setAnalysisWindowStart(draws.drawCount());
    auto outcome = history::buildDrawCalendar(draws, historyFile_.toStdString());
    if (const auto* error = std::get_if<history::CalendarError>(&outcome)) {
        faults << QString::fromStdString(error->message);
        // The draws are dropped with the calendar, so history, calendar and companions never
        // disagree.
        draws.clear();
        calendar_.reset();
    } else {
        calendar_ = std::get<std::optional<history::DrawCalendar>>(outcome);
    }
    history_ = std::move(draws);
    companions_ = history::buildCompanionTable(history_);
    popularity_.refit(paidDraws(history_, prizes_));
    emit historyChanged();
    return faults;
}

DrawTarget AppModel::drawTarget(std::chrono::year_month_day today) const
{
    // The next draw date is known only when a calendar exists.
    return {nextDrawNumber(), calendar_ ? std::optional(calendar_->nextDrawDate) : std::nullopt,
            isStale(today)};
}

void AppModel::loadPrizeFile(const QString& file)
{
    prizeFile_ = file;
    formats::PrizeReading reading =
        file.isEmpty() ? formats::PrizeReading{{}, {}, true, {}} : formats::loadPrizeTable(file);
    prizes_ = std::move(reading.table);
    prizeStamp_ = reading.stamp;
    // Damage takes precedence over a missing file when choosing the note.
    prizesDamaged_ = !reading.fault.isEmpty();
    if (prizesDamaged_)
        prizeNote_ = reading.fault + QStringLiteral("\r\n金額は理論値で示しています。");
    else if (reading.missing)
        prizeNote_ = QStringLiteral("賞金データ（%1）がないため、金額は理論値で示しています。")
                         .arg(file.isEmpty() ? QString::fromLatin1(history::PrizeFileName)
                                             : QDir::toNativeSeparators(file));
    else
        prizeNote_.clear();
    emit prizesChanged();
}

std::optional<QString> AppModel::setDrawPrizes(const history::DrawPrizes& prizes)
{
    if (const auto problem = history::prizeProblem(prizes))
        return QString::fromStdString(*problem);
    history::PrizeTable next = prizes_;
    next.set(prizes);
    // A row that knows nothing is passed as the draw to drop, so its line can leave the file. Any
    // other row drops nothing.
    return savePrizes(std::move(next),
                      prizes.knowsAnything() ? std::nullopt : std::optional(prizes.draw));
}

std::optional<QString> AppModel::addKnownPrizes(const std::vector<history::DrawPrizes>& rows)
{
    history::PrizeTable next = prizes_;
    for (const history::DrawPrizes& row : rows) {
        // Each row is merged over what the table already holds. The first invalid merge rejects
        // the whole batch before anything is saved.
        const history::DrawPrizes* held = next.find(row.draw);
        const history::DrawPrizes merged =
            history::withKnown(held ? *held : history::DrawPrizes{}, row);
        if (const auto problem = history::prizeProblem(merged))
            return QStringLiteral("第%1回の賞金：").arg(row.draw) +
                   QString::fromStdString(*problem);
        next.set(merged);
    }
    return savePrizes(std::move(next), std::nullopt);
}

std::optional<QString> AppModel::savePrizes(history::PrizeTable next, std::optional<int> dropping)
{
    // The prizes have a file of their own: a damaged history does not stop them, a folder that
    // may only be read does.
    if (!readOnly_.isEmpty())
        return readOnly_;
    if (prizeFile_.isEmpty())
        return QStringLiteral("賞金を保存するフォルダがないため、保存できません。"
                              "ホームフォルダを確かめて下さい。");
    if (prizesDamaged_)
        return QStringLiteral("賞金データ「%1」は読み込めなかったため、変更しません。"
                              "ファイルの該当する行を直して下さい。")
            .arg(QDir::toNativeSeparators(prizeFile_));
    // An unchanged table is neither written nor signalled.
    if (next == prizes_)
        return std::nullopt;
    const formats::SaveOutcome saved =
        formats::savePrizeTable(prizeFile_, next, prizeStamp_, dropping);
    if (saved.conflict) {
        // Rereading the file emits prizesChanged, so the popularity refits to what the file now
        // holds.
        loadPrizeFile(prizeFile_);
        return saved.reason + QStringLiteral("\r\nファイルを読み込み直しました。"
                                             "もう一度操作して下さい。");
    }
    if (!saved)
        return saved.reason;
    prizeStamp_ = saved.stamp;
    prizes_ = std::move(next);
    prizeNote_.clear();
    emit prizesChanged();
    return std::nullopt;
}

} // namespace app
