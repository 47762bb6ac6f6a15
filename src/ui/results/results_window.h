#pragma once
// ResultsWindow, the results window: the 15 predictions of the latest run, five a page over three
// pages, under the run's status text, with print and save commands in its menu bar and Ctrl+C to
// copy the sets as text. It keeps nothing of its own: everything it shows comes from the model
// when it is created and when the page changes.

#include <QLabel>
#include <QPointer>
#include <QString>

#include <array>
#include <chrono>
#include <memory>
#include <optional>

#include "predict/prediction_run.h"
#include "ui/widgets/no_cancel_dialog.h"

class QAction;
class QMenu;
class QFocusFrame;
class QMenuBar;
class QToolButton;

namespace Ui {
class ResultsWindow;
}

namespace services {
class WindowPrinter;
}

namespace ui {

// A horizontal up-down spinner: two arrows side by side, the left one lowering the value and the
// right one raising it. It does not wrap; a press beyond either end changes nothing. Screen
// readers meet it as one spin button, without the arrows, whose value reads as valueText().
class UpDown : public QWidget
{
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int value() const { return value_; }
    void setValue(int value);
    void setRange(int minimum, int maximum);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // "value/maximum", as a page position is shown.
    QString valueText() const;

    QToolButton* lowerButton() const { return lower_; }
    QToolButton* raiseButton() const { return raise_; }

signals:
    void valueChanged(int value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QToolButton* lower_;
    QToolButton* raise_;
    // The arrows cover the whole widget, so its focus mark is drawn around it, above its siblings.
    QPointer<QFocusFrame> focusMark_;
    int minimum_ = 1;
    int maximum_ = 3;
    int value_ = 1;
};

// "前ページ" and "次ページ". Greyed, they are drawn as a disabled label is on any background: grey
// text over a white relief, which stays visible on the green body.
class PageLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The draw a run's sets are for.
struct DrawTarget
{
    int number = 0; // 0: not known
    std::optional<std::chrono::year_month_day> date;
};

class ResultsWindow : public NoCancelDialog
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

    // Named in the copied text and kept with the run in the log.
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
    void saveAsPdf();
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
