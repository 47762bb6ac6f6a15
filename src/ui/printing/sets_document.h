#pragma once
// A document of number sets for paper: a title, a few header lines and the sets, as vector text
// on A4 pages. The windows build the document from their run; this module only lays it out.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

#include "formats/result.h"
#include "game/game.h"

class QPagedPaintDevice;

namespace ui {

// One set, smallest number first.
using NumberSet = std::array<int, game::SetSize>;

struct SetsDocument
{
    enum class Layout {
        List, // one numbered line per set
        Cards // application cards of five rows (A–E), every row the 31 numbers with the set marked
    };

    QString title;
    QStringList headerLines; // under the title, on the first page only
    QList<NumberSet> sets;
    QStringList labels; // per set; where missing, the set's number from 1
    Layout layout = Layout::List;
};

inline constexpr int RowsPerCard = 5;

// The label set `index` (from 0) is shown with.
QString setLabel(const SetsDocument& document, int index);

// How many pages the document takes on `device`'s page.
int pageCount(QPagedPaintDevice& device, const SetsDocument& document);

// Paints the whole document, starting new pages as needed; numbers the pages when there are
// several. False when the device cannot be painted on or refuses a new page.
bool paintSetsDocument(QPagedPaintDevice& device, const SetsDocument& document);

// The document as an A4 PDF in `file`, its fonts embedded. The file appears whole or not at all;
// an earlier file of that name stays as it was when the writing fails.
formats::Result saveSetsPdf(const SetsDocument& document, const QString& file);

} // namespace ui
