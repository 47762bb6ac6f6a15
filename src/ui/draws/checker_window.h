#pragma once
// The draw checker: looks up the five numbers and the bonus of any past draw, chosen by its
// number or by its date.

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "app/app_model.h"
#include "ui/widgets/escape_closes_dialog.h"

class QLabel;

namespace Ui {
class DrawCheckerWindow;
}

namespace ui {

// The draw's date in its era (令和8年8月18日) from a Heisei YYMMDD code. A code that names no real
// day is read piece by piece as 平成YY年M月D日, as the code counts: each piece that reads as a
// number loses its leading zeros, and one that does not (a short or damaged code) stands as it is.
QString drawDateText(std::string_view dateCode);

class DrawCheckerWindow : public EscapeClosesDialog
{
    Q_OBJECT
public:
    explicit DrawCheckerWindow(const app::AppModel& model, QWidget* parent = nullptr);
    ~DrawCheckerWindow() override;

    // The draw both lists point at, 1-based; 0 while the history is empty.
    int selectedDraw() const { return selectedDraw_; }

private:
    void load();
    void onDrawNumberChosen(int position);
    void onDrawDateChosen(int position);
    void check();
    // Each result box with its caption: <1> to <5>, then ﾎﾞｰﾅｽNo.
    std::array<std::pair<QLabel*, QLabel*>, 6> resultBoxes() const;
    void nameResultBoxes();

    const app::AppModel& model_;
    std::unique_ptr<Ui::DrawCheckerWindow> form_;
    std::int16_t selectedDraw_ = 0;
};

} // namespace ui
