#pragma once
// Window-test helpers: finding a named child, whether a label shows all of its text, and what a
// screen reader was last told.

#include <QAccessible>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>
#include <functional>

#include "ui/look/focus_marks.h"

namespace testsupport {

// The child named `name`; a missing one ends the test at once, naming what was looked for.
template <typename T> T* childOrFail(const QObject& parent, const QString& name)
{
    T* child = parent.findChild<T*>(name);
    if (!child)
        qFatal("no child %s of type %s", qPrintable(name), T::staticMetaObject.className());
    return child;
}

// The text of the notification showing in `window` (or to show with it), which a screen reader
// speaks as it appears; empty when there is none.
inline QString announced(const QWidget& window)
{
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(child);
        if (child->isVisibleTo(&window) && shown && shown->role() == QAccessible::Notification)
            return shown->text(QAccessible::Name);
    }
    return {};
}

// Whether a fixed-size label's box holds its text whole: one line that fits, or wrapped lines
// that do.
inline bool showsWholeText(const QLabel* label)
{
    if (label->wordWrap())
        return label->heightForWidth(label->contentsRect().width()) <= label->height();
    return label->sizeHint().width() <= label->width() &&
           label->sizeHint().height() <= label->height();
}

// The contrast of a text drawn in `box` of `image`: its background is the colour most of the box
// has, its ink stands out from it as much as the third pixel that stands out most, so that a stray
// pixel of a neighbour does not count, while a thin anti-aliased stroke that reaches full ink does.
inline double textContrast(const QImage& image, const QRect& box)
{
    QHash<QRgb, int> counts;
    const QRect inside = box.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    QList<double> contrasts;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        contrasts.append(
            QList<double>(it.value(), ui::contrastRatio(QColor(it.key()), QColor(background))));
    std::sort(contrasts.begin(), contrasts.end(), std::greater<>());
    return contrasts.size() > 2 ? contrasts.at(2) : 1;
}

// How many pixels of `box` changed from `before` to `after` into a colour that stands out at
// least 3:1 against the one it replaced.
inline int standingOut(const QImage& before, const QImage& after, const QRect& box)
{
    int count = 0;
    const QRect inside = box.intersected(before.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count +=
                ui::contrastRatio(before.pixelColor(x, y), after.pixelColor(x, y)) >= 3 ? 1 : 0;
    return count;
}

} // namespace testsupport
