#pragma once
// "当せん照合": the runs the user kept, newest first, each checked against the draw it was for
// as soon as that draw is in the history; and any five numbers of the user's own against one
// draw or the whole history. A window of its own, not modal, laid out to resize and scale; it
// follows the model, so a draw added while it is open checks the runs waiting for it.

#include <QFutureWatcher>
#include <QList>
#include <QString>
#include <QThreadPool>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

#include "formats/proposal_log.h"
#include "formats/usual_sets.h"

class QComboBox;
class QLabel;
class QTimer;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QToolButton;
class QTreeView;

namespace app {
class AppModel;
}

namespace ui {

class KeptRunsModel;

class ProposalCheckWindow : public QWidget
{
    Q_OBJECT
public:
    ProposalCheckWindow(const app::AppModel& model, const QString& logFile,
                        QWidget* parent = nullptr);
    ~ProposalCheckWindow() override;

public slots:
    // Reads the log again and shows it. Damage or a fault the window has not told of yet is told
    // once, in a message box; it stays noted in the window.
    void reloadLog();

    // How much of the log is read at once, and at most when the user asks for its older runs.
    void setReadLimits(qint64 first, qint64 whole)
    {
        firstReadLimit_ = first;
        wholeReadLimit_ = whole;
    }
public:
    // Where いつもの数字 are kept; without it their tab says that nothing can be kept.
    void setUsualSetsFile(const QString& file);

private:
    QWidget* buildRunsTab();
    QWidget* buildOwnTab();
    QWidget* buildUsualTab();
    void showUsualSets();
    void addOwnToUsual();
    void removeChosenUsual();
    void undoUsualRemoval();

    void followHistory();
    void showRuns();
    void showRunsSummary();
    void reportLogFaults(const formats::ProposalLogReading& reading);
    void showLog(const formats::ProposalLogReading& reading, qint64 limit);
    void readOlderRuns();
    void olderRunsRead();
    void dropOlderRunsRead();
    void deleteChosenRun();
    void undoDeletion();
    void updateRunButtons();

    void fillDrawChoice();
    void ownTextEdited();
    void pickToggled();
    // The typed numbers, or why they are not five numbers to check.
    std::optional<formats::ProposalSet> ownNumbers(QString* problem) const;
    void checkOwnNumbers();

    const app::AppModel& model_;
    QString logFile_;
    QList<formats::ProposalRecord> records_;
    QString logNote_;
    QList<int> reportedDamage_;
    QString reportedError_;
    qint64 firstReadLimit_ = formats::ProposalLogReadLimit;
    qint64 wholeReadLimit_ = formats::ProposalLogWholeReadLimit;
    // The read of the older runs runs on a thread of its own, as the analysis may keep the
    // shared pool busy; the pool waits for it on closing, which the read's bound keeps short.
    QThreadPool readPool_;
    QFutureWatcher<formats::ProposalLogReading> olderRunsRead_;
    QProgressDialog* olderRunsProgress_ = nullptr;

    QTabWidget* tabs_ = nullptr;
    QLabel* runsSummary_ = nullptr;
    QTableWidget* runsLedger_ = nullptr;
    QLabel* runsLedgerNote_ = nullptr;
    QLabel* logNoteLabel_ = nullptr;
    QPushButton* olderRunsButton_ = nullptr;
    KeptRunsModel* runsModel_ = nullptr;
    QTreeView* runsTree_ = nullptr;
    QPushButton* deleteRunButton_ = nullptr;
    QPushButton* undoDeletionButton_ = nullptr;
    // Runs deleted since the window opened, the latest last: they can come back until it closes.
    QList<formats::ProposalRecord> deletedRuns_;

    QLineEdit* numberEdit_ = nullptr;
    std::vector<QToolButton*> pickButtons_; // number n at [n - 1]
    QComboBox* drawChoice_ = nullptr;
    QLabel* ownResult_ = nullptr;
    QTimer* ownResultNews_ = nullptr; // tells the result once the numbers stop changing
    QTableWidget* ownTierTable_ = nullptr;
    QTableWidget* ownLedger_ = nullptr;
    QLabel* ownLedgerNote_ = nullptr;

    QString usualFile_;
    QList<formats::UsualSet> usualSets_;
    QList<formats::UsualSet> removedUsual_; // can come back until the window closes
    QLabel* usualSummary_ = nullptr;
    QTableWidget* usualTable_ = nullptr;
    QPushButton* addUsualButton_ = nullptr;
    QPushButton* removeUsualButton_ = nullptr;
    QPushButton* undoUsualButton_ = nullptr;
};

} // namespace ui
