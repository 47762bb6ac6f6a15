#pragma once
// 抽せん結果の修正: one draw of the history typed again. OK checks it as typed entry checks a new
// draw and asks before anything is written; the caller writes what was agreed.

#include <QDialog>

#include <array>

#include "history/draw_calendar.h"
#include "history/draw_history.h"
#include "history/prize_table.h"
#include "ui/widgets/draw_fields.h"

class QDateEdit;
class QLineEdit;

namespace ui {

class CorrectDrawDialog : public QDialog
{
    Q_OBJECT
public:
    CorrectDrawDialog(const history::DrawHistory& draws, const history::PrizeTable& prizes,
                      int number, const history::Clock& clock, QWidget* parent = nullptr);

    // The draw as the user agreed to write it, once accepted, and whether it differs.
    const history::DrawRecord& corrected() const { return corrected_; }
    bool drawChanged() const { return drawChanged_; }
    // The draw's prizes as typed, once accepted, and whether they differ from the file's.
    const history::DrawPrizes& correctedPrizes() const { return correctedPrizes_; }
    bool prizesChanged() const { return prizesChanged_; }
    const PrizeFields& prizeFields() const { return prizeFields_; }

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
    history::DrawPrizes shownPrizes_;
    history::DrawRecord corrected_;
    bool drawChanged_ = false;
    history::DrawPrizes correctedPrizes_;
    bool prizesChanged_ = false;
    PrizeFields prizeFields_;
    QDateEdit* dateEdit_ = nullptr;
    std::array<QLineEdit*, 6> numberFields_{};
};

} // namespace ui
