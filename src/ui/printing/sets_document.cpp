/*
 * Lays out sets of numbers on a paged device, either as list rows or as cards of RowsPerCard sets.
 * The first page carries a header, and page numbers appear when there is more than one page.
 * paginate decides which items fit on each page using the same heights paintSetsDocument then
 * draws with, so pageCount and painting agree. saveSetsPdf writes through a QSaveFile, so the
 * target file is replaced only when painting and writing both succeed. Where errno holds a reason,
 * it reports the system's error text.
 */
#include "ui/printing/sets_document.h"

#include <cerrno>

#include "formats/regular_file.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

#include "ui/look/look.h"

namespace ui {

namespace {

// Sizes on paper, in millimetres and points.
constexpr double PageMarginMm = 12.0;
constexpr double TitlePoints = 18.0;
constexpr double HeaderPoints = 11.0;
constexpr double FooterPoints = 9.0;
constexpr double GapMm = 4.0;
constexpr double FooterMm = 8.0;

constexpr double ListRowMm = 10.0;
constexpr double ListLabelMm = 28.0;
constexpr double ListCellMm = 16.0;
constexpr double ListNumberPoints = 15.0;

constexpr double CardTitleMm = 8.0;
constexpr double CardRowMm = 7.5;
constexpr double CardPaddingMm = 2.5;
constexpr double CardGapMm = 6.0;
constexpr double CardLetterMm = 8.0;
// The card's right-hand strip is reserved for the marked numbers written as text.
constexpr double CardCopyMm = 32.0; // the marked numbers as text, for reading them off at a glance
constexpr double CardCellPoints = 6.5;
constexpr double CardTextPoints = 9.0;
constexpr double CardTitlePoints = 10.5;

// Shared by measuring and drawing, so measured header heights match the drawn ones.
constexpr int HeaderFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QFont paperFont(double points, bool bold = false)
{
    QFont font(QString::fromLatin1(DesignFontFamily));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Millimetres in the device's units, and the area inside the margins, from the painter's origin.
struct Paper
{
    // `mm` is device units per millimetre; for example, a 1200 dpi device gives 1200 / 25.4 ≈
    // 47.24.
    explicit Paper(QPagedPaintDevice& onto)
        : device(onto), mm(onto.logicalDpiX() / 25.4), area(0, 0, onto.width(), onto.height())
    {
    }

    // The box is 1e6 units tall, so only the width limits the wrapping, and the result is the
    // wrapped text's height.
    double height(const QFont& font, const QString& text, double width) const
    {
        return QFontMetricsF(font, &device)
            .boundingRect(QRectF(0, 0, width, 1e6), HeaderFlags, text)
            .height();
    }

    QPagedPaintDevice& device;
    double mm;
    QRectF area;
};

double headerHeight(const Paper& paper, const SetsDocument& document)
{
    // This must equal what paintHeader advances: title, half a gap, the header lines, half a gap,
    // then a full gap after the rule, which makes two gaps in all.
    double height = paper.height(paperFont(TitlePoints, true), document.title, paper.area.width());
    for (const QString& line : document.headerLines)
        height += paper.height(paperFont(HeaderPoints), line, paper.area.width());
    return height + 2 * GapMm * paper.mm;
}

int itemCount(const SetsDocument& document)
{
    const auto sets = static_cast<int>(document.sets.size());
    // Cards round up: if RowsPerCard were 5, 12 sets would make 3 cards of 5, 5 and 2 rows.
    return document.layout == SetsDocument::Layout::List ? sets
                                                         : (sets + RowsPerCard - 1) / RowsPerCard;
}

double itemHeight(const Paper& paper, const SetsDocument& document, int item)
{
    if (document.layout == SetsDocument::Layout::List)
        return ListRowMm * paper.mm;
    // The last card may hold fewer rows; the card's height includes the gap below it.
    const int rows =
        std::min<int>(RowsPerCard, static_cast<int>(document.sets.size()) - item * RowsPerCard);
    return (CardTitleMm + rows * CardRowMm + CardPaddingMm + CardGapMm) * paper.mm;
}

// The items (list rows or cards) on each page: the first page under the header, every page
// above the room kept for its number.
QList<QList<int>> paginate(const Paper& paper, const SetsDocument& document)
{
    // Starts with one empty page, so a document with no sets still has a single page with its
    // header.
    QList<QList<int>> pages{{}};
    // Room for the footer is kept on every page, even when there turns out to be only one.
    const double bottom = paper.area.height() - FooterMm * paper.mm;
    double y = headerHeight(paper, document);
    for (int item = 0; item < itemCount(document); ++item) {
        const double height = itemHeight(paper, document, item);
        // A break happens only when the current page already holds an item. An item taller than
        // the page still gets a page to itself instead of an endless run of empty pages.
        if (y + height > bottom && !pages.last().isEmpty()) {
            pages.append(QList<int>());
            // Later pages have no header, so their items start at the top.
            y = 0;
        }
        pages.last().append(item);
        y += height;
    }
    return pages;
}

double paintHeader(QPainter& painter, const Paper& paper, const SetsDocument& document)
{
    const double width = paper.area.width();
    double y = 0;
    const auto paintText = [&](const QFont& font, const QString& text) {
        const double height = paper.height(font, text, width);
        painter.setFont(font);
        painter.drawText(QRectF(0, y, width, height), HeaderFlags, text);
        y += height;
    };
    paintText(paperFont(TitlePoints, true), document.title);
    y += GapMm * paper.mm / 2;
    for (const QString& line : document.headerLines)
        paintText(paperFont(HeaderPoints), line);
    y += GapMm * paper.mm / 2;
    painter.drawLine(QPointF(0, y), QPointF(width, y));
    return y + GapMm * paper.mm;
}

void paintListRow(QPainter& painter, const Paper& paper, const SetsDocument& document, int index,
                  double y)
{
    const double mm = paper.mm;
    // The sets stand in the middle of the page, their labels to the left of them.
    const double left = (paper.area.width() - (ListLabelMm + game::SetSize * ListCellMm) * mm) / 2;
    // 2 mm narrower than its column, leaving a gap before the first cell.
    const QRectF label(left, y, ListLabelMm * mm - 2 * mm, ListRowMm * mm);
    painter.setFont(paperFont(HeaderPoints, true));
    painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, setLabel(document, index));
    painter.setFont(paperFont(ListNumberPoints, true));
    const NumberSet& set = document.sets.at(index);
    for (std::size_t column = 0; column < set.size(); ++column) {
        // Each cell sits 1 mm below the row's top and is 2 mm shorter and narrower than its slot,
        // so neighbouring cells stay apart.
        const QRectF cell(left + (ListLabelMm + static_cast<double>(column) * ListCellMm) * mm,
                          y + mm, ListCellMm * mm - 2 * mm, ListRowMm * mm - 2 * mm);
        painter.drawRect(cell);
        painter.drawText(cell, Qt::AlignCenter, QString::number(set[column]));
    }
}

void paintCardRow(QPainter& painter, const Paper& paper, const NumberSet& set, QChar letter,
                  const QRectF& row)
{
    const double mm = paper.mm;
    painter.setFont(paperFont(CardTextPoints + 2, true));
    painter.drawText(QRectF(row.left(), row.top(), CardLetterMm * mm, row.height()),
                     Qt::AlignCenter, QString(letter));

    const double cellsLeft = row.left() + CardLetterMm * mm;
    // The width left after the letter and the copy strip is split evenly over all NumberCount
    // cells. For example, a 160 mm row gives (160 − 40) / NumberCount mm each.
    const double pitch = (row.width() - (CardLetterMm + CardCopyMm) * mm) / game::NumberCount;
    painter.setFont(paperFont(CardCellPoints));
    for (int n = game::LowestNumber; n <= game::HighestNumber; ++n) {
        const QRectF cell(cellsLeft + (n - 1) * pitch + 0.3 * mm, row.top() + 1.2 * mm,
                          pitch - 0.6 * mm, row.height() - 2.4 * mm);
        const bool marked = std::find(set.begin(), set.end(), n) != set.end();
        // save and restore keep the black brush and white pen of a marked cell from leaking into
        // the next one.
        painter.save();
        painter.setBrush(marked ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
        painter.drawRect(cell);
        if (marked)
            painter.setPen(Qt::white);
        painter.drawText(cell, Qt::AlignCenter, QString::number(n));
        painter.restore();
    }

    QStringList numbers;
    for (int n : set)
        numbers << QString::number(n);
    // Spaced wide enough that the numbers stay apart when the page's text is copied.
    QFont copyFont = paperFont(CardTextPoints, true);
    // A word spacing of one millimetre in device units.
    copyFont.setWordSpacing(mm);
    painter.setFont(copyFont);
    painter.drawText(
        QRectF(row.right() - (CardCopyMm - 2) * mm, row.top(), (CardCopyMm - 2) * mm, row.height()),
        Qt::AlignRight | Qt::AlignVCenter, numbers.join(u' '));
}

void paintCard(QPainter& painter, const Paper& paper, const SetsDocument& document, int card,
               double y)
{
    const double mm = paper.mm;
    const int first = card * RowsPerCard;
    // The last card holds only the sets that remain.
    const int rows = std::min<int>(RowsPerCard, static_cast<int>(document.sets.size()) - first);
    // The frame leaves out CardGapMm, which itemHeight counts, so that space stays blank between
    // cards.
    const QRectF frame(0, y, paper.area.width(),
                       (CardTitleMm + rows * CardRowMm + CardPaddingMm) * mm);
    painter.drawRect(frame);
    painter.setFont(paperFont(CardTitlePoints, true));
    const QString title = QStringLiteral("申込カード %1（%2～%3）")
                              .arg(card + 1)
                              .arg(setLabel(document, first), setLabel(document, first + rows - 1));
    painter.drawText(QRectF(3 * mm, y, frame.width() - 6 * mm, CardTitleMm * mm),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    for (int row = 0; row < rows; ++row) {
        const QRectF box(2 * mm, y + (CardTitleMm + row * CardRowMm) * mm, frame.width() - 4 * mm,
                         CardRowMm * mm);
        // Rows are lettered A, B, C… in order.
        paintCardRow(painter, paper, document.sets.at(first + row), QChar(u'A' + row), box);
    }
}

void paintFooter(QPainter& painter, const Paper& paper, int page, int pages)
{
    // A single page gets no page number.
    if (pages <= 1)
        return;
    painter.setFont(paperFont(FooterPoints));
    const double height = FooterMm * paper.mm;
    painter.drawText(QRectF(0, paper.area.height() - height, paper.area.width(), height),
                     Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("%1/%2").arg(page).arg(pages));
}

} // namespace

QString setLabel(const SetsDocument& document, int index)
{
    // Labels may be fewer than the sets, or empty. Either way the label falls back to the 1-based
    // index, so index 4 without a label reads "5".
    if (index < document.labels.size() && !document.labels.at(index).isEmpty())
        return document.labels.at(index);
    return QString::number(index + 1);
}

int pageCount(QPagedPaintDevice& device, const SetsDocument& document)
{
    // Builds its own Paper, so it can be asked before painting starts.
    return static_cast<int>(paginate(Paper(device), document).size());
}

bool paintSetsDocument(QPagedPaintDevice& device, const SetsDocument& document)
{
    const Paper paper(device);
    const QList<QList<int>> pages = paginate(paper, document);
    QPainter painter;
    // Returns false without drawing when the painter cannot start on the device.
    if (!painter.begin(&device))
        return false;
    QPen pen(Qt::black);
    pen.setWidthF(0.25 * paper.mm);
    painter.setPen(pen);
    for (int page = 0; page < pages.size(); ++page) {
        // The device starts on its first page; every later page must be opened first, and a
        // failure to open one stops the painting.
        if (page > 0 && !device.newPage())
            return false;
        // Only the first page carries the header; the others start at the top.
        double y = page == 0 ? paintHeader(painter, paper, document) : 0;
        for (int item : pages.at(page)) {
            if (document.layout == SetsDocument::Layout::List)
                paintListRow(painter, paper, document, item, y);
            else
                paintCard(painter, paper, document, item, y);
            // Advances by the same height paginate used, so items land where pagination expected
            // them.
            y += itemHeight(paper, document, item);
        }
        paintFooter(painter, paper, page + 1, static_cast<int>(pages.size()));
    }
    return painter.end();
}

formats::Result saveSetsPdf(const SetsDocument& document, const QString& file)
{
    const QString shown = QDir::toNativeSeparators(file);
    // The system's reason in Japanese where it has one; Qt's own words otherwise.
    const auto failed = [&shown](const QString& qtReason) {
        // Read at once, before any later call can change errno.
        const int error = errno;
        const QString reason =
            error != 0 ? QString::fromStdString(files::systemErrorText(error)) : qtReason;
        return formats::Result::failure(
            QStringLiteral("PDFファイル「%1」を保存できませんでした（%2）。").arg(shown, reason));
    };
    // Reset so that an errno left over from earlier calls is not reported as this save's reason.
    errno = 0;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return failed(out.errorString());
    {
        // The writer lives in this block, so it is gone before the file's error is checked and the
        // file is committed.
        QPdfWriter pdf(&out);
        pdf.setTitle(document.title);
        pdf.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                        QMarginsF(PageMarginMm, PageMarginMm, PageMarginMm, PageMarginMm),
                        QPageLayout::Millimeter));
        if (!paintSetsDocument(pdf, document))
            return failed(out.errorString());
    }
    // Commits only when writing raised no error; a failed commit is reported the same way.
    if (out.error() != QFileDevice::NoError || !out.commit())
        return failed(out.errorString());
    return formats::Result::success();
}

} // namespace ui
