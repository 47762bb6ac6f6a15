// What a screen reader meets in each window, through the interfaces Qt hands the desktop's
// accessibility bridge: roles, names and values, the order things are read in, and what is left
// out.

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include "every_window.h"
#include "modal.h"
#include "ui/analysis/analysis_window.h"
#include "ui/look/accessibility.h"
#include "ui/look/look.h"
#include "ui/results/results_window.h"
#include "ui/widgets/line.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/up_down.h"
#include "widgets.h"

using testsupport::EveryWindow;

// Lets QAccessible::Role be a data column in controls_data.
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// Every interface under `root`, depth first: the order a screen reader reads a window in.
QList<QAccessibleInterface*> walk(QAccessibleInterface* root)
{
    // Pre-order: each child is added before its own descendants, so a container comes before what
    // it holds. The root itself is not in the list. Null children are skipped here, and
    // decorationsAndRepeatsLeftOut checks separately that there are none.
    QList<QAccessibleInterface*> found;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child)
            continue;
        found.append(child);
        found.append(walk(child));
    }
    return found;
}

// Maps interfaces to the widgets behind them so that a test can ask whether a given widget is read
// at all.
QList<QObject*> objectsOf(const QList<QAccessibleInterface*>& interfaces)
{
    QList<QObject*> objects;
    for (QAccessibleInterface* iface : interfaces)
        objects.append(iface->object());
    return objects;
}

// qFatal aborts the whole run instead of failing one test. A renamed or missing object name
// therefore stops everything with a message naming both the part and the window. Callers never get
// null.
QWidget* part(const QWidget* window, const QString& name)
{
    auto* widget = window->findChild<QWidget*>(name);
    if (!widget)
        qFatal("no %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return widget;
}

// Counts the Show events of whatever widget it is installed on. It returns false so that every
// event still reaches its target.
class ShowCounter : public QObject
{
public:
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        shows += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
};

// The interface of a named part. part() has already aborted if the name is absent.
QAccessibleInterface* accessible(const QWidget* window, const QString& name)
{
    return QAccessible::queryAccessibleInterface(part(window, name));
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void controls_data();
    void controls();
    void resultsReadRowByRow();
    void resultRowsFollowThePage();
    void pageControlIsASpinButton();
    void checkerResultsCarryTheirCaptions();
    void decorationsAndRepeatsLeftOut_data();
    void decorationsAndRepeatsLeftOut();
    void analysisRowsAreNamedByTheirRow_data();
    void analysisRowsAreNamedByTheirRow();
    void everyFocusableControlIsNamed_data();
    void everyFocusableControlIsNamed();
    void dateFieldReadsAsItsDate();
    void datePopupSilentUntilOpened();
    void announcementsAppearEachTime();
    void dialogsReadWhole_data();
    void dialogsReadWhole();
    void messageBoxesReadWhole();
    void resultsSayEverySet();
    void checkerTellsTheDraw();
    void newerWindowsAreFrames_data();
    void newerWindowsAreFrames();
};

void TestAccessibility::initTestCase()
{
    // Installs the Japanese fonts once before any window opens, for every test.
    ui::installJapaneseFonts();
}

void TestAccessibility::cleanup()
{
    // Runs after every test: a window still visible fails that test and is named, rather than
    // carrying over into the next test.
    const QStringList open = testsupport::visibleTopLevelWindows();
    QVERIFY2(open.isEmpty(), qPrintable(open.join(u' ') + QStringLiteral(" left open")));
}

void TestAccessibility::controls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");       // null: not checked
    QTest::addColumn<QString>("description"); // null: not checked
    QTest::addColumn<QString>("labelledBy");  // null: no label expected

    // A default QString is null and means the column is skipped. An empty "" is not null, so the
    // login row checks that the identifier's value is empty.
    const QString unchecked;
    const QString instruction =
        QStringLiteral("◆チェックしてある数字が選択の対象となります。 選択したくない場合はチェック"
                       "を外して下さい！ （チェック選択可能数31～15個まで）");

    QTest::newRow("results: page control") << "ResultsWindow"
                                           << "pageSpinner" << QAccessible::SpinBox << "ページ"
                                           << "1/3" << unchecked << unchecked;
    QTest::newRow("results: first row")
        << "ResultsWindow"
        << "rowCaption1" << QAccessible::StaticText << "予想出目 1: 1, 5, 9, 13, 17" << unchecked
        << unchecked << unchecked;
    QTest::newRow("results: last row")
        << "ResultsWindow"
        << "rowCaption5" << QAccessible::StaticText << "予想出目 5: 5, 9, 13, 17, 21" << unchecked
        << unchecked << unchecked;
    QTest::newRow("entry: date") << "addDrawWindow"
                                 << "drawDateEdit" << QAccessible::SpinBox << "抽せん日"
                                 << "2004/06/29 (火)" << unchecked << unchecked;
    QTest::newRow("results: close") << "ResultsWindow"
                                    << "closeButton" << QAccessible::Button << "閉じる(C)"
                                    << unchecked << unchecked << unchecked;
    // userNameCaption is the only label that may point at this field; controls() compares the
    // whole list of labels.
    QTest::newRow("login: identifier") << "LoginWindow"
                                       << "userNameEdit" << QAccessible::EditableText << "ID番号"
                                       << "" << unchecked << "userNameCaption";
    QTest::newRow("login: password") << "LoginWindow"
                                     << "passwordEdit" << QAccessible::EditableText << "ﾊﾟｽﾜｰﾄﾞ"
                                     << unchecked << unchecked << "passwordCaption";
    // Qt names a list by its value on this desktop, and its label through the relation.
    QTest::newRow("checker: draw number list")
        << "DrawCheckerWindow"
        << "drawNumberList" << QAccessible::ComboBox << "第3回"
        << "第3回" << unchecked << "drawNumberCaption";
    QTest::newRow("checker: draw date list")
        << "DrawCheckerWindow"
        << "drawDateList" << QAccessible::ComboBox << "平成16年6月22日"
        << "平成16年6月22日" << unchecked << "drawDateCaption";
    QTest::newRow("checker: first number before a check")
        << "DrawCheckerWindow"
        << "mainNumberBox1" << QAccessible::StaticText << "<1>" << unchecked << unchecked
        << unchecked;
    QTest::newRow("checker: bonus before a check")
        << "DrawCheckerWindow"
        << "bonusBox" << QAccessible::StaticText << "ﾎﾞｰﾅｽNo." << unchecked << unchecked
        << unchecked;
    // The group's instruction is checked through the description column, because its name is the
    // shorter title.
    QTest::newRow("main: number boxes")
        << "MainWindow"
        << "numberGroup" << QAccessible::Grouping << "選択対象の数字" << unchecked << instruction
        << unchecked;
    QTest::newRow("main: a number box")
        << "MainWindow"
        << "numberBox7" << QAccessible::CheckBox << "7" << unchecked << unchecked << unchecked;
    QTest::newRow("analysis: progress bar")
        << "AnalysisWindow"
        << "progressBar" << QAccessible::ProgressBar << "計算の進み具合" << unchecked << unchecked
        << unchecked;
    QTest::newRow("analysis: heat map")
        << "AnalysisWindow"
        << "heatMap" << QAccessible::Client << "組み合わせのヒートマップ" << unchecked << unchecked
        << unchecked;
    QTest::newRow("当せん照合: whole-history table")
        << "ProposalCheckWindow"
        << "ownTierTable" << QAccessible::Table << "全履歴での等級ごとの回数" << unchecked
        << unchecked << unchecked;
    QTest::newRow("about: icon") << "AboutWindow"
                                 << "iconLabel" << QAccessible::Graphic
                                 << "ポコタ君のヨミカズ！！！のアイコン" << unchecked << unchecked
                                 << unchecked;
}

void TestAccessibility::controls()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, description);
    QFETCH(QString, labelledBy);

    EveryWindow windows;
    // EveryWindow builds the named window; the unique_ptr deletes it as the test returns.
    const std::unique_ptr<QWidget> shown = windows.open(window);
    QAccessibleInterface* iface = accessible(shown.get(), control);
    QVERIFY(iface);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    // Null skips the check, while an empty string must compare equal.
    if (!value.isNull())
        QCOMPARE(iface->text(QAccessible::Value), value);
    if (!description.isNull())
        QCOMPARE(iface->text(QAccessible::Description), description);
    if (!labelledBy.isNull()) {
        QStringList labels;
        // Collects the object name of every label relation, so the comparison fails on a missing
        // label as well as on a second one.
        for (const auto& [other, relation] : iface->relations(QAccessible::Label))
            labels << other->object()->objectName();
        QCOMPARE(labels, QStringList{labelledBy});
    }
}

// The status first, then one item per row that says the whole row, then the page controls.
void TestAccessibility::resultsReadRowByRow()
{
    EveryWindow windows;
    const std::unique_ptr<QWidget> window = windows.open(QStringLiteral("ResultsWindow"));
    QStringList read;
    // Only leaves, which have no children, are collected: containers add nothing a reader says.
    for (QAccessibleInterface* iface : walk(QAccessible::queryAccessibleInterface(window.get())))
        if (iface->childCount() == 0)
            read << iface->text(QAccessible::Name);
    const QStringList expected = {
        QStringLiteral("第 4回　大予想分！\n＜次回　2004/06/29（火）分＞"),
        QStringLiteral("予想出目 1: 1, 5, 9, 13, 17"),
        QStringLiteral("予想出目 2: 2, 6, 10, 14, 18"),
        QStringLiteral("予想出目 3: 3, 7, 11, 15, 19"),
        QStringLiteral("予想出目 4: 4, 8, 12, 16, 20"),
        QStringLiteral("予想出目 5: 5, 9, 13, 17, 21"),
        QStringLiteral("前ページ"),
        QStringLiteral("ページ"),
        QStringLiteral("次ページ"),
        QStringLiteral("閉じる(C)"),
        QStringLiteral("1/3"),
    };
    // Only the leading items are compared, so anything read after the last expected item does not
    // fail the test.
    QCOMPARE(read.mid(0, expected.size()), expected);
}

void TestAccessibility::resultRowsFollowThePage()
{
    EveryWindow windows;
    const std::unique_ptr<QWidget> window = windows.open(QStringLiteral("ResultsWindow"));
    auto* spinner = static_cast<ui::UpDown*>(part(window.get(), QStringLiteral("pageSpinner")));
    // Page 3 shows sets 11 to 15, and the same five caption widgets are renamed: rowCaption1 reads
    // the set numbered (3 − 1)·5 + 1 = 11.
    spinner->setValue(3);
    QCOMPARE(accessible(window.get(), QStringLiteral("rowCaption1"))->text(QAccessible::Name),
             QStringLiteral("予想出目 11: 11, 15, 19, 23, 27"));
    QCOMPARE(accessible(window.get(), QStringLiteral("rowCaption5"))->text(QAccessible::Name),
             QStringLiteral("予想出目 15: 15, 19, 23, 27, 31"));
    // Going back to page 1 restores the first names, so the names follow the page in both
    // directions.
    spinner->setValue(1);
    QCOMPARE(accessible(window.get(), QStringLiteral("rowCaption1"))->text(QAccessible::Name),
             QStringLiteral("予想出目 1: 1, 5, 9, 13, 17"));
}

// One spin button with its range and actions; the arrows are not separate unnamed buttons.
void TestAccessibility::pageControlIsASpinButton()
{
    EveryWindow windows;
    const std::unique_ptr<QWidget> window = windows.open(QStringLiteral("ResultsWindow"));
    auto* spinner = static_cast<ui::UpDown*>(part(window.get(), QStringLiteral("pageSpinner")));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(spinner);
    // No children means the arrows are not separate items, and the next check confirms the raise
    // button is nowhere in the window's tree.
    QCOMPARE(iface->childCount(), 0);
    QVERIFY(!walk(QAccessible::queryAccessibleInterface(window.get()))
                 .contains(QAccessible::queryAccessibleInterface(spinner->raiseButton())));

    QAccessibleValueInterface* value = iface->valueInterface();
    QVERIFY(value);
    // The range is the page range: three pages of five sets, starting at 1.
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 3);
    QCOMPARE(value->currentValue().toInt(), 1);

    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    // The reader's action drives the widget: 1 becomes 2, and the value text follows as "2/3".
    actions->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(spinner->value(), 2);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("2/3"));
    value->setCurrentValue(3);
    QCOMPARE(spinner->value(), 3);
    // At the maximum of 3, increasing again leaves 3 rather than wrapping to 1.
    actions->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(spinner->value(), 3); // no wrapping, for a reader either
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(value->currentValue().toInt(), 2);
}

void TestAccessibility::checkerResultsCarryTheirCaptions()
{
    EveryWindow windows;
    const std::unique_ptr<QWidget> window = windows.open(QStringLiteral("DrawCheckerWindow"));
    const QStringList boxes = {"mainNumberBox1", "mainNumberBox2", "mainNumberBox3",
                               "mainNumberBox4", "mainNumberBox5", "bonusBox"};
    const auto names = [&] {
        QStringList read;
        for (const QString& box : boxes)
            read << accessible(window.get(), box)->text(QAccessible::Name);
        return read;
    };
    // Before a check each box reads only its caption.
    QCOMPARE(names(), (QStringList{"<1>", "<2>", "<3>", "<4>", "<5>", "ﾎﾞｰﾅｽNo."}));

    auto* check = static_cast<QPushButton*>(part(window.get(), QStringLiteral("checkButton")));
    check->click();
    // After チェック each name is its caption followed by the drawn number.
    QCOMPARE(names(), (QStringList{"<1> 16", "<2> 3", "<3> 21", "<4> 9", "<5> 30", "ﾎﾞｰﾅｽNo. 14"}));
    // Choosing the first draw in the list and checking again replaces every number, so the names
    // follow each check rather than keeping the first one.
    static_cast<QComboBox*>(part(window.get(), QStringLiteral("drawNumberList")))
        ->setCurrentIndex(0);
    check->click();
    QCOMPARE(names(), (QStringList{"<1> 1", "<2> 2", "<3> 3", "<4> 4", "<5> 5", "ﾎﾞｰﾅｽNo. 6"}));

    // The captions said it all already: they are not read a second time.
    const QList<QObject*> read =
        objectsOf(walk(QAccessible::queryAccessibleInterface(window.get())));
    // The captions are left out of the tree because each box's name already holds them.
    QVERIFY(!read.contains(part(window.get(), QStringLiteral("mainNumberCaption1"))));
    QVERIFY(!read.contains(part(window.get(), QStringLiteral("bonusCaption"))));
    QVERIFY(read.contains(part(window.get(), QStringLiteral("bonusBox"))));
}

void TestAccessibility::decorationsAndRepeatsLeftOut_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("repeats"); // boxes another item reads out
    // lines is how many ui::Line decorations the window holds; repeats are boxes whose text
    // another item already reads.
    QTest::newRow("main") << "MainWindow" << 8 << QStringList();
    QTest::newRow("results") << "ResultsWindow" << 7
                             << QStringList{"numberBox1_1", "numberBox3_2", "numberBox5_5"};
    QTest::newRow("checker") << "DrawCheckerWindow" << 2
                             << QStringList{"mainNumberCaption3", "bonusCaption"};
    QTest::newRow("about") << "AboutWindow" << 2 << QStringList();
}

// Drawn lines and repeated boxes are not in any children list at all, not even as empty places:
// every child a parent lists is there, and knows its place.
void TestAccessibility::decorationsAndRepeatsLeftOut()
{
    QFETCH(QString, window);
    QFETCH(int, lines);
    QFETCH(QStringList, repeats);

    EveryWindow windows;
    const std::unique_ptr<QWidget> shown = windows.open(window);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(shown.get());
    const QList<QAccessibleInterface*> all = walk(root);
    const QList<QObject*> read = objectsOf(all);

    const QList<ui::Line*> drawn = shown->findChildren<ui::Line*>();
    // Counting the lines first keeps the next loop from passing on an empty list if the lines were
    // never found.
    QCOMPARE(drawn.size(), lines);
    for (ui::Line* line : drawn)
        QVERIFY2(!read.contains(line), qPrintable(line->objectName()));
    for (const QString& repeat : repeats)
        QVERIFY2(!read.contains(part(shown.get(), repeat)), qPrintable(repeat));

    // Every parent, root included, must list only real children that report the same index and
    // point back to it. A gap or a mismatched index would leave a reader lost in the tree.
    for (QAccessibleInterface* parent : QList<QAccessibleInterface*>{root} + all) {
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface* child = parent->child(i);
            const QString where = parent->object()->objectName() + QStringLiteral(" #%1").arg(i);
            QVERIFY2(child, qPrintable(where + QStringLiteral(" is empty")));
            QVERIFY2(parent->indexOfChild(child) == i, qPrintable(where));
            QVERIFY2(child->parent() == parent, qPrintable(where));
        }
    }
    shown->close();
}

void TestAccessibility::analysisRowsAreNamedByTheirRow_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("nameColumn");
    QTest::addColumn<int>("sortColumn");
    QTest::newRow("counts by number") << "countTable" << 0 << 1;
    QTest::newRow("top pairs by pair") << "topPairsTable" << 1 << 2;
    // A sort column of −1 means the table is checked only in its first order.
    QTest::newRow("backtest by tier") << "narrowingTable" << 0 << -1;
}

// A row is read with the name of what it is about, not with its place, sorted or not.
void TestAccessibility::analysisRowsAreNamedByTheirRow()
{
    QFETCH(QString, table);
    QFETCH(int, nameColumn);
    QFETCH(int, sortColumn);
    EveryWindow windows;
    const std::unique_ptr<QWidget> shown = windows.open(QStringLiteral("AnalysisWindow"));
    shown->show();
    auto* analysis = static_cast<ui::AnalysisWindow*>(shown.get());
    // Waits up to 30 seconds for the analysis to finish before the tables are read.
    QTRY_VERIFY_WITH_TIMEOUT(!analysis->isWorking(), 30000);
    auto* cells = static_cast<QTableWidget*>(part(shown.get(), table));
    // At least three rows, so that sorting can change the order that is checked.
    QVERIFY(cells->rowCount() > 2);
    QAccessibleTableInterface* read = accessible(shown.get(), table)->tableInterface();
    QVERIFY(read);
    // QCOMPARE returns only from this lambda on a failure, so the test itself carries on after
    // check().
    const auto check = [&] {
        for (int row = 0; row < cells->rowCount(); ++row)
            QCOMPARE(read->rowDescription(row), cells->item(row, nameColumn)->text());
    };
    check();
    // That is why a first failure is looked for here before sorting and checking again.
    if (sortColumn >= 0 && !QTest::currentTestFailed()) {
        cells->sortItems(sortColumn, Qt::DescendingOrder);
        check();
    }
    shown->close();
}

void TestAccessibility::everyFocusableControlIsNamed_data()
{
    QTest::addColumn<QString>("window");
    // One row per window that EveryWindow can open, so a new window is covered without a new row.
    for (const QString& name : EveryWindow::names())
        QTest::newRow(qPrintable(name)) << name;
}

// A control the keyboard can reach is in the tree and has a name to say.
void TestAccessibility::everyFocusableControlIsNamed()
{
    QFETCH(QString, window);
    EveryWindow windows;
    const std::unique_ptr<QWidget> shown = windows.open(window);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QStringList unnamed;
    QStringList unreachable;
    const auto survey = [&] {
        const QList<QObject*> read =
            objectsOf(walk(QAccessible::queryAccessibleInterface(shown.get())));
        for (QWidget* widget : shown->findChildren<QWidget*>()) {
            // Only widgets Tab can reach and that are visible within this window are counted.
            if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(shown.get()))
                continue;
            // A field inside a control, such as a date's text, is read as that control; the
            // controls of a popup belong to the popup's own window.
            const QWidget* owner = widget->parentWidget();
            // Skips the inner field of a control that is read as the control (either focus proxy
            // direction) and any widget whose top-level window is another one, such as a popup.
            if ((owner && (owner->focusProxy() == widget || widget->focusProxy() == owner)) ||
                widget->window() != shown.get())
                continue;
            // Unnamed widgets are reported by class name so that a failure still points somewhere.
            const QString id = widget->objectName().isEmpty()
                                   ? QString::fromLatin1(widget->metaObject()->className())
                                   : widget->objectName();
            // The survey runs once per tab, so ids are added only once.
            if (!read.contains(widget) && !unreachable.contains(id))
                unreachable << id;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            if (iface->text(QAccessible::Name).trimmed().isEmpty() && !unnamed.contains(id))
                unnamed << id;
        }
    };
    survey();
    // Controls on the other tabs count too.
    for (QTabWidget* tabs : shown->findChildren<QTabWidget*>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            // Each tab is made current before a survey, because widgets on a hidden tab page are
            // not visible to the window and would be skipped.
            tabs->setCurrentIndex(tab);
            survey();
        }
    }
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(u' ')));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u' ')));
    // hide() rather than close(), so that cleanup() sees no window still visible.
    shown->hide(); // the main window refuses the close box
}

// No number for a date: Qt's spin-box interface would read 0 in a range of 0 to 0. Screen readers
// read a spin button by its text, which follows the date as it changes.
void TestAccessibility::dateFieldReadsAsItsDate()
{
    EveryWindow windows;
    const std::unique_ptr<QWidget> window = windows.open(QStringLiteral("addDrawWindow"));
    auto* edit = window->findChild<QDateEdit*>(QStringLiteral("drawDateEdit"));
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit);
    // No value interface at all, which keeps a reader from saying a number for the date.
    QVERIFY(!field->valueInterface());
    QCOMPARE(field->text(QAccessible::Value), edit->text());
    QAccessibleTextInterface* text = field->textInterface();
    QVERIFY(text);
    edit->setDate(QDate(2026, 8, 25));
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("2026/08/25 (火)"));
    QCOMPARE(field->text(QAccessible::Value), QStringLiteral("2026/08/25 (火)"));
    // Characters 5 and 6 of "2026/08/25 (火)" are the month, showing that the text interface serves
    // ranges and not only the whole string.
    QCOMPARE(text->text(5, 7), QStringLiteral("08"));
}

// The calendar pop-up is made only as it first opens: a hidden one follows every change of the
// date, and a screen reader would speak its table at each arrow. Once open it is Japanese, from
// Sunday. Tab leaves the field at once rather than walk its year, month and day first.
void TestAccessibility::datePopupSilentUntilOpened()
{
    EveryWindow windows;
    const std::unique_ptr<QWidget> window = windows.open(QStringLiteral("addDrawWindow"));
    window->show();
    // Key clicks need the window active so that the field really holds the focus.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* edit = window->findChild<QDateEdit*>(QStringLiteral("drawDateEdit"));
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_Up);
    // announced() gives the last news told in the window; each arrow step tells the new date.
    QCOMPARE(testsupport::announced(*window), edit->text()); // the date it moved to
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(testsupport::announced(*window), edit->text());
    // After two date changes no calendar exists yet under the field.
    QVERIFY(edit->findChildren<QCalendarWidget*>().isEmpty());

    // One Tab leaves for the first number field, and one Backtab comes back. A second Backtab
    // moves off the field rather than into its sections.
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("mainNumberEdit1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(QApplication::focusWidget() != edit);

    // A click four pixels inside the right edge, at mid-height, opens the popup; the next line
    // waits for it.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    QTRY_VERIFY(edit->calendarWidget()->isVisible());
    QCOMPARE(edit->calendarWidget()->firstDayOfWeek(), Qt::Sunday);
    QCOMPARE(edit->calendarWidget()->locale().language(), QLocale::Japanese);
    // Escape closes the popup; the wait confirms it is hidden before the window closes.
    QTest::keyClick(edit->calendarWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!edit->calendarWidget()->isVisible());
    window->close();
}

// A screen reader speaks a notification as it appears, so the same news told twice appears twice;
// rich text is told as its words, and nothing of it takes a click, the focus or a pixel.
void TestAccessibility::announcementsAppearEachTime()
{
    QWidget window;
    auto* status = new QLabel(&window);
    window.resize(200, 100);
    window.show();
    // A picture taken before any news, compared at the end to show the announcements drew nothing.
    const QImage before = window.grab().toImage();
    ui::announce(status, QStringLiteral("計算を中止しました。"));
    // The first announce creates the child named "announcement" that the rest of the test
    // inspects.
    auto* notice = window.findChild<QWidget*>(QStringLiteral("announcement"));
    QVERIFY(notice);
    ShowCounter counter;
    // Installed after the first announce, so only the two later ones are counted. The same text
    // twice must still show twice.
    notice->installEventFilter(&counter);
    ui::announce(status, QStringLiteral("<b>1等</b>が1回"));
    ui::announce(status, QStringLiteral("<b>1等</b>が1回"));
    QCOMPARE(counter.shows, 2);
    // The markup is removed: only the words are told.
    QCOMPARE(testsupport::announced(window), QStringLiteral("1等が1回"));
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    // The notice takes neither the focus nor mouse events, so it cannot come between the user and
    // the window.
    QVERIFY(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(window.grab().toImage(), before);
}

void TestAccessibility::dialogsReadWhole_data()
{
    QTest::addColumn<QString>("window");
    // said must appear in the description in this order; captions must not appear as lines of
    // their own.
    QTest::addColumn<QStringList>("said");     // labels read out, in this order
    QTest::addColumn<QStringList>("captions"); // labels read with their fields instead
    QTest::newRow("stale warning")
        << "StaleWarningWindow" << QStringList{"messageLabel"} << QStringList();
    QTest::newRow("schedule") << "ScheduleWindow" << QStringList{"noteLabel", "freshnessLabel"}
                              << QStringList();
    QTest::newRow("logon") << "LoginWindow" << QStringList{"instructionLabel", "registrationLabel"}
                           << QStringList{"userNameCaption", "passwordCaption"};
    QTest::newRow("entry") << "addDrawWindow"
                           << QStringList{"drawNumberLabel", "hintLabel", "latestDrawLabel"}
                           << QStringList{"drawNumberCaption"};
    QTest::newRow("about") << "AboutWindow"
                           << QStringList{"titleLabel", "versionLabel", "descriptionLabel",
                                          "disclaimerLabel"}
                           << QStringList();
}

// Screen readers pass over labels of Japanese sentences, which hold no space-separated words, but
// read a dialog's description as it opens: that holds every text the dialog shows.
void TestAccessibility::dialogsReadWhole()
{
    QFETCH(QString, window);
    QFETCH(QStringList, said);
    QFETCH(QStringList, captions);
    EveryWindow windows;
    const std::unique_ptr<QWidget> shown = windows.open(window);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(shown.get());
    // The window is read as a dialog, whose description a reader speaks as it opens.
    QCOMPARE(iface->role(), QAccessible::Dialog);
    const QString description = iface->text(QAccessible::Description);
    // The search starts after the end of the previous match, so labels found out of order fail.
    qsizetype from = 0;
    for (const QString& name : said) {
        const QString text = static_cast<QLabel*>(part(shown.get(), name))->text();
        // Rich labels are compared by their plain text, since the description holds words, not
        // markup.
        const QString plain =
            Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
        // An empty label would be found anywhere, so it fails here instead.
        QVERIFY2(!plain.trimmed().isEmpty(), qPrintable(name));
        const qsizetype at = description.indexOf(plain.trimmed(), from);
        QVERIFY2(at >= from, qPrintable(name + u'\n' + description));
        from = at + plain.trimmed().size();
    }
    for (const QString& name : captions) {
        const QString caption = static_cast<QLabel*>(part(shown.get(), name))->text();
        // Only a whole line equal to the caption fails; the same words inside a longer line pass.
        QVERIFY2(!description.split(u'\n').contains(caption),
                 qPrintable(name + u'\n' + description));
    }
    shown->close();
}

void TestAccessibility::messageBoxesReadWhole()
{
    QString description;
    // The callback runs once the box is shown modally. It reads the description and then closes
    // the box so that showMessage returns.
    testsupport::onNextModal([&](QWidget* box) {
        description = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description);
        box->close();
    });
    ui::showMessage(nullptr,
                    QStringLiteral("抽せん結果を保存できませんでした。\r\nもう一度お試し下さい。"),
                    ui::MessageButtons::Ok, ui::MessageIcon::Warning);
    // The \r\n of the message text is read as a single \n.
    QCOMPARE(description,
             QStringLiteral("抽せん結果を保存できませんでした。\nもう一度お試し下さい。"));
}

// All fifteen sets are said: as the window opens, each page's five as it turns, all at once on
// request; a warning above them comes first.
void TestAccessibility::resultsSayEverySet()
{
    // Set k on the results page reads k, k+4, k+8, k+12 and k+16; for example set 11 reads 11, 15,
    // 19, 23, 27.
    const auto set = [](int k) {
        return QStringLiteral("予想出目 %1: %2, %3, %4, %5, %6")
            .arg(k)
            .arg(k)
            .arg(k + 4)
            .arg(k + 8)
            .arg(k + 12)
            .arg(k + 16);
    };
    const auto sets = [&](int first, int last) {
        QStringList lines;
        for (int k = first; k <= last; ++k)
            lines << set(k);
        return lines.join(u'\n');
    };
    EveryWindow windows;
    const std::unique_ptr<QWidget> window = windows.open(QStringLiteral("ResultsWindow"));
    auto* results = static_cast<ui::ResultsWindow*>(window.get());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window.get());
    // As the window opens, the description holds the two status lines and then all fifteen sets.
    QCOMPARE(iface->text(QAccessible::Description),
             QStringLiteral("第 4回　大予想分！\n＜次回　2004/06/29（火）分＞\n") + sets(1, 15));

    auto* spinner = static_cast<ui::UpDown*>(part(window.get(), QStringLiteral("pageSpinner")));
    spinner->setValue(2);
    // Turning to a page tells only that page's five sets.
    QCOMPARE(testsupport::announced(*window), sets(6, 10));
    spinner->setValue(3);
    QCOMPARE(testsupport::announced(*window), sets(11, 15));
    window->findChild<QAction*>(QStringLiteral("readAllAction"))->trigger();
    QCOMPARE(testsupport::announced(*window), sets(1, 15));

    // With the target of draw 1401 set, the warning leads the description and the fifteen sets
    // still end it.
    results->setDrawTarget({1401, std::nullopt, true});
    const QString described = iface->text(QAccessible::Description);
    QVERIFY2(described.startsWith(QStringLiteral("※第1401回分の予想です。")),
             qPrintable(described));
    QVERIFY(described.endsWith(sets(1, 15)));
}

// チェック fills the boxes while the focus stays on the button: the draw is told.
void TestAccessibility::checkerTellsTheDraw()
{
    EveryWindow windows;
    const std::unique_ptr<QWidget> window = windows.open(QStringLiteral("DrawCheckerWindow"));
    static_cast<QPushButton*>(part(window.get(), QStringLiteral("checkButton")))->click();
    // A single message tells the draw number, its date, the five numbers and the bonus.
    QCOMPARE(testsupport::announced(*window),
             QStringLiteral("第3回（平成16年6月22日）本数字 16 3 21 9 30　ボーナス数字 14"));
}

void TestAccessibility::newerWindowsAreFrames_data()
{
    QTest::addColumn<QString>("window");
    // Each listed window gets its own row.
    for (const char* name :
         {"AnalysisWindow", "ProposalCheckWindow", "DrawListWindow", "WheelWindow"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Read as windows (frames), not as fillers, whether or not they have an owner.
void TestAccessibility::newerWindowsAreFrames()
{
    QFETCH(QString, window);
    EveryWindow windows;
    const std::unique_ptr<QWidget> owner = windows.open(QStringLiteral("MainWindow"));
    // Each window is opened first without an owner and then with the main window as its owner.
    // Each copy is deleted at the end of its pass.
    for (QWidget* parent : {static_cast<QWidget*>(nullptr), owner.get()}) {
        const std::unique_ptr<QWidget> shown = windows.open(window, parent);
        QCOMPARE(QAccessible::queryAccessibleInterface(shown.get())->role(), QAccessible::Window);
        // Having children shows the frame is read with its contents rather than as an empty item.
        QVERIFY(QAccessible::queryAccessibleInterface(shown.get())->childCount() > 0);
    }
}

// QTEST_MAIN rather than the GUI-less form, since these tests build widgets.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
