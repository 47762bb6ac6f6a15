#pragma once
// 抽せん結果一覧: every draw of the history in a table that sorts by any column and searches by
// draw or by numbers; a draw can be corrected in place, and the last change undone from the
// backup. Not modal; it follows the model, so what other windows add shows here at once.

#include <QWidget>

#include <functional>
#include <optional>

#include "history/draw_calendar.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace app {
class AppModel;
}

namespace ui {

class DrawFilter;
class DrawTableModel;

class DrawListWindow : public QWidget
{
    Q_OBJECT
public:
    DrawListWindow(app::AppModel& model, const history::Clock& clock, QWidget* parent = nullptr);

    // The draw in the table's current row, when there is one.
    std::optional<int> currentDraw() const;
    // Makes draw `number` the current row, when the search leaves it shown.
    void selectDraw(int number);

    void correctCurrentDraw();
    void undoLastChange();

private:
    QWidget* buildSearchBar();
    QWidget* buildButtons();
    int sizeColumns(); // the table's width with every column whole
    void changeRows(const std::function<void()>& change);
    void followHistory();
    void searchEdited();
    void sortChosen();
    void showSort(int column, Qt::SortOrder order);
    void updateCount();
    void updateCorrectButton();
    void restoreDamaged();
    void report(const QString& text);

    app::AppModel& model_;
    const history::Clock& clock_;
    DrawTableModel* draws_ = nullptr;
    DrawFilter* shown_ = nullptr;

    QLineEdit* searchEdit_ = nullptr;
    QComboBox* sortColumnChoice_ = nullptr;
    QComboBox* sortOrderChoice_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLabel* readOnlyLabel_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QPushButton* correctButton_ = nullptr;
    QPushButton* undoButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace ui
