#pragma once
// Window-test helpers: finding a named child, and whether a label shows all of its text.

#include <QLabel>
#include <QString>
#include <QtGlobal>

namespace testsupport {

// The child named `name`; a missing one ends the test at once, naming what was looked for.
template <typename T> T* childOrFail(const QObject& parent, const QString& name)
{
    T* child = parent.findChild<T*>(name);
    if (!child)
        qFatal("no child %s of type %s", qPrintable(name), T::staticMetaObject.className());
    return child;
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

} // namespace testsupport
