/*
 * Paints a disabled PageLabel by hand; an enabled one is painted as QLabel paints it.
 */
#include "ui/widgets/page_label.h"

#include <QPainter>

#include "ui/look/look.h"

namespace ui {

void PageLabel::paintEvent(QPaintEvent* event)
{
    if (isEnabled()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    const QRect box = contentsRect();
    painter.setPen(vbColor(colors::White));
    // A white copy one pixel down and to the right, then grey text at the same alignment on top,
    // forms the relief.
    painter.drawText(box.translated(1, 1), static_cast<int>(alignment()), text());
    painter.setPen(vbColor(colors::Grey));
    painter.drawText(box, static_cast<int>(alignment()), text());
}

} // namespace ui
