#pragma once
// 「組み合わせ保証」: a pool of numbers and a guarantee in, the fewest sets the search finds that
// keep it out, with the proof over every case, the cost and the exact odds. The building runs
// on a worker thread with progress and 中止; the window is not modal and resizes.

#include <QFutureWatcher>
#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/draw_target.h"
#include "history/prize_table.h"
#include "ui/printing/sets_document.h"
#include "ui/wheel/wheel_job.h"

class QAction;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace services {
class WindowPrinter;
}

namespace ui {

class WheelWindow : public QWidget
{
    Q_OBJECT
public:
    // `pool`: the numbers to start from, the main window's pool.
    WheelWindow(const QList<int>& pool, services::WindowPrinter& printer,
                QWidget* parent = nullptr);
    ~WheelWindow() override;

    // The prizes the draws really paid, for the expected return beside the theoretical one.
    void setRealPrizes(const history::PrizeTable& prizes);
    void setPool(const QList<int>& pool);
    QList<int> pool() const;
    QToolButton* numberButton(int number) const;
    // The guarantees the list offers, in its order.
    std::vector<wheel::Guarantee> guarantees() const;
    void setGuarantee(wheel::Guarantee guarantee);

    void build();
    void cancel();
    bool isBuilding() const;
    // What a finished build shows; public so that a test can show a result it made itself.
    void showResult(const WheelResult& result);
    // The sets shown, one a line, numbers ascending and separated by spaces; empty when none.
    QString copyText() const;

    // The draw a kept wheel is for, and the log 記録に保存 keeps it in; without them it stays
    // greyed.
    void setDrawTarget(const app::DrawTarget& target);
    void setProposalLog(const QString& file);
    // The shown wheel's sets with its pool, guarantee, cost, proof and odds, for paper.
    SetsDocument document(SetsDocument::Layout layout = SetsDocument::Layout::List) const;
    // Writes document(layout) to `file`, telling the user when it fails.
    void saveAsPdf(const QString& file, SetsDocument::Layout layout = SetsDocument::Layout::List);

protected:
    void closeEvent(QCloseEvent* event) override;

signals:
    // A build ended, built, refused or cancelled, and the window shows how.
    void buildEnded();
    // The shown wheel is in the log now.
    void runSaved();

private:
    QWidget* buildPoolPart();
    QWidget* buildResultPart();
    wheel::Pool poolNumbers() const;
    void poolChanged();
    void fillGuarantees();
    std::optional<wheel::Guarantee> chosenGuarantee() const;
    void updateButtons();
    void buildFinished();
    void clearResult(const QString& note);
    void fillSets(const WheelResult& result);
    void fillOdds(const wheel::Odds& odds);
    void fitOddsHeight();
    void copySets();
    void keep();
    void choosePdf(SetsDocument::Layout layout);
    void print();

    std::vector<QToolButton*> numberButtons_; // number n at [n - 1]
    QPushButton* clearPoolButton_ = nullptr;
    QLabel* poolNote_ = nullptr;
    QListWidget* guaranteeList_ = nullptr;
    QPushButton* buildButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QProgressBar* progress_ = nullptr;

    QLabel* resultTitle_ = nullptr;
    QLabel* costLabel_ = nullptr;
    QLabel* proofLabel_ = nullptr;
    QLabel* methodLabel_ = nullptr;
    // What the guarantee is worth: how often it applies, the wheel against random sets.
    QLabel* chanceLabel_ = nullptr;
    QTableWidget* setsTable_ = nullptr;
    QTableWidget* oddsTable_ = nullptr;
    QLabel* returnLabel_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QAction* copyAction_ = nullptr;
    QPushButton* keepButton_ = nullptr;
    QPushButton* pdfButton_ = nullptr;
    QPushButton* cardsPdfButton_ = nullptr;
    QPushButton* printButton_ = nullptr;

    services::WindowPrinter& printer_;
    app::DrawTarget target_;
    QString logFile_;
    bool kept_ = false; // the shown wheel, saved once: a second record would count its cost twice

    QFutureWatcher<WheelResult> watcher_;
    bool building_ = false;
    std::optional<WheelResult> shown_;                // a proved wheel, the one copy and keep use
    std::shared_ptr<const wheel::Catalogue> designs_; // read on the first build
    std::array<history::PrizeAverage, stats::TierCount> realPrizes_{};
};

} // namespace ui
