#include "ui/draws/checker_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <charconv>
#include <cstdlib>

#include "history/draw_calendar.h"
#include "history/draw_entry.h"
#include "ui/look/accessibility.h"
#include "ui/look/dates.h"
#include "ui/look/focus_marks.h"
#include "ui/look/look.h"
#include "ui_checker_window.h"

namespace ui {

namespace {

// Only the last record's code was checked at start-up; any earlier one may be short or hold
// letters, and the window must still list that draw rather than fail.
QString pieceText(const std::string& piece)
{
    int value = 0;
    const char* end = piece.data() + piece.size();
    const auto [stop, error] = std::from_chars(piece.data(), end, value);
    if (piece.empty() || error != std::errc() || stop != end || value < 0)
        return QString::fromStdString(piece);
    return QString::number(value);
}

// Digits typed on the draw number list, closed or open, select the first draw whose number starts
// with them, so typing 250 ends on 第250回. Qt's own search matches the start of an item's text,
// which here is 第, so it never matches a digit.
class DrawNumberSearch : public QObject
{
public:
    explicit DrawNumberSearch(QComboBox* list) : QObject(list), list_(list)
    {
        list->installEventFilter(this);
        list->view()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Full-width digits too, as a Japanese keyboard may type them.
        const int digit = text.size() == 1 ? text.at(0).digitValue() : -1;
        const Qt::KeyboardModifiers other =
            key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if (digit < 0 || other != Qt::NoModifier) {
            typed_.clear();
            return false;
        }
        if (!lastKey_.isValid() || lastKey_.hasExpired(QApplication::keyboardInputInterval()))
            typed_.clear();
        lastKey_.start();
        typed_ += QString::number(digit);
        for (int row = 0; row < list_->count(); ++row) {
            if (!QString::number(row + 1).startsWith(typed_))
                continue;
            if (watched == list_->view())
                list_->view()->setCurrentIndex(list_->model()->index(row, list_->modelColumn()));
            else
                list_->setCurrentIndex(row);
            break;
        }
        return true;
    }

private:
    QComboBox* list_;
    QString typed_;
    QElapsedTimer lastKey_;
};

// The bonus number is blue on the desktop's base colour. On a dark base that blue can hardly be
// read, so there it takes the palette's link colour, or a light blue where that is no better.
void keepBonusReadable(QLabel* box)
{
    const QColor designed(0x00, 0x00, 0xFF);
    const QColor base = box->palette().color(QPalette::Base);
    if (contrastRatio(designed, base) >= 4.5)
        return;
    QColor readable = box->palette().color(QPalette::Link);
    if (contrastRatio(readable, base) < 4.5)
        readable = QColor(0x99, 0xBB, 0xFF);
    box->setStyleSheet(
        box->styleSheet().replace(QStringLiteral("#0000ff"), readable.name(), Qt::CaseInsensitive));
}

} // namespace

QString drawDateText(std::string_view dateCode)
{
    if (const auto date = history::heiseiDate(dateCode)) {
        if (QString shown = eraDate(*date); !shown.isEmpty())
            return shown;
    }
    const history::DateCodeParts parts = history::decodeDateCode(dateCode);
    return QStringLiteral("平成") + pieceText(parts.year) + QStringLiteral("年") +
           pieceText(parts.month) + QStringLiteral("月") + pieceText(parts.day) +
           QStringLiteral("日");
}

DrawCheckerWindow::DrawCheckerWindow(const app::AppModel& model, QWidget* parent)
    : EscapeClosesDialog(parent), model_(model), form_(std::make_unique<Ui::DrawCheckerWindow>())
{
    form_->setupUi(this);
    scaleWithDesktopText(this);
    makeSizableWindow(this, size());
    placeOnScreenTwips(this, 4245, 5235);

    // The headings were designed to fit their text exactly; this font's line is a pixel taller.
    for (QLabel* heading :
         {form_->drawNumberCaption, form_->drawDateCaption, form_->mainNumberCaption1,
          form_->mainNumberCaption2, form_->mainNumberCaption3, form_->mainNumberCaption4,
          form_->mainNumberCaption5, form_->bonusCaption})
        heading->resize(heading->sizeHint());

    // Screen readers name each list by its heading, and each result box by its own caption, which
    // then has nothing left to say on its own.
    form_->drawNumberCaption->setBuddy(form_->drawNumberList);
    form_->drawDateCaption->setBuddy(form_->drawDateList);
    for (const auto& captioned : resultBoxes())
        hideFromAccessibility(captioned.first);
    new DrawNumberSearch(form_->drawNumberList);
    pressFocusedButtonOnEnter(this);

    connect(form_->checkButton, &QPushButton::clicked, this, &DrawCheckerWindow::check);
    connect(form_->closeButton, &QPushButton::clicked, this, &QDialog::accept);
    keepBonusReadable(form_->bonusBox);
    load();
    nameResultBoxes();
}

DrawCheckerWindow::~DrawCheckerWindow() = default;

std::array<std::pair<QLabel*, QLabel*>, 6> DrawCheckerWindow::resultBoxes() const
{
    return {{{form_->mainNumberCaption1, form_->mainNumberBox1},
             {form_->mainNumberCaption2, form_->mainNumberBox2},
             {form_->mainNumberCaption3, form_->mainNumberBox3},
             {form_->mainNumberCaption4, form_->mainNumberBox4},
             {form_->mainNumberCaption5, form_->mainNumberBox5},
             {form_->bonusCaption, form_->bonusBox}}};
}

// "<1> 16", or the caption alone before the first check.
void DrawCheckerWindow::nameResultBoxes()
{
    for (const auto& [caption, box] : resultBoxes()) {
        const QString number = box->text();
        box->setAccessibleName(number.isEmpty() ? caption->text()
                                                : caption->text() + u' ' + number);
    }
}

void DrawCheckerWindow::load()
{
    const history::DrawHistory& draws = model_.history();
    const int count = draws.drawCount();
    for (int i = 1; i <= count; ++i) {
        form_->drawNumberList->addItem(QStringLiteral("第%1回").arg(i));
        form_->drawDateList->addItem(drawDateText(draws.draw(i).dateCode));
    }
    // A combo box selects its first item as soon as it gets one. The lists start with nothing
    // selected, and the handlers join only now, so that selecting the latest draw below runs them
    // as a user's choice would.
    form_->drawNumberList->setCurrentIndex(-1);
    form_->drawDateList->setCurrentIndex(-1);
    connect(form_->drawNumberList, &QComboBox::currentIndexChanged, this,
            &DrawCheckerWindow::onDrawNumberChosen);
    connect(form_->drawDateList, &QComboBox::currentIndexChanged, this,
            &DrawCheckerWindow::onDrawDateChosen);

    form_->checkButton->setEnabled(count > 0);
    if (count == 0)
        return;
    form_->drawNumberList->setCurrentIndex(count - 1);
    form_->drawDateList->setCurrentIndex(count - 1);
}

// Moving the other list raises its handler once; that one finds this list already in place, so
// the exchange stops after one round.
void DrawCheckerWindow::onDrawNumberChosen(int position)
{
    if (position < 0)
        return;
    selectedDraw_ = static_cast<std::int16_t>(position + 1);
    form_->drawDateList->setCurrentIndex(position);
}

void DrawCheckerWindow::onDrawDateChosen(int position)
{
    if (position < 0)
        return;
    selectedDraw_ = static_cast<std::int16_t>(position + 1);
    form_->drawNumberList->setCurrentIndex(position);
}

void DrawCheckerWindow::check()
{
    if (selectedDraw_ < 1 || selectedDraw_ > model_.history().drawCount())
        return;
    const history::DrawRecord& draw = model_.history().draw(selectedDraw_);
    QLabel* const boxes[] = {form_->mainNumberBox1, form_->mainNumberBox2, form_->mainNumberBox3,
                             form_->mainNumberBox4, form_->mainNumberBox5};
    for (std::size_t n = 0; n < draw.mainNumbers.size(); ++n)
        boxes[n]->setText(QString::number(draw.mainNumbers[n]));
    // The history holds the bonus negated; a damaged positive one is shown as it is.
    form_->bonusBox->setText(QString::number(std::abs(static_cast<int>(draw.bonus))));
    nameResultBoxes();
    // The boxes fill in away from the focus, which stays on the button.
    QStringList numbers;
    for (QLabel* box : boxes)
        numbers << box->text();
    announce(form_->checkButton,
             QStringLiteral("%1（%2）本数字 %3　ボーナス数字 %4")
                 .arg(form_->drawNumberList->currentText(), form_->drawDateList->currentText(),
                      numbers.join(u' '), form_->bonusBox->text()));
}

} // namespace ui
