#pragma once
// What the program knows for the whole run, shared by every window: the draw history and what
// is worked out from it, and the latest run. Start-up fills it before any window exists; adding
// draws reloads it, and every open window follows historyChanged.
//
// Architecture: history (plain C++) reads and analyses the draws; predict (plain C++) holds the
// pool rule and the two generators; services adapts the platform (files, secrets, links, mail,
// printing, clocks) behind small interfaces; ui holds one module per window and nothing of the
// rules; app/main.cpp resolves the files, loads the model and starts the windows.

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <variant>

#include "app/draw_target.h"
#include "app/history_editor.h"
#include "app/popularity_input.h"
#include "formats/history_file.h"
#include "history/companion_table.h"
#include "history/draw_calendar.h"
#include "history/draw_history.h"
#include "predict/prediction_run.h"

namespace predict {
class RandomSource;
}
namespace services {
class DesktopLinks;
class MailComposer;
class WindowPrinter;
class SecretStore;
} // namespace services

namespace app {

class AppModel : public QObject, public HistoryEditor
{
    Q_OBJECT
public:
    explicit AppModel(QObject* parent = nullptr);

    // Reads `file` and rebuilds everything from it. A missing or empty file leaves no history; a
    // damaged one too, and its fault is returned as a Japanese message, ready to show. A damaged
    // file is then never written: every change is refused until it is mended or restored.
    QStringList loadHistoryFile(const QString& file);
    // Reads the same file again.
    QStringList reload() { return loadHistoryFile(historyFile_); }
    // Rebuilds from draws already in memory.
    QStringList setHistory(history::DrawHistory draws);
    // Writes `next` to the history file, then rebuilds from it; on failure nothing changes. The
    // file must still hold what was read: when another copy of the program or a hand edit has
    // changed it, nothing is written, the file is read again and the message says so. Draws
    // leave the file only when `next` is the history less its latest draws.
    std::optional<QString> replaceHistory(history::DrawHistory next) override;

    // The history file failed to load and is left as it is.
    bool loadFailed() const { return loadFailed_; }
    // Why the history cannot be changed now, ready to show; none while it can.
    std::optional<QString> writeRefusal() const override;
    // The history's folder may be read but not written into: every change is refused with
    // `reason`. Empty: changes are saved.
    void setReadOnly(const QString& reason) { readOnly_ = reason; }

    // The backup beside the history file: the file as it was before the last change. On failure
    // the message names the backup and the fault.
    std::variant<history::DrawHistory, QString> readBackup() const;
    // Writes `backup`, as readBackup gave it, back as the history, after the user has agreed to
    // undo the last change; the file it replaces becomes the backup in turn. Checked and
    // refused as replaceHistory is, except that it may hold fewer draws.
    std::optional<QString> returnToBackup(history::DrawHistory backup);
    // How many draws the backup beside a damaged history holds, when it reads cleanly.
    std::optional<int> backupDrawCount() const;
    // Puts the backup in the damaged file's place; the damaged file is kept beside it first under
    // a name of its own (`keptAs`). On failure nothing has changed.
    struct Restore
    {
        std::optional<QString> failure;
        QString keptAs;
    };
    Restore restoreBackup();

    // Reads the prize file. Missing or damaged, it leaves no prizes: every yen figure is then the
    // theoretical amount, and prizeNote says why.
    void loadPrizeFile(const QString& file);
    const history::PrizeTable& prizes() const override { return prizes_; }
    // Saved the history's way (locked, only over what was read, atomic); a damaged file is
    // never written, and a row leaves the file only when the user emptied it.
    std::optional<QString> setDrawPrizes(const history::DrawPrizes& prizes) override;
    std::optional<QString> addKnownPrizes(const std::vector<history::DrawPrizes>& rows) override;
    // Why the real prizes are not at hand, ready to show; empty while they are.
    const QString& prizeNote() const { return prizeNote_; }
    const QString& prizeFile() const { return prizeFile_; }

    const QString& historyFile() const { return historyFile_; }
    const history::DrawHistory& history() const override { return history_; }
    const std::optional<history::DrawCalendar>& calendar() const { return calendar_; }
    const history::CompanionTable& companions() const { return companions_; }

    // Data narrowing needs a latest draw to narrow from.
    bool narrowingAvailable() const { return calendar_.has_value(); }
    bool isStale(std::chrono::year_month_day today) const
    {
        return calendar_ && calendar_->isStale(today);
    }
    int nextDrawNumber() const { return history::nextDrawNumber(history_); }
    // The draw a run made `today` is for.
    DrawTarget drawTarget(std::chrono::year_month_day today) const;

    // How many other players choose a set, refitted whenever the history changes.
    const PopularityKeeper& popularity() const { return popularity_; }

    const std::optional<predict::PredictionRun>& lastRun() const { return lastRun_; }
    void setLastRun(predict::PredictionRun run) { lastRun_ = std::move(run); }

signals:
    void historyChanged();
    void prizesChanged();

private:
    std::optional<QString> save(history::DrawHistory next, bool mayShrink);
    std::optional<QString> savePrizes(history::PrizeTable next, std::optional<int> dropping);

    QString historyFile_;
    QString readOnly_;
    formats::HistoryStamp stamp_;
    bool loadFailed_ = false;
    QString loadFault_;
    history::DrawHistory history_;
    std::optional<history::DrawCalendar> calendar_;
    history::CompanionTable companions_;
    std::optional<predict::PredictionRun> lastRun_;
    PopularityKeeper popularity_;
    QString prizeFile_;
    formats::HistoryStamp prizeStamp_;
    bool prizesDamaged_ = false;
    QString prizeNote_;
    history::PrizeTable prizes_;
};

struct Platform
{
    history::Clock& clock;
    predict::RandomSource& random;
    services::DesktopLinks& links;
    services::MailComposer& mail;
    services::WindowPrinter& printer;
    services::SecretStore& secrets;
};

} // namespace app
