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

#include "app/draw_target.h"
#include "predict/prediction_run.h"
#include "stats/popularity.h"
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
    void setDrawTarget(const app::DrawTarget& target);
    // Where 記録に保存 keeps the run; without it, or without a draw to check against, the item
    // stays greyed.
    void setProposalLog(const QString& file);
    // Each set's 人気度, said by its row's caption; none without a measured model.
    void setPopularity(const std::optional<stats::PopularityModel>& model);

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
    QString predictionText(int prediction) const; // 予想出目 1: 1, 5, 9, 13, 17
    QString allSetsText() const;
    void describe();
    void copySets();
    void saveToLog();
    void saveAsPdf(SetsDocument::Layout layout);
    SetsDocument document(SetsDocument::Layout layout) const;
    QString pastDrawWarning() const;
    void showPastDrawWarning();
    QString runText() const;
    void showRunText();
    void printEverySet();
    void updateSaveToLog();
    std::array<QLabel*, RowsPerPage> captions() const; // rowCaption1 .. rowCaption5
    std::array<QString, game::SetsPerRun> popularity_;
    int shownPage_ = 1;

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
    QAction* readAllAction_ = nullptr;
    const game::Method mode_;
    const predict::CandidatePool pool_;
    app::DrawTarget target_;
    QString logFile_;
    bool savedToLog_ = false;
    std::array<QRect, RowsPerPage> captionBoxes_{}; // as designed, before sizing to the text
    std::array<std::array<QLabel*, RowsPerPage>, game::SetSize> numberBoxes_{};
};

} // namespace ui
