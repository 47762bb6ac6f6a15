#pragma once
// A label that can show a picture of itself made beforehand instead of drawing its text: the
// splash shows its texts this way, so that it needs no font before it is on screen. Its text
// stays, for screen readers, and it draws the text instead whenever the picture no longer fits:
// a new text, or a screen of another pixel ratio.

#include <QImage>
#include <QLabel>

namespace ui {

class PicturedLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    // `picture`: the label as drawn with its present text, background included, in device
    // pixels, for a box of the picture's size over the screen's pixel ratio.
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QString pictureText_;
};

} // namespace ui
