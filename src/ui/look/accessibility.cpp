#include "ui/look/accessibility.h"

#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocumentFragment>

#include <algorithm>

namespace ui {

namespace {

constexpr const char* HiddenProperty = "yomikazuHiddenFromAccessibility";
constexpr const char* DateAsTextProperty = "yomikazuDateAsText";
constexpr const char* DescribedProperty = "yomikazuDescribedByItsTexts";
constexpr const char* AnnouncerName = "announcement";

// A date field read as the date it shows. Qt's spin-box interface offers a number as its value,
// which for a date is 0 in a range of 0 to 0; screen readers read the field's text instead, which
// is the text of the edit box inside it.
class DateFieldInterface : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit DateFieldInterface(QWidget* field) : QAccessibleWidget(field, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return static_cast<const QAbstractSpinBox*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (QAccessibleTextInterface* box = editBox())
            box->selection(index, start, end);
    }
    int selectionCount() const override { return editBox() ? editBox()->selectionCount() : 0; }
    void addSelection(int start, int end) override
    {
        if (QAccessibleTextInterface* box = editBox())
            box->addSelection(start, end);
    }
    void removeSelection(int index) override
    {
        if (QAccessibleTextInterface* box = editBox())
            box->removeSelection(index);
    }
    void setSelection(int index, int start, int end) override
    {
        if (QAccessibleTextInterface* box = editBox())
            box->setSelection(index, start, end);
    }
    int cursorPosition() const override { return editBox() ? editBox()->cursorPosition() : 0; }
    void setCursorPosition(int position) override
    {
        if (QAccessibleTextInterface* box = editBox())
            box->setCursorPosition(position);
    }
    QString text(int start, int end) const override
    {
        return static_cast<const QAbstractSpinBox*>(widget())->text().mid(start, end - start);
    }
    int characterCount() const override
    {
        return static_cast<int>(static_cast<const QAbstractSpinBox*>(widget())->text().size());
    }
    QRect characterRect(int offset) const override
    {
        return editBox() ? editBox()->characterRect(offset) : QRect();
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return editBox() ? editBox()->offsetAtPoint(point) : -1;
    }
    void scrollToSubstring(int start, int end) override
    {
        if (QAccessibleTextInterface* box = editBox())
            box->scrollToSubstring(start, end);
    }
    QString attributes(int offset, int* start, int* end) const override
    {
        if (QAccessibleTextInterface* box = editBox())
            return box->attributes(offset, start, end);
        *start = *end = offset;
        return {};
    }

private:
    QAccessibleTextInterface* editBox() const
    {
        auto* box = widget()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        QAccessibleInterface* read = box ? QAccessible::queryAccessibleInterface(box) : nullptr;
        return read ? read->textInterface() : nullptr;
    }
};

// Parents with hidden children, kept only while they live: once a widget has announced its
// destruction, Qt's own factory must answer for it, as it knows how to refuse a dying widget.
QSet<const QObject*>& parentsWithHiddenChildren()
{
    static QSet<const QObject*> parents;
    return parents;
}

// A widget's interface as Qt builds it, less the children hidden from accessibility.
class ShownChildrenInterface : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return static_cast<int>(shownChildren().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessibleInterface*> shown = shownChildren();
        return index >= 0 && index < shown.size() ? shown.at(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return static_cast<int>(shownChildren().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

private:
    // Built on Qt's own list, so the children Qt leaves out (focus frames, menus) stay out too.
    QList<QAccessibleInterface*> shownChildren() const
    {
        QList<QAccessibleInterface*> shown;
        const int count = QAccessibleWidget::childCount();
        for (int i = 0; i < count; ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            const auto* widget = child ? qobject_cast<const QWidget*>(child->object()) : nullptr;
            if (child && !(widget && isHiddenFromAccessibility(widget)))
                shown.append(child);
        }
        return shown;
    }
};

QString plainText(const QString& text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// The texts a window shows on its own, in reading order: top to bottom, then left to right. A
// caption that names a field is read with its field, and a box left out of the tree stays out.
QString textsOf(const QWidget* window)
{
    QList<std::pair<QPoint, QString>> texts;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->window() != window || !label->isVisibleTo(window) || label->buddy() ||
            isHiddenFromAccessibility(label))
            continue;
        // A picture's name says what it shows, not what the window says.
        if (label->text().trimmed().isEmpty())
            continue;
        const QString text =
            plainText(label->accessibleName().isEmpty() ? label->text() : label->accessibleName())
                .trimmed();
        if (!text.isEmpty())
            texts.append({label->mapTo(window, QPoint(0, 0)), text});
    }
    std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
        return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    QStringList lines;
    for (const auto& placed : texts)
        lines << placed.second;
    return lines.join(u'\n');
}

// A window described by what it says: screen readers read a dialog's description as it opens,
// while they pass over labels that hold no space-separated words, as a Japanese sentence does.
// The texts are gathered when asked for, so they are never out of date.
class DescribedWindowInterface : public ShownChildrenInterface
{
public:
    using ShownChildrenInterface::ShownChildrenInterface;

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return textsOf(widget());
        return ShownChildrenInterface::text(kind);
    }
};

QAccessibleInterface* makeInterface(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (widget->property(DateAsTextProperty).toBool() && qobject_cast<QAbstractSpinBox*>(widget))
        return new DateFieldInterface(widget);
    if (className == QLatin1String("QWidget") &&
        widget->objectName() == QLatin1String(AnnouncerName))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (widget->property(DescribedProperty).toBool() && widget->isWindow() &&
        (className == QLatin1String("QDialog") || className == QLatin1String("QWidget")))
        return new DescribedWindowInterface(widget, className == QLatin1String("QDialog")
                                                        ? QAccessible::Dialog
                                                        : QAccessible::Window);
    // A window made of a plain widget is read as a window, not as a filler inside one.
    if (className == QLatin1String("QWidget") && widget->windowType() == Qt::Window)
        return new ShownChildrenInterface(widget, QAccessible::Window);
    if (!parentsWithHiddenChildren().contains(object))
        return nullptr;
    // The roles Qt gives these classes; any other class keeps the interface Qt makes for it.
    if (className == QLatin1String("QDialog"))
        return new ShownChildrenInterface(widget, QAccessible::Dialog);
    if (className == QLatin1String("QWidget"))
        return new ShownChildrenInterface(widget, QAccessible::Client);
    return nullptr;
}

void installFactory()
{
    static const bool Installed = (QAccessible::installFactory(&makeInterface), true);
    Q_UNUSED(Installed);
}

class EnterPressesButton : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!enter || !plain || !button || !button->isEnabled())
            return false;
        // A held key presses once, as Space does.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

} // namespace

void hideFromAccessibility(QWidget* widget)
{
    installFactory();
    widget->setProperty(HiddenProperty, true);
    QWidget* parent = widget->parentWidget();
    if (!parent || parentsWithHiddenChildren().contains(parent))
        return;
    parentsWithHiddenChildren().insert(parent);
    QObject::connect(parent, &QObject::destroyed,
                     [](QObject* gone) { parentsWithHiddenChildren().remove(gone); });
    // An interface made before the parent had hidden children would still list every child.
    QAccessibleInterface* current = QAccessible::queryAccessibleInterface(parent);
    if (current && !dynamic_cast<ShownChildrenInterface*>(current))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
}

bool isHiddenFromAccessibility(const QWidget* widget)
{
    return widget->property(HiddenProperty).toBool();
}

QAccessibleInterface* shownChildrenInterface(QWidget* widget, QAccessible::Role role)
{
    return new ShownChildrenInterface(widget, role);
}

void pressFocusedButtonOnEnter(QWidget* window)
{
    auto* filter = new EnterPressesButton(window);
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (!button->isDefault() && !button->autoDefault())
            button->installEventFilter(filter);
    }
}

void announce(QWidget* source, const QString& text)
{
    if (text.isEmpty())
        return;
    QWidget* window = source->window();
    auto* announcer =
        window->findChild<QWidget*>(QLatin1String(AnnouncerName), Qt::FindDirectChildrenOnly);
    if (!announcer) {
        installFactory();
        // Paints nothing and takes no clicks or focus: it exists to be read.
        announcer = new QWidget(window);
        announcer->setObjectName(QLatin1String(AnnouncerName));
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        announcer->setGeometry(0, 0, 1, 1);
    }
    // Shown anew each time, as screen readers speak a notification when it appears, wherever
    // the focus is. Qt's own alert event never leaves the program on Linux.
    announcer->hide();
    announcer->setAccessibleName(plainText(text));
    announcer->show();
}

void describeByItsTexts(QWidget* window)
{
    installFactory();
    window->setProperty(DescribedProperty, true);
    if (QAccessibleInterface* current = QAccessible::queryAccessibleInterface(window);
        current && !dynamic_cast<DescribedWindowInterface*>(current))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
}

void scrollToFocus(QScrollArea* area)
{
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        if (now && area->widget() && area->widget()->isAncestorOf(now))
            area->ensureWidgetVisible(now);
    });
}

void closeOnEscape(QWidget* window)
{
    installFactory();
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
}

void turnTabsWithControlPage(QTabWidget* tabs)
{
    QWidget* window = tabs->window();
    const auto turn = [tabs](int step) {
        const int count = tabs->count();
        if (count > 1)
            tabs->setCurrentIndex((tabs->currentIndex() + step + count) % count);
    };
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), window);
    QObject::connect(next, &QShortcut::activated, tabs, [turn] { turn(1); });
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), window);
    QObject::connect(previous, &QShortcut::activated, tabs, [turn] { turn(-1); });
}

void readDateAsText(QAbstractSpinBox* field)
{
    installFactory();
    field->setProperty(DateAsTextProperty, true);
    if (QAccessibleInterface* current = QAccessible::queryAccessibleInterface(field);
        current && !dynamic_cast<DateFieldInterface*>(current))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
}

QMenu* sortMenu(QTableView* table)
{
    auto* menu = new QMenu(table);
    menu->setObjectName(QStringLiteral("sortMenu"));
    const QHeaderView* header = table->horizontalHeader();
    const QAbstractItemModel* model = table->model();
    for (int column = 0; model && column < model->columnCount(); ++column) {
        const bool sortedUp = table->isSortingEnabled() &&
                              header->sortIndicatorSection() == column &&
                              header->sortIndicatorOrder() == Qt::AscendingOrder;
        const Qt::SortOrder order = sortedUp ? Qt::DescendingOrder : Qt::AscendingOrder;
        // Digits as access keys, in the columns' order, for the first nine.
        const QString key = column < 9 ? QStringLiteral("(&%1)").arg(column + 1) : QString();
        QAction* action = menu->addAction(
            QStringLiteral("「%1」で並べ替え（%2）%3")
                .arg(model->headerData(column, Qt::Horizontal).toString(),
                     order == Qt::AscendingOrder ? QStringLiteral("昇順") : QStringLiteral("降順"),
                     key));
        QObject::connect(action, &QAction::triggered, table,
                         [table, column, order] { table->sortByColumn(column, order); });
    }
    return menu;
}

namespace {

void openSortMenu(QTableView* table, QPoint at)
{
    QMenu* menu = sortMenu(table);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(table->viewport()->mapToGlobal(at));
}

// Shift+F10 opens the menu too, as on most desktops; Qt maps only the context-menu key.
class ShiftF10OpensSortMenu : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* table = qobject_cast<QTableView*>(watched);
        if (!table || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier)
            return false;
        openSortMenu(table, table->visualRect(table->currentIndex()).center());
        return true;
    }
};

} // namespace

void sortFromContextMenu(QTableView* table)
{
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(table, &QWidget::customContextMenuRequested, table,
                     [table](QPoint at) { openSortMenu(table, at); });
    table->installEventFilter(new ShiftF10OpensSortMenu(table));
}

} // namespace ui
