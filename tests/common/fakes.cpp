/*
 * Gives the fake printer a real PDF paint device on an in-memory buffer, so page painting runs
 * without a printer.
 */
#include "fakes.h"

#include <QBuffer>
#include <QPdfWriter>

namespace testsupport {

services::PrintResult FakePrinter::printPages(const QString& title, const PagePainter& paint)
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter pages(&sink);
    // A failed paint returns Failed and records no title.
    if (!paint(pages))
        return services::PrintResult::Failed;
    printedDocuments.append(title);
    return result;
}

} // namespace testsupport
