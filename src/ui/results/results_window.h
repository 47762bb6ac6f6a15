#pragma once
// ResultsWindow, the results window: the 15 predictions of the latest run, five a page over three
// pages, under the run's status text, with print and save commands in its menu bar and Ctrl+C to
// copy the sets as text. It keeps nothing of its own: everything it shows comes from the model
// when it is created and when the page changes.

#include <QLabel>
#include <QRect>
#include <QString>

#include <array>
#include <chrono>
#include <memory>
#include <optional>

#include "predict/prediction_run.h"
#include "ui/printing/sets_document.h"
#include "ui/widgets/escape_closes_dialog.h"

class QAction;
class QMenu;
class QMenuBar;

namespace Ui {
class ResultsWindow;
}

namespace services {
class WindowPrinter;
}

namespace ui {

// The draw a run's sets are for.
struct DrawTarget
{
    int number = 0; // 0: not known
    std::optional<std::chrono::year_month_day> date;
    // Drawn already: the history lacks draws held since, so the run is for a past draw.
    bool past = false;
};

// 第1401回（2026/08/25）分, 第1401回分 without a date; empty when the draw is not known.
QString drawHeading(const DrawTarget& target);

class ResultsWindow : public EscapeClosesDialog
{
    Q_OBJECT
public:
    // `status` is the run's status text, lines joined by CR LF.
    ResultsWindow(const predict::PredictionRun& run, const std::string& status,
                  services::WindowPrinter& printer, QWidget* parent = nullptr);
    ~ResultsWindow() override;

    static constexpr int RowsPerPage = 5;
    static constexpr int PageCount = 3;

    // Column 1..5, row 1..5.
    QLabel* numberBox(int column, int row) const;

    // Named in the copied text, the PDF and the log; a past draw is warned of on screen.
    void setDrawTarget(const DrawTarget& target);
    // Where 記録に保存 keeps the run; without it, or without a draw to check against, the item
    // stays greyed.
    void setProposalLog(const QString& file);

signals:
    // The run is in the log now.
    void runSaved();

private:
    void buildMenu();
    void buildNumberBoxes();
    void fitCaptions();
    void load(const std::string& status);
    void showPage(int page);
    void fillRows(int page);
    void print();
    QString copyText() const;
    void copySets();
    void saveToLog();
    void saveAsPdf(SetsDocument::Layout layout);
    SetsDocument document(SetsDocument::Layout layout) const;
    QString pastDrawWarning() const;
    void showPastDrawWarning();
    QString runText() const;
    void showRunText();
    void printEverySet();
    bool mayKeepPastRun();
    void updateSaveToLog();
    std::array<QLabel*, RowsPerPage> captions() const; // rowCaption1 .. rowCaption5

    std::unique_ptr<Ui::ResultsWindow> form_;
    const predict::PredictionTable predictions_;
    services::WindowPrinter& printer_;
    QMenuBar* menuBar_ = nullptr;
    QAction* printAction_ = nullptr;
    QMenu* saveMenu_ = nullptr;
    QAction* saveToLogAction_ = nullptr;
    QAction* savePdfAction_ = nullptr;
    QAction* saveCardsPdfAction_ = nullptr;
    QLabel* pastDrawLabel_ = nullptr;
    QLabel* runLabel_ = nullptr; // the draw the sets are for and what they cost
    QAction* copyAction_ = nullptr;
    const game::Method mode_;
    const predict::CandidatePool pool_;
    DrawTarget target_;
    QString logFile_;
    bool savedToLog_ = false;
    std::array<QRect, RowsPerPage> captionBoxes_{}; // as designed, before sizing to the text
    std::array<std::array<QLabel*, RowsPerPage>, game::SetSize> numberBoxes_{};
};

} // namespace ui
