#include "checker_window.h"

#include <charconv>
#include <cstdlib>

#include "history/draw_calendar.h"
#include "look.h"
#include "ui_checker_window.h"

namespace ui {

namespace {

// Only the last record's code was checked at start-up; any earlier one may be short or hold
// letters, and the window must still list that draw rather than fail.
QString PieceText(const std::string& piece)
{
    int value = 0;
    const char* end = piece.data() + piece.size();
    const auto [stop, error] = std::from_chars(piece.data(), end, value);
    if (piece.empty() || error != std::errc() || stop != end || value < 0)
        return QString::fromStdString(piece);
    return QString::number(value);
}

} // namespace

QString HeiseiDateText(std::string_view dateCode)
{
    const history::DateCodeParts parts = history::DecodeDateCode(dateCode);
    return QStringLiteral("平成") + PieceText(parts.Year) + QStringLiteral("年") +
           PieceText(parts.Month) + QStringLiteral("月") + PieceText(parts.Day) +
           QStringLiteral("日");
}

Form4::Form4(const AppModel& model, QWidget* parent)
    : NoCancelDialog(parent), model_(model), form_(std::make_unique<Ui::Form4>())
{
    form_->setupUi(this);
    MakeSizableWindow(this, QSize(Twips(3975), Twips(2400)));
    PlaceOnScreenTwips(this, 4245, 5235);
    SetGreenBody(this);

    for (QLabel* heading : {form_->Label7, form_->Label8})
        SetColors(heading, VbColor(colors::Teal));
    for (QLabel* heading : {form_->Label14, form_->Label13, form_->Label12, form_->Label11,
                            form_->Label10, form_->Label9})
        SetColors(heading, VbColor(colors::LightGrey));
    // The headings were designed to fit their text exactly; this font's line is a pixel taller.
    for (QLabel* heading : {form_->Label7, form_->Label8, form_->Label14, form_->Label13,
                            form_->Label12, form_->Label11, form_->Label10, form_->Label9})
        heading->resize(heading->sizeHint());
    for (QLabel* box : {form_->Label1, form_->Label2, form_->Label3, form_->Label4, form_->Label5,
                        form_->Label6}) {
        // This font's digits are wider than the design font's: closing them up by a pixel keeps
        // two of them inside the box.
        QFont number = DesignFont(14.25, Bold);
        number.setLetterSpacing(QFont::AbsoluteSpacing, -1);
        box->setFont(number);
        SetSystemColors(box);
        SetSingleBorder(box);
        box->setIndent(0); // a bordered label would inset its text, and two digits fill the box
    }
    SetDesignFont(form_->Command1, 9, Bold);
    new Line(this, QStringLiteral("Line1"), 0, 840, 3960, 840);
    new Line(this, QStringLiteral("Line2"), 0, 1680, 3960, 1680);

    connect(form_->Command1, &QPushButton::clicked, this, &Form4::Check);
    connect(form_->Command2, &QPushButton::clicked, this, &QDialog::accept);
    Load();
}

Form4::~Form4() = default;

void Form4::Load()
{
    const history::DrawHistory& draws = model_.History;
    const int count = draws.DrawCount();
    for (int i = 1; i <= count; ++i) {
        form_->Combo1->addItem(QStringLiteral("第%1回").arg(i));
        form_->Combo2->addItem(HeiseiDateText(draws.Draw(i).DateCode));
    }
    // A combo box selects its first item as soon as it gets one. The lists start with nothing
    // selected, and the handlers join only now, so that selecting the latest draw below runs them
    // as a user's choice would.
    form_->Combo1->setCurrentIndex(-1);
    form_->Combo2->setCurrentIndex(-1);
    connect(form_->Combo1, &QComboBox::currentIndexChanged, this, &Form4::OnCombo1Changed);
    connect(form_->Combo2, &QComboBox::currentIndexChanged, this, &Form4::OnCombo2Changed);

    form_->Command1->setEnabled(count > 0);
    if (count == 0)
        return;
    form_->Combo1->setCurrentIndex(count - 1);
    form_->Combo2->setCurrentIndex(count - 1);
}

// Moving the other list raises its handler once; that one finds this list already in place, so
// the exchange stops after one round.
void Form4::OnCombo1Changed(int position)
{
    if (position < 0)
        return;
    selectedDraw_ = static_cast<std::int16_t>(position + 1);
    form_->Combo2->setCurrentIndex(position);
}

void Form4::OnCombo2Changed(int position)
{
    if (position < 0)
        return;
    selectedDraw_ = static_cast<std::int16_t>(position + 1);
    form_->Combo1->setCurrentIndex(position);
}

void Form4::Check()
{
    if (selectedDraw_ < 1 || selectedDraw_ > model_.History.DrawCount())
        return;
    const history::DrawRecord& draw = model_.History.Draw(selectedDraw_);
    QLabel* const boxes[] = {form_->Label1, form_->Label2, form_->Label3, form_->Label4,
                             form_->Label5};
    for (std::size_t n = 0; n < draw.MainNumbers.size(); ++n)
        boxes[n]->setText(QString::number(draw.MainNumbers[n]));
    SetBorderedColors(form_->Label6, VbColor(colors::Blue),
                      form_->Label1->palette().color(QPalette::Window));
    // The history holds the bonus negated; a damaged positive one is shown as it is.
    form_->Label6->setText(QString::number(std::abs(static_cast<int>(draw.Bonus))));
}

} // namespace ui
