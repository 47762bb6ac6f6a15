#include "ui/look/accessibility.h"

#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocumentFragment>

namespace ui {

namespace {

constexpr const char* HiddenProperty = "yomikazuHiddenFromAccessibility";
constexpr const char* DateAsTextProperty = "yomikazuDateAsText";
constexpr const char* AnnouncerName = "announcement";

// A date field read as the date it shows. Qt's spin-box interface offers a number as its value,
// which for a date is 0 in a range of 0 to 0.
class DateFieldInterface : public QAccessibleWidget
{
public:
    explicit DateFieldInterface(QWidget* field) : QAccessibleWidget(field, QAccessible::SpinBox) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return static_cast<const QAbstractSpinBox*>(widget())->text();
        return QAccessibleWidget::text(kind);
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
    announcer->setAccessibleName(
        Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text);
    announcer->show();
}

void closeOnEscape(QWidget* window)
{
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
