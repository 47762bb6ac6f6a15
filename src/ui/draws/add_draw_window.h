#pragma once
// 抽せん結果の入力: the user types the results of the next draw, one draw after another, and can
// take back the latest draw. Every draw is checked before anything is written.

#include <QDialog>

#include <array>
#include <optional>

#include "app/history_editor.h"
#include "history/draw_calendar.h"
#include "history/draw_entry.h"
#include "ui/widgets/draw_fields.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class AddDrawWindow : public QDialog
{
    Q_OBJECT
public:
    AddDrawWindow(app::HistoryEditor& editor, const history::Clock& clock,
                  QWidget* parent = nullptr);

    // Proposes the next draw again from the editor's history, for when another window or another
    // copy of the program has changed it. What the user has typed stays, but is not added under
    // another draw number than the one it was typed for without a question.
    void refresh();

    // Main number fields 1..5, then the bonus as field 6.
    QLineEdit* numberField(int field) const;
    const PrizeFields& prizeFields() const { return prizeFields_; }

private:
    void addDraw();
    void removeLatestDraw();
    void clearNumbers();
    void focusField(history::DrawField field);
    void showLatest();
    bool anythingTyped() const;
    bool confirmMovedNumber(int number);

    app::HistoryEditor& editor_;
    const history::Clock& clock_;
    int shownNumber_ = 0;
    // The draw number the numbers in the fields were typed for, once the history has moved on
    // under them.
    std::optional<int> typedFor_;
    QLabel* drawNumberLabel_ = nullptr;
    QDateEdit* drawDateEdit_ = nullptr;
    std::array<QLineEdit*, 6> numberFields_{};
    PrizeFields prizeFields_;
    QLabel* latestDrawLabel_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* removeLatestButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace ui
