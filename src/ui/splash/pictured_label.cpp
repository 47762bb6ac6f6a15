/*
 * Keeps a picture together with the text it was made for; paintEvent draws that picture over the
 * whole rectangle only while the device-pixel size and the text both still match it.
 */
#include "ui/splash/pictured_label.h"

#include <QPainter>

namespace ui {

void PicturedLabel::setPicture(const QImage& picture)
{
    picture_ = picture;
    pictureText_ = text();
    update();
}

void PicturedLabel::paintEvent(QPaintEvent* event)
{
    const QSize devicePixels = (QSizeF(size()) * devicePixelRatio()).toSize();
    if (picture_.isNull() || picture_.size() != devicePixels || text() != pictureText_) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawImage(QRectF(rect()), picture_);
}

} // namespace ui
