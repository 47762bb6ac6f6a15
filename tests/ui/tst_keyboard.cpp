// Every window without a mouse: where Tab goes, what Enter and the arrows do, and whether the
// focus can be seen on the green body.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

#include "every_window.h"
#include "modal.h"
#include "ui/analysis/analysis_window.h"
#include "ui/draws/checker_window.h"
#include "ui/look/focus_marks.h"
#include "ui/look/look.h"
#include "ui/results/results_window.h"
#include "ui/widgets/up_down.h"
#include "widgets.h"

using testsupport::EveryWindow;

namespace {

// Looks a child up by object name anywhere under the window. qFatal stops the whole test program
// at once, so a renamed control aborts the run with a message naming the control and the window.
QWidget* part(const QWidget* window, const QString& name)
{
    auto* widget = window->findChild<QWidget*>(name);
    if (!widget)
        qFatal("no %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return widget;
}

// The named control that holds the focus: a calendar's day grid counts as the calendar.
QString focusedName(const QWidget* window, const QStringList& names)
{
    // Climbs from the focus widget through its parents and stops below the window. It returns the
    // first name it finds in the list, so focus on an inner part of a listed control counts as
    // that control.
    for (const QWidget* widget = QApplication::focusWidget(); widget && widget != window;
         widget = widget->parentWidget()) {
        if (names.contains(widget->objectName()))
            return widget->objectName();
    }
    // When nothing listed holds the focus, the returned text names the focused widget's class, its
    // name and its parent's name in brackets, or reads (none). A failed comparison then shows
    // where the focus went.
    const QWidget* focus = QApplication::focusWidget();
    return focus ? QStringLiteral("(%1 %2 in %3)")
                       .arg(QString::fromLatin1(focus->metaObject()->className()),
                            focus->objectName(), focus->parentWidget()->objectName())
                 : QStringLiteral("(none)");
}

// Shows and raises the window, then waits until the window system reports it active. Keys sent
// before that can go elsewhere, so every case checks the result with QVERIFY before it types.
bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Builds a history of count draws numbered 1 to count in order, all with the same other fields.
// Draw i sits at position i − 1, which the draw list case relies on when it expects index draw −
// 1.
history::DrawHistory manyDraws(int count)
{
    history::DrawHistory draws;
    for (int i = 1; i <= count; ++i)
        draws.append({static_cast<std::int16_t>(i), "160622", {1, 2, 3, 4, 5}, -6});
    return draws;
}

} // namespace

// Each private slot runs as a QtTest case. A _data slot supplies rows that its matching case reads
// with QFETCH, and cleanup runs after every row.
class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void tabOrder_data();
    void tabOrder();
    void wheelOpensOnItsFirstControl();
    void accessKeys_data();
    void accessKeys();
    void focusStaysInView_data();
    void focusStaysInView();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void pageControlPagesWithTheArrows();
    void tablesLetTheKeyboardOut_data();
    void tablesLetTheKeyboardOut();
    void controlsTakeTheirOwnClicks_data();
    void controlsTakeTheirOwnClicks();
    void typedDigitsChooseTheDraw_data();
    void typedDigitsChooseTheDraw();
    void focusMarksStandOut_data();
    void focusMarksStandOut();
    void focusMarkColours_data();
    void focusMarkColours();
    void tablesSortFromTheKeyboard();
};

// Runs once before every case. The fonts and the focus marks apply to the whole application, so
// the layout sizes and the grabbed pictures in later cases depend on them.
void TestKeyboard::initTestCase()
{
    ui::installJapaneseFonts();
    ui::installFocusMarks();
}

// Takes the list of still-visible windows before hiding every top-level widget. A case that left a
// window open fails here, yet the next case still starts with nothing shown.
void TestKeyboard::cleanup()
{
    const QStringList open = testsupport::visibleTopLevelWindows();
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QVERIFY2(open.isEmpty(), qPrintable(open.join(u' ') + QStringLiteral(" left open")));
}

// Each row lists, by object name, the stops Tab should visit from the control focused when the
// window opens. Each stop is listed once, and the case expects one more Tab to come back to the
// first.
void TestKeyboard::tabOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order"); // from the first focus, once round

    // The main window's cycle has 35 stops: two buttons, then numberBox1 to numberBox31, then the
    // two selection buttons.
    QStringList main = {"startButton", "whimModeButton"};
    for (int n = 1; n <= 31; ++n)
        main << QStringLiteral("numberBox%1").arg(n);
    main << "selectAllButton"
         << "autoPickButton";
    QTest::newRow("main") << "MainWindow" << main;
    QTest::newRow("results") << "ResultsWindow" << QStringList{"closeButton", "pageSpinner"};
    QTest::newRow("checker") << "DrawCheckerWindow"
                             << QStringList{"drawNumberList", "drawDateList", "checkButton",
                                            "closeButton"};
    QTest::newRow("schedule") << "ScheduleWindow" << QStringList{"calendar", "okButton"};
    QTest::newRow("warning") << "StaleWarningWindow" << QStringList{"okButton"};
    // OK waits for an identifier, and Tab passes it by until then.
    QTest::newRow("login") << "LoginWindow"
                           << QStringList{"userNameEdit", "passwordEdit", "cancelButton"};
    QTest::newRow("about") << "AboutWindow" << QStringList{"okButton"};
}

void TestKeyboard::tabOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, order);

    EveryWindow windows;
    const std::unique_ptr<QWidget> shown = windows.open(window);
    QVERIFY(showActive(shown.get()));
    // The opening focus is recorded first, then one name per Tab. For the single OK button of
    // about, that gives okButton, okButton, which equals order plus its first name.
    QStringList visited{focusedName(shown.get(), order)};
    for (qsizetype step = 0; step < order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusedName(shown.get(), order);
    }
    QCOMPARE(visited, order + QStringList{order.first()});

    // Shift+Tab walks back the same way.
    QStringList back;
    // Prepending turns the backward walk round. For the login row, starting from userNameEdit,
    // Shift+Tab gives cancelButton, then passwordEdit, then userNameEdit, so the list reads in
    // forward order.
    for (qsizetype step = 0; step < order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        back.prepend(focusedName(shown.get(), order));
    }
    QCOMPARE(back, order);
    shown->hide();
}

// The pool's numbers come first on screen; 閉じる, at the bottom, comes last.
void TestKeyboard::wheelOpensOnItsFirstControl()
{
    EveryWindow windows;
    const std::unique_ptr<QWidget> shown = windows.open(QStringLiteral("WheelWindow"));
    QVERIFY(showActive(shown.get()));
    QCOMPARE(focusedName(shown.get(), {"numberButton1"}), QStringLiteral("numberButton1"));
    // One Shift+Tab from the first stop wraps round to the last. The cast yields null unless that
    // stop is a push button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    auto* close = qobject_cast<QPushButton*>(QApplication::focusWidget());
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("閉じる(&C)"));
    shown->hide();
}

// Names the buttons whose captions must carry an access key. For a main window, the case itself
// adds the menu bar's top-level menus.
void TestKeyboard::accessKeys_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("main") << "MainWindow"
                          << QStringList{"startButton",           "whimModeButton",
                                         "narrowingModeButton",   "selectAllButton",
                                         "autoPickButton",        "historyAgeAddButton",
                                         "historyAgeImportButton"};
    QTest::newRow("results") << "ResultsWindow" << QStringList{"closeButton"};
    QTest::newRow("checker") << "DrawCheckerWindow" << QStringList{"checkButton", "closeButton"};
}

// Each button and menu has its access key, added after the caption in the Japanese way, and no
// two in a window share one.
void TestKeyboard::accessKeys()
{
    QFETCH(QString, window);
    QFETCH(QStringList, buttons);
    EveryWindow windows;
    const std::unique_ptr<QWidget> shown = windows.open(window);
    // Matches a caption that ends in a bracketed & followed by one capital letter, with an
    // optional ellipsis after it. 閉じる(&C) captures C, and a caption ending (&S)… captures S.
    const QRegularExpression added(QStringLiteral("\\(&([A-Z])\\)…?$"));
    QStringList captions;
    for (const QString& name : buttons)
        captions << shown->findChild<QAbstractButton*>(name)->text();
    if (auto* main = qobject_cast<QMainWindow*>(shown.get()))
        for (QAction* menu : main->menuBar()->actions())
            captions << menu->text();
    // Keeps the keys seen so far in this window. A second caption with the same letter fails the
    // row, and the message names that caption.
    QStringList keys;
    for (const QString& caption : captions) {
        const QRegularExpressionMatch match = added.match(caption);
        QVERIFY2(match.hasMatch(), qPrintable(caption));
        QVERIFY2(!keys.contains(match.captured(1)), qPrintable(caption));
        keys << match.captured(1);
    }
}

// tab is the page of the window's tab widget to open and to start from. -1 leaves the pages alone
// and starts from the window's opening focus.
void TestKeyboard::focusStaysInView_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("tab");
    QTest::newRow("データ分析 思い込みの検証") << "AnalysisWindow" << 3;
    QTest::newRow("データ分析 過去成績") << "AnalysisWindow" << 2;
    QTest::newRow("組み合わせ保証") << "WheelWindow" << -1;
}

// In a window too small for its content, every control Tab reaches is scrolled into view, the
// first one too, which the focus reaches from outside the scrolling area.
void TestKeyboard::focusStaysInView()
{
    QFETCH(QString, window);
    QFETCH(int, tab);
    EveryWindow windows;
    const std::unique_ptr<QWidget> shown = windows.open(window);
    // Sizing in text lines keeps the window equally cramped at any font size. With a 16-pixel line
    // height the window is 480 by 320.
    shown->resize(shown->fontMetrics().height() * 30, shown->fontMetrics().height() * 20);
    QVERIFY(showActive(shown.get()));
    // The analysis window works in the background. The case waits up to 60 seconds for that work
    // to end, so the walk does not run while the window is still filling in.
    if (auto* analysis = qobject_cast<ui::AnalysisWindow*>(shown.get()))
        QVERIFY(QTest::qWaitFor([analysis] { return !analysis->isWorking(); }, 60000));
    if (tab >= 0) {
        auto* tabs = shown->findChild<QTabWidget*>();
        tabs->setCurrentIndex(tab);
        // Focusing the tab bar with the Tab reason starts the walk outside the page. The first Tab
        // then enters the scrolling area from outside it.
        tabs->tabBar()->setFocus(Qt::TabFocusReason);
    }
    QStringList outOfView;
    // The walk is a fixed 60 presses. A control found out of view is recorded once by name,
    // however often the walk reaches it.
    for (int step = 0; step < 60; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // Every scroll area between the control and the window is checked, so a control inside
        // nested areas must be in view in each one. A control counts as seen if any part of it
        // overlaps the viewport.
        for (QWidget* up = focus->parentWidget(); up && up != shown.get();
             up = up->parentWidget()) {
            auto* area = qobject_cast<QScrollArea*>(up);
            if (!area)
                continue;
            const QRect seen = area->viewport()->rect();
            const QRect at(focus->mapTo(area->viewport(), QPoint(0, 0)), focus->size());
            if (!seen.intersects(at) && !outOfView.contains(focus->objectName()))
                outOfView << focus->objectName();
        }
    }
    shown->hide();
    QVERIFY2(outOfView.isEmpty(), qPrintable(outOfView.join(u' ')));
}

void TestKeyboard::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("shows"); // "label=text" that must follow; empty: the window closes

    QTest::newRow("results 閉じる") << "ResultsWindow"
                                    << "closeButton" << false << "";
    QTest::newRow("results 閉じる, keypad Enter") << "ResultsWindow"
                                                  << "closeButton" << true << "";
    QTest::newRow("checker チェック") << "DrawCheckerWindow"
                                      << "checkButton" << false << "mainNumberBox1=16";
    QTest::newRow("checker 閉じる") << "DrawCheckerWindow"
                                    << "closeButton" << false << "";
    QTest::newRow("schedule OK") << "ScheduleWindow"
                                 << "okButton" << false << "";
    QTest::newRow("warning OK") << "StaleWarningWindow"
                                << "okButton" << true << "";
    QTest::newRow("login ｷｬﾝｾﾙ") << "LoginWindow"
                                 << "cancelButton" << false << "";
    QTest::newRow("about OK") << "AboutWindow"
                              << "okButton" << false << "";
}

void TestKeyboard::enterPressesTheFocusedButton()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(bool, keypad);
    QFETCH(QString, shows);

    EveryWindow windows;
    const std::unique_ptr<QWidget> shown = windows.open(window);
    QVERIFY(showActive(shown.get()));
    QWidget* target = part(shown.get(), button);
    target->setFocus();
    QVERIFY(target->hasFocus());
    // The keypad key arrives as Key_Enter with KeypadModifier, and the main key arrives as
    // Key_Return. Both must press the focused button.
    if (keypad)
        QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
    else
        QTest::keyClick(target, Qt::Key_Return);

    // With no text to check, the press must have closed the window.
    if (shows.isEmpty()) {
        QVERIFY2(!shown->isVisible(), "Enter did not press it");
        return;
    }
    // A row of mainNumberBox1=16 splits into the label mainNumberBox1 and the text 16 it must
    // show.
    const QStringList expected = shows.split(u'=');
    QCOMPARE(static_cast<QLabel*>(part(shown.get(), expected.at(0)))->text(), expected.at(1));
    QVERIFY(shown->isVisible());
    // Held down, it pressed once: the key's repeats press nothing.
    static_cast<QComboBox*>(part(shown.get(), QStringLiteral("drawNumberList")))
        ->setCurrentIndex(0);
    // The draw list was moved to its first entry just before this, so a repeated press that
    // checked again would check another draw. The final true argument marks this key press as an
    // autorepeat, and the label must still read as it did after the first press.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(target, &repeat);
    QCOMPARE(static_cast<QLabel*>(part(shown.get(), expected.at(0)))->text(), expected.at(1));
    shown->hide();
}

void TestKeyboard::pageControlPagesWithTheArrows()
{
    EveryWindow windows;
    const std::unique_ptr<QWidget> shown = windows.open(QStringLiteral("ResultsWindow"));
    QVERIFY(showActive(shown.get()));
    // The results window opens with the focus on 閉じる, and one Tab moves it to the page control.
    QCOMPARE(QApplication::focusWidget(), part(shown.get(), QStringLiteral("closeButton")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* spinner = static_cast<ui::UpDown*>(part(shown.get(), QStringLiteral("pageSpinner")));
    QVERIFY(spinner->hasFocus());
    const auto firstRow = [&] {
        return static_cast<QLabel*>(part(shown.get(), QStringLiteral("rowCaption1")))->text();
    };

    // Each pair is a key and the page it must leave showing. The pages end at 3, so a third Right
    // stays on 3 and a second Down stays on 1. Up moves forward like Right, and Return changes
    // nothing.
    const QList<std::pair<Qt::Key, int>> presses = {
        {Qt::Key_Right, 2}, {Qt::Key_Right, 3}, {Qt::Key_Right, 3}, {Qt::Key_Left, 2},
        {Qt::Key_Down, 1},  {Qt::Key_Down, 1},  {Qt::Key_Up, 2},    {Qt::Key_Return, 2}};
    for (const auto& [key, page] : presses) {
        QTest::keyClick(spinner, key);
        QCOMPARE(spinner->value(), page);
        // Each page starts five rows further on, and the first row's caption ends in its row
        // number, so page 3 must start at 5 × 2 + 1 = 11. The last two characters are trimmed so
        // that 1 or 6 compares as well.
        QCOMPARE(firstRow().right(2).trimmed(), QString::number(5 * (page - 1) + 1));
    }
    QVERIFY(shown->isVisible());
    shown->hide();
}

// Each row names the page to open and the object name of the table or tree on it. Two rows share a
// page that holds two tables.
void TestKeyboard::tablesLetTheKeyboardOut_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("table");

    QTest::newRow("データ分析 出現回数") << "AnalysisWindow" << 0 << "countTable";
    QTest::newRow("データ分析 組み合わせ") << "AnalysisWindow" << 1 << "topPairsTable";
    QTest::newRow("データ分析 過去成績, 絞り込み") << "AnalysisWindow" << 2 << "narrowingTable";
    QTest::newRow("データ分析 過去成績, 気まぐれ") << "AnalysisWindow" << 2 << "whimTable";
    QTest::newRow("当せん照合 全履歴") << "ProposalCheckWindow" << 1 << "ownTierTable";
    QTest::newRow("当せん照合 保存した予想") << "ProposalCheckWindow" << 0 << "runsTree";
}

// From a table, Tab and Shift+Tab reach the window's other controls and come back round, the tabs
// turn with Ctrl+Tab and Ctrl+PgDn, and Esc closes the window.
void TestKeyboard::tablesLetTheKeyboardOut()
{
    QFETCH(QString, window);
    QFETCH(int, tab);
    QFETCH(QString, table);

    EveryWindow windows;
    const std::unique_ptr<QWidget> shown = windows.open(window);
    QVERIFY(showActive(shown.get()));
    if (auto* analysis = qobject_cast<ui::AnalysisWindow*>(shown.get()))
        QTRY_VERIFY_WITH_TIMEOUT(!analysis->isWorking(), 30000); // its buttons settle
    auto* tabs = static_cast<QTabWidget*>(part(shown.get(), QStringLiteral("tabs")));
    tabs->setCurrentIndex(tab);
    // The numbers and the whole-history choice are set before the table is looked up, and the next
    // check requires that table to be shown.
    if (window == QLatin1String("ProposalCheckWindow")) {
        static_cast<QLineEdit*>(part(shown.get(), QStringLiteral("ownNumbersEdit")))
            ->setText(QStringLiteral("1 2 3 4 5"));
        static_cast<QComboBox*>(part(shown.get(), QStringLiteral("drawChoice")))
            ->setCurrentIndex(0); // the whole history
    }
    QWidget* cells = part(shown.get(), table);
    QVERIFY(cells->isVisible());
    // The first push button under the buttons container stands for 閉じる, which the Tab walk must
    // reach.
    QWidget* close = part(shown.get(), QStringLiteral("buttons"))->findChild<QPushButton*>();
    QVERIFY(close);

    cells->setFocus();
    QTest::keyClick(cells, Qt::Key_Tab);
    QVERIFY2(!cells->hasFocus(), "Tab stayed in the table");
    bool reachedClose = close->hasFocus();
    // Presses Tab until the table has the focus again, at most 100 times, and notes on the way
    // whether 閉じる got it. A cycle that never returns leaves the table unfocused, and the check
    // below fails.
    for (int step = 0; step < 100 && !cells->hasFocus(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reachedClose = reachedClose || close->hasFocus();
    }
    QVERIFY2(reachedClose, "Tab never reached 閉じる");
    QVERIFY2(cells->hasFocus(), "Tab never came back round to the table");

    QTest::keyClick(cells, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY2(!cells->hasFocus(), "Shift+Tab stayed in the table");

    // Ctrl+Tab and Ctrl+PgDn must each move to the next page, wrapping from the last page to the
    // first. In a three-page widget, page 2 goes to 0. The page is reset between the two so both
    // start from the row's page.
    const int next = (tab + 1) % tabs->count();
    cells->setFocus();
    QTest::keyClick(cells, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), next);
    tabs->setCurrentIndex(tab);
    cells->setFocus();
    QTest::keyClick(cells, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), next);
    // Ctrl+PgUp is sent to the window rather than the table, and it must still turn back to the
    // row's page.
    QTest::keyClick(shown.get(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), tab);

    cells->setFocus();
    QTest::keyClick(cells, Qt::Key_Escape);
    QVERIFY2(!shown->isVisible(), "Esc did not close the window");
}

// One row per name that EveryWindow lists, so every window it can open is checked.
void TestKeyboard::controlsTakeTheirOwnClicks_data()
{
    QTest::addColumn<QString>("window");
    for (const QString& name : EveryWindow::names())
        QTest::newRow(qPrintable(name)) << name;
}

// No widget added for a screen reader or a focus mark lies over a control and takes its clicks.
void TestKeyboard::controlsTakeTheirOwnClicks()
{
    QFETCH(QString, window);
    EveryWindow windows;
    const std::unique_ptr<QWidget> shown = windows.open(window);
    QVERIFY(showActive(shown.get()));
    // Only controls that Tab can reach and that would show with the window are tried. Each one
    // gets the focus before its centre is probed, so any focus mark drawn for it is present for
    // the hit test.
    for (QWidget* control : shown->findChildren<QWidget*>()) {
        if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(shown.get()))
            continue;
        control->setFocus(); // its focus mark shows too
        const QPoint centre = control->mapTo(shown.get(), control->rect().center());
        // childAt returns the topmost visible child at that point. It must be the control itself
        // or a widget inside it.
        const QWidget* hit = shown->childAt(centre);
        QVERIFY2(hit && (hit == control || control->isAncestorOf(hit)),
                 qPrintable(control->objectName() + QStringLiteral(" is under ") +
                            (hit ? hit->objectName() : QStringLiteral("nothing"))));
    }
    shown->hide();
}

void TestKeyboard::typedDigitsChooseTheDraw_data()
{
    QTest::addColumn<QStringList>("bursts"); // typed quickly within each, with a pause between
    QTest::addColumn<bool>("open");          // typed into the dropped-down list
    QTest::addColumn<int>("draw");

    QTest::newRow("1250") << QStringList{"1250"} << false << 1250;
    // Full-width digits count as their plain values, so １２５ selects draw 125.
    QTest::newRow("full-width digits") << QStringList{"１２５"} << false << 125;
    // The pause after 12 drops those digits, so 7 alone selects draw 7.
    QTest::newRow("a pause starts over") << QStringList{"12", "7"} << false << 7;
    // With 1400 draws, 14009 matches nothing past 1400, so the longest match, 1400, stays chosen.
    QTest::newRow("past the last draw keeps the longest match")
        << QStringList{"14009"} << false << 1400;
    QTest::newRow("into the open list") << QStringList{"1250"} << true << 1250;
}

// The list shows 第N回, which Qt's own search never matches with a digit.
void TestKeyboard::typedDigitsChooseTheDraw()
{
    QFETCH(QStringList, bursts);
    QFETCH(bool, open);
    QFETCH(int, draw);

    app::AppModel model;
    model.setHistory(manyDraws(1400)); // as many as the real history
    ui::DrawCheckerWindow window(model);
    QVERIFY(showActive(&window));
    auto* list = static_cast<QComboBox*>(part(&window, QStringLiteral("drawNumberList")));
    list->setFocus();
    if (open) {
        list->showPopup();
        QTRY_VERIFY(list->view()->isVisible());
    }
    // An open list takes keys in its popup view, and a closed one takes them in the combo box
    // itself.
    QWidget* typedInto = open ? static_cast<QWidget*>(list->view()) : list;
    for (const QString& burst : bursts) {
        // Waiting longer than QApplication's keyboard input interval before each burst ends any
        // search left over from earlier keys.
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
        for (const QChar digit : burst)
            QTest::sendKeyEvent(QTest::Click, typedInto, Qt::Key_unknown, QString(digit),
                                Qt::NoModifier);
    }
    if (open) {
        // In the open list, typing only moves the current row, which is the draw number minus one
        // because draw 1 is row 0. Return then picks that row and closes the popup.
        QCOMPARE(list->view()->currentIndex().row(), draw - 1);
        QTest::keyClick(list->view(), Qt::Key_Return);
        QTRY_VERIFY(!list->view()->isVisible());
    }
    // The choice must reach the window's selected draw and the date list, whose rows run in the
    // same order as the numbers.
    QCOMPARE(list->currentIndex(), draw - 1);
    QCOMPARE(window.selectedDraw(), draw);
    QCOMPARE(static_cast<QComboBox*>(part(&window, QStringLiteral("drawDateList")))->currentIndex(),
             draw - 1);
    window.hide();
}

void TestKeyboard::focusMarksStandOut_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");

    QTest::newRow("main: number box") << "MainWindow"
                                      << "numberBox7";
    QTest::newRow("main: option button") << "MainWindow"
                                         << "whimModeButton";
    QTest::newRow("main: start button") << "MainWindow"
                                        << "startButton";
    QTest::newRow("main: すべて選択") << "MainWindow"
                                      << "selectAllButton";
    QTest::newRow("results: 閉じる") << "ResultsWindow"
                                     << "closeButton";
    QTest::newRow("results: page control") << "ResultsWindow"
                                           << "pageSpinner";
    QTest::newRow("checker: list") << "DrawCheckerWindow"
                                   << "drawNumberList";
    QTest::newRow("checker: チェック") << "DrawCheckerWindow"
                                       << "checkButton";
    QTest::newRow("schedule: OK") << "ScheduleWindow"
                                  << "okButton";
    QTest::newRow("warning: OK") << "StaleWarningWindow"
                                 << "okButton";
    QTest::newRow("login: identifier") << "LoginWindow"
                                       << "userNameEdit";
    QTest::newRow("login: password") << "LoginWindow"
                                     << "passwordEdit";
    QTest::newRow("login: ｷｬﾝｾﾙ") << "LoginWindow"
                                  << "cancelButton";
    QTest::newRow("about: OK") << "AboutWindow"
                               << "okButton";
}

// The pictures with and without the focus differ by a mark of at least 3:1 against what was
// there, all round the control: on green, the desktop style's own thin blue line does not.
// YOMIKAZU_FOCUS_PICTURES names a folder to keep both pictures in, for a look.
void TestKeyboard::focusMarksStandOut()
{
    QFETCH(QString, window);
    QFETCH(QString, control);

    EveryWindow windows;
    const std::unique_ptr<QWidget> shown = windows.open(window);
    QVERIFY(showActive(shown.get()));
    QWidget* target = part(shown.get(), control);
    // The same control is grabbed without and then with the focus, so any difference between the
    // two pictures comes from the focus mark.
    target->clearFocus();
    const QImage before = shown->grab().toImage();
    target->setFocus();
    QVERIFY(target->hasFocus());
    const QImage after = shown->grab().toImage();

    // When the variable names a folder, both pictures are saved there as PNG files named after the
    // row's data tag, for example "about: OK before.png".
    if (const QString folder = qEnvironmentVariable("YOMIKAZU_FOCUS_PICTURES"); !folder.isEmpty()) {
        const QString stem = QDir(folder).filePath(QString::fromUtf8(QTest::currentDataTag()));
        before.save(stem + QStringLiteral(" before.png"));
        after.save(stem + QStringLiteral(" after.png"));
    }

    // The mark may stand just outside the control, as the page control's does.
    const qreal scale = before.devicePixelRatio();
    // The control's rectangle is mapped to window coordinates and then to device pixels. At a
    // ratio of 2, a 100 by 30 control at (10, 20) covers 200 by 60 pixels from (40, 40) is wrong;
    // it covers 200 by 60 pixels from (20, 40).
    const QRect box(target->mapTo(shown.get(), QPoint(0, 0)), target->size());
    const QRect pixels(box.topLeft() * scale, box.size() * scale);
    // The box is widened by 3 logical pixels on every side, so a mark drawn just outside the
    // control still counts.
    const QRect around = pixels.adjusted(-3 * scale, -3 * scale, 3 * scale, 3 * scale);
    const int marked = testsupport::standingOut(before, after, around);
    // At least a 2-pixel line along the shorter sides of a box 16 pixels tall.
    const int needed = static_cast<int>(2 * 2 * 12 * scale * scale);
    // At a device pixel ratio of 1 the threshold is 2 × 2 × 12 = 48 pixels. At 2 it is four times
    // that, 192.
    QVERIFY2(marked >= needed, qPrintable(QStringLiteral("%1 pixels stand out").arg(marked)));
    // ... and on every side of it, not just one.
    const int halfX = around.center().x();
    const int halfY = around.center().y();
    // The four halves split the widened box into left and right, then top and bottom, and they
    // overlap along the centre lines. Each half needs at least one pixel that stands out, so a
    // mark on one edge only fails.
    for (const QRect& side :
         {QRect(QPoint(around.left(), around.top()), QPoint(halfX, around.bottom())),
          QRect(QPoint(halfX, around.top()), around.bottomRight()),
          QRect(around.topLeft(), QPoint(around.right(), halfY)),
          QRect(QPoint(around.left(), halfY), around.bottomRight())})
        QVERIFY2(testsupport::standingOut(before, after, side) > 0, "a side without a mark");
    shown->hide();
}

// Each row gives the colours a mark would border and the colour the choice must return. Against
// green together with the light button face, the choice is black, and black must stand out from
// both.
void TestKeyboard::focusMarkColours_data()
{
    QTest::addColumn<QList<QColor>>("touching");
    QTest::addColumn<QColor>("mark");
    const QColor green = ui::vbColor(ui::colors::Green);
    const QColor face(0xEF, 0xEF, 0xEF);
    QTest::newRow("green body") << QList<QColor>{green} << QColor(Qt::white);
    QTest::newRow("green body and a button face")
        << QList<QColor>{green, face} << QColor(Qt::black);
    QTest::newRow("white edit box") << QList<QColor>{Qt::white} << QColor(Qt::black);
    QTest::newRow("black") << QList<QColor>{Qt::black} << QColor(Qt::white);
    QTest::newRow("grey mark of the last draw")
        << QList<QColor>{ui::vbColor(ui::colors::Silver)} << QColor(Qt::black);
}

// Whatever the mark touches, it stands out at least 3:1 where either colour could.
void TestKeyboard::focusMarkColours()
{
    QFETCH(QList<QColor>, touching);
    QFETCH(QColor, mark);
    QCOMPARE(ui::focusMarkColor(touching), mark);
    for (const QColor& colour : touching)
        QVERIFY2(ui::contrastRatio(mark, colour) >= 3, qPrintable(colour.name()));
    // These checks fix the ratio's scale at its two ends: 21 for white against black and 1 for a
    // colour against itself. Green against white must come to 5.14 within 0.01.
    QCOMPARE(ui::contrastRatio(Qt::white, Qt::black), 21.0);
    QCOMPARE(ui::contrastRatio(Qt::white, Qt::white), 1.0);
    QVERIFY(qAbs(ui::contrastRatio(ui::vbColor(ui::colors::Green), Qt::white) - 5.14) < 0.01);
}

// The context-menu key or Shift+F10 in a table that sorts opens a menu of its columns; a column's
// digit sorts by it, up, and again down.
void TestKeyboard::tablesSortFromTheKeyboard()
{
    // The analysis window is built on 40 made-up draws and a fake printer, and the case works on
    // its count table.
    testsupport::FakePrinter printer;
    ui::AnalysisWindow window(manyDraws(40), printer);
    QVERIFY(showActive(&window));
    auto* table = qobject_cast<QTableWidget*>(part(&window, QStringLiteral("countTable")));
    table->setFocus();
    // Opens the column menu either with a keyboard context-menu event or with Shift+F10, then
    // presses 2. It returns the second entry's caption, read before the press because the press
    // closes the menu. It returns an empty string if no menu opened or if the menu's entries do
    // not match the table's columns one for one.
    const auto sortBySecondColumn = [table](bool menuKey) {
        // What the platform sends the focused widget for the context-menu key.
        QContextMenuEvent menuKeyEvent(QContextMenuEvent::Keyboard, QPoint(4, 4),
                                       table->mapToGlobal(QPoint(4, 4)));
        if (menuKey)
            QApplication::sendEvent(table, &menuKeyEvent);
        else
            QTest::keyClick(table, Qt::Key_F10, Qt::ShiftModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu->actions().size() != table->columnCount())
            return QString();
        const QString text = menu->actions().at(1)->text();
        QTest::keyClick(menu, Qt::Key_2);
        return text;
    };
    // The first pick sorts the second column upward. The next opening must offer the same column
    // the other way round.
    QCOMPARE(sortBySecondColumn(false), QStringLiteral("「出現回数」で並べ替え（昇順）(&2)"));
    QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), 1);
    QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(sortBySecondColumn(true), QStringLiteral("「出現回数」で並べ替え（降順）(&2)"));
    QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Choosing an entry must close the menu, leaving no popup open.
    QVERIFY(!QApplication::activePopupWidget());
    // The window is hidden only after its background work has finished, with a limit of 30
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!window.isWorking(), 30000);
    window.hide();
}

// QTEST_MAIN supplies main(), which creates the application object the widgets need and runs each
// slot.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
