#pragma once
// "前ページ" and "次ページ". Greyed, they are drawn as a disabled label is on any background: grey
// text over a white relief, which stays visible on the green body.

#include <QLabel>

namespace ui {

class PageLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
