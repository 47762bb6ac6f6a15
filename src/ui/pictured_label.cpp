#include "pictured_label.h"

#include <QPainter>

namespace ui {

void PicturedLabel::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void PicturedLabel::paintEvent(QPaintEvent* event)
{
    if (picture_.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // Device pixel for device pixel: the label's box is the picture's size over the pixel ratio.
    QPainter painter(this);
    painter.drawImage(QRectF(rect()), picture_);
}

} // namespace ui
