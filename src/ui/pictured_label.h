#pragma once
// A label that can show a picture of itself made beforehand instead of drawing its text: the
// splash shows its texts this way, so that it needs no font before it is on screen. Its text
// stays, for screen readers and for drawing when there is no picture.

#include <QImage>
#include <QLabel>

namespace ui {

class PicturedLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    // `picture`: the label as drawn, background included, in device pixels.
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace ui
