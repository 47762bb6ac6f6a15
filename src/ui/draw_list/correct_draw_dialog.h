#pragma once
// 抽せん結果の修正: one draw of the history typed again. OK checks it as typed entry checks a new
// draw and asks before anything is written; the caller writes what was agreed.

#include <QDialog>

#include <array>

#include "history/draw_calendar.h"
#include "history/draw_history.h"

class QDateEdit;
class QLineEdit;

namespace ui {

class CorrectDrawDialog : public QDialog
{
    Q_OBJECT
public:
    CorrectDrawDialog(const history::DrawHistory& draws, int number, const history::Clock& clock,
                      QWidget* parent = nullptr);

    // The draw as the user agreed to write it, once accepted.
    const history::DrawRecord& corrected() const { return corrected_; }

    // Main number fields 1..5, then the bonus as field 6.
    QLineEdit* numberField(int field) const;
    QDateEdit* dateEdit() const { return dateEdit_; }

    void accept() override;

private:
    void fill();
    bool confirm(const history::DrawRecord& record);

    const history::DrawHistory& draws_;
    int number_;
    const history::Clock& clock_;
    history::DrawRecord corrected_;
    QDateEdit* dateEdit_ = nullptr;
    std::array<QLineEdit*, 6> numberFields_{};
};

} // namespace ui
