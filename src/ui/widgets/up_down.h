#pragma once
// A horizontal up-down spinner: two arrows side by side, the left one lowering the value and the
// right one raising it. It does not wrap; a press beyond either end changes nothing. Screen
// readers meet it as one spin button, without the arrows, whose value reads as valueText().

#include <QPointer>
#include <QString>
#include <QWidget>

class QFocusFrame;
class QToolButton;

namespace ui {

class UpDown : public QWidget
{
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int value() const { return value_; }
    void setValue(int value);
    void setRange(int minimum, int maximum);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // "value/maximum", as a page position is shown.
    QString valueText() const;

    QToolButton* lowerButton() const { return lower_; }
    QToolButton* raiseButton() const { return raise_; }

signals:
    void valueChanged(int value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QToolButton* lower_;
    QToolButton* raise_;
    // The arrows cover the whole widget, so its focus mark is drawn around it, above its siblings.
    QPointer<QFocusFrame> focusMark_;
    int minimum_ = 1;
    int maximum_ = 3;
    int value_ = 1;
};

} // namespace ui
