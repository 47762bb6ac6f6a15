/*
 * Lists every draw of the shared history in a sortable, searchable table, from which one draw can
 * be corrected or the last change undone from the backup. The rows come from a DrawTableModel
 * holding the history, with a DrawFilter in front that applies the search. Table indexes are
 * therefore mapped through the filter to find draw numbers. followHistory reloads the rows
 * whenever the model reports a history change. changeRows wraps every row change so the current
 * draw stays selected and the count and the correct button keep up. Writes go through the
 * AppModel, which may refuse them; failures show as warnings and successes in the status label.
 */
#include "ui/draw_list/draw_list_window.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "app/app_model.h"
#include "ui/draw_list/correct_draw_dialog.h"
#include "ui/draw_list/draw_table_model.h"
#include "ui/look/accessibility.h"
#include "ui/look/look.h"
#include "ui/widgets/message_box.h"

namespace ui {

namespace {

// Only this many corrected draws are named one by one when a return to the backup is described;
// the rest are counted in a single line.
constexpr int ListedChanges = 10;

QString counted(int draws)
{
    // Groups the digits in the Japanese locale, so 1400 becomes "1,400回分".
    return QLocale(QLocale::Japanese).toString(draws) + QStringLiteral("回分");
}

QString drawRange(int first, int last)
{
    // A single draw reads 第5回, and a range reads 第5回～第7回.
    return first == last ? QStringLiteral("第%1回").arg(first)
                         : QStringLiteral("第%1回～第%2回").arg(first).arg(last);
}

// What going back to `backup` does to `now`, a line a change: draws that read otherwise, then
// draws that come back or go. The first ListedChanges corrected draws are named.
QStringList backupChanges(const history::DrawHistory& now, const history::DrawHistory& backup)
{
    QStringList lines;
    int unlisted = 0;
    // Draws up to the length of the shorter history are compared one by one, because past that
    // point a draw exists in only one of the two.
    const int shared = std::min<int>(now.drawCount(), backup.drawCount());
    for (int d = 1; d <= shared; ++d) {
        if (now.draw(d) == backup.draw(d))
            continue;
        if (lines.size() < ListedChanges)
            lines << QStringLiteral("・") + drawSummary(backup.draw(d), d) +
                         QStringLiteral(" に戻ります");
        else
            ++unlisted;
    }
    // Example: now holds 1400 draws and the backup 1398, and 13 of the first 1398 differ. Ten
    // lines name those draws, one line says ほかに3回分, and the last says 第1399回～第1400回（2回分）がなくなります.
    if (unlisted > 0)
        lines << QStringLiteral("・ほかに%1が戻ります").arg(counted(unlisted));
    if (backup.drawCount() > shared)
        lines << QStringLiteral("・%1（%2）が戻ります")
                     .arg(drawRange(shared + 1, backup.drawCount()),
                          counted(backup.drawCount() - shared));
    if (now.drawCount() > shared)
        lines << QStringLiteral("・%1（%2）がなくなります")
                     .arg(drawRange(shared + 1, now.drawCount()),
                          counted(now.drawCount() - shared));
    return lines;
}

QLabel* wrappedLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

DrawListWindow::DrawListWindow(app::AppModel& model, const history::Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), clock_(clock)
{
    setObjectName(QStringLiteral("DrawListWindow"));
    setWindowTitle(QStringLiteral("抽せん結果一覧"));
    setWindowIcon(programIcon());

    draws_ = new DrawTableModel(this);
    // The filter sits between the model and the view, so view rows are filter rows and must be
    // mapped to reach a draw.
    shown_ = new DrawFilter(draws_, this);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("drawTable"));
    table_->setAccessibleName(QStringLiteral("抽せん結果の一覧"));
    table_->setModel(shown_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control; the arrows move between cells.
    table_->setTabKeyNavigation(false);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setWordWrap(false);
    table_->verticalHeader()->setVisible(false);
    table_->setSortingEnabled(true);
    // The columns are measured before the layout is built, because the window's opening width
    // depends on them.
    const int columnsWidth = sizeColumns();

    readOnlyLabel_ = wrappedLabel(QStringLiteral("readOnlyLabel"), this);
    statusLabel_ = wrappedLabel(QStringLiteral("statusLabel"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildSearchBar());
    layout->addWidget(readOnlyLabel_);
    layout->addWidget(table_, 1);
    layout->addWidget(statusLabel_);
    layout->addWidget(buildButtons());

    // The tab order follows the layout, from the search bar through the table to the buttons.
    setTabOrder(searchEdit_, sortColumnChoice_);
    setTabOrder(sortColumnChoice_, sortOrderChoice_);
    setTabOrder(sortOrderChoice_, table_);
    setTabOrder(table_, correctButton_);
    setTabOrder(correctButton_, undoButton_);
    setTabOrder(undoButton_, closeButton_);

    // Sorting by a header click or by the combos both end in showSort, so the combos always show
    // the table's actual sort.
    connect(table_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &DrawListWindow::showSort);
    // Activating a row by double-click or Enter opens the correction dialog, just as the button
    // does.
    connect(table_, &QTableView::activated, this, &DrawListWindow::correctCurrentDraw);
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DrawListWindow::updateCorrectButton);
    connect(&model_, &app::AppModel::historyChanged, this, &DrawListWindow::followHistory);
    closeOnEscape(this);
    pressFocusedButtonOnEnter(this);

    // Sorting before the first fill puts the newest draw on top and, through showSort, sets the
    // combos to match.
    table_->sortByColumn(DrawTableModel::NumberColumn, Qt::DescendingOrder);
    // Loads the rows and the read-only notice, and makes the top row current when there are rows.
    followHistory();

    // As wide as the columns, as tall as forty lines, within the screen.
    QSize size(std::max(columnsWidth, sizeHint().width()) + fontMetrics().height() * 2,
               fontMetrics().height() * 40);
    // Example: at a line height of 16 pixels, the window asks for 640 pixels of height and the
    // column width plus 32.
    openCentred(this, size);
}

// Each column as wide as the widest text it can ever hold, so neither a search nor a new draw
// changes the widths. The window opens as wide as the columns, yet may be made narrower (the
// table then scrolls): with a large desktop font they can be wider than the screen.
int DrawListWindow::sizeColumns()
{
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    const QFontMetrics metrics = table_->fontMetrics();
    const int padding = metrics.height();
    // The total starts with both frame edges and a vertical scroll bar, so the columns fit beside
    // them at the opening width.
    int width = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < DrawTableModel::ColumnCount; ++column) {
        const QString widest = column == DrawTableModel::NumberColumn ? QStringLiteral("0000")
                               : column == DrawTableModel::DateColumn ? QStringLiteral("0000/00/00")
                                                                      : QStringLiteral("00");
        // The header's text leaves room for the sort mark.
        const QString title = draws_->headerData(column, Qt::Horizontal).toString();
        // Example: for the date column, the sample 0000/00/00 plus one line height is compared
        // with the title plus two line heights, and the larger of the two is used.
        const int size = std::max(header->fontMetrics().horizontalAdvance(title) + 2 * padding,
                                  metrics.horizontalAdvance(widest) + padding);
        header->resizeSection(column, size);
        width += size;
    }
    return width;
}

QWidget* DrawListWindow::buildSearchBar()
{
    auto* bar = new QWidget(this);
    searchEdit_ = new QLineEdit(bar);
    searchEdit_->setObjectName(QStringLiteral("searchEdit"));
    searchEdit_->setAccessibleName(QStringLiteral("検索"));
    searchEdit_->setPlaceholderText(QStringLiteral("例：1400回　または　5 12 27"));
    searchEdit_->setClearButtonEnabled(true);
    auto* searchCaption = new QLabel(QStringLiteral("検索(&F)："), bar);
    searchCaption->setBuddy(searchEdit_);

    sortColumnChoice_ = new QComboBox(bar);
    sortColumnChoice_->setObjectName(QStringLiteral("sortColumnChoice"));
    sortColumnChoice_->setAccessibleName(QStringLiteral("並べ替える列"));
    for (int column = 0; column < DrawTableModel::ColumnCount; ++column)
        sortColumnChoice_->addItem(draws_->headerData(column, Qt::Horizontal).toString());
    auto* sortCaption = new QLabel(QStringLiteral("並べ替え(&S)："), bar);
    sortCaption->setBuddy(sortColumnChoice_);
    sortOrderChoice_ = new QComboBox(bar);
    sortOrderChoice_->setObjectName(QStringLiteral("sortOrderChoice"));
    sortOrderChoice_->setAccessibleName(QStringLiteral("並べ替えの向き"));
    sortOrderChoice_->addItem(QStringLiteral("大きい順（新しい順）"), Qt::DescendingOrder);
    sortOrderChoice_->addItem(QStringLiteral("小さい順（古い順）"), Qt::AscendingOrder);

    auto* hint = wrappedLabel(QStringLiteral("searchHint"), bar);
    hint->setText(QStringLiteral("数字を空白で区切って入れると、それをすべて本数字に含む回を、"
                                 "「1400回」や「2026/08/18」と入れるとその回を表示します。"));
    countLabel_ = wrappedLabel(QStringLiteral("countLabel"), bar);

    auto* row = new QHBoxLayout;
    row->addWidget(searchCaption);
    row->addWidget(searchEdit_, 1);
    row->addSpacing(fontMetrics().height());
    row->addWidget(sortCaption);
    row->addWidget(sortColumnChoice_);
    row->addWidget(sortOrderChoice_);
    auto* layout = new QVBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(hint);
    layout->addWidget(countLabel_);

    connect(searchEdit_, &QLineEdit::textChanged, this, &DrawListWindow::searchEdited);
    // Enter takes the keyboard to what was found.
    connect(searchEdit_, &QLineEdit::returnPressed, table_, [this] {
        table_->setFocus();
        // When nothing is current, the first found row is selected so the arrow keys start from
        // it.
        if (!table_->currentIndex().isValid())
            table_->selectRow(0);
    });
    // activated is emitted only on a user's choice, never when showSort sets the combos, so
    // sortChosen and showSort cannot feed each other.
    connect(sortColumnChoice_, &QComboBox::activated, this, &DrawListWindow::sortChosen);
    connect(sortOrderChoice_, &QComboBox::activated, this, &DrawListWindow::sortChosen);
    return bar;
}

QWidget* DrawListWindow::buildButtons()
{
    auto* bar = new QWidget(this);
    correctButton_ = new QPushButton(QStringLiteral("修正(&E)…"), bar);
    correctButton_->setObjectName(QStringLiteral("correctButton"));
    undoButton_ = new QPushButton(QStringLiteral("元に戻す(&U)…"), bar);
    undoButton_->setObjectName(QStringLiteral("undoButton"));
    closeButton_ = new QPushButton(QStringLiteral("閉じる(&C)"), bar);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(correctButton_);
    layout->addWidget(undoButton_);
    layout->addStretch(1);
    layout->addWidget(closeButton_);
    connect(correctButton_, &QPushButton::clicked, this, &DrawListWindow::correctCurrentDraw);
    connect(undoButton_, &QPushButton::clicked, this, &DrawListWindow::undoLastChange);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    return bar;
}

std::optional<int> DrawListWindow::currentDraw() const
{
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    // The filter row is mapped back to the model row, and DrawTableModel turns that row into the
    // draw number.
    return DrawTableModel::drawNumber(shown_->mapToSource(current).row());
}

void DrawListWindow::selectDraw(int number)
{
    // Model row number - 1 holds the draw. The index is invalid when the search hides that draw,
    // and then nothing is selected.
    const QModelIndex at =
        shown_->mapFromSource(draws_->index(number - 1, DrawTableModel::NumberColumn));
    if (at.isValid())
        table_->selectRow(at.row());
}

// The rows change under the current draw: it stays current while it is shown, else the top row.
void DrawListWindow::changeRows(const std::function<void()>& change)
{
    // The draw number is read before the change, because afterwards the same row position may hold
    // another draw.
    const std::optional<int> current = currentDraw();
    change();
    if (current)
        selectDraw(*current);
    // Falls back to the top row when the draw is now hidden or none was current; an empty table is
    // left with no selection.
    if (!table_->currentIndex().isValid() && shown_->rowCount() > 0)
        table_->selectRow(0);
    updateCount();
    updateCorrectButton();
}

void DrawListWindow::followHistory()
{
    changeRows([this] { draws_->setHistory(model_.history()); });
    const std::optional<QString> refusal = model_.writeRefusal();
    // Any \r\n line ends in the refusal become \n in the label, while the warning in
    // correctCurrentDraw shows the text unchanged.
    readOnlyLabel_->setText(refusal ? refusal->split(QStringLiteral("\r\n")).join(u'\n')
                                    : QString());
    readOnlyLabel_->setVisible(refusal.has_value());
}

void DrawListWindow::searchEdited()
{
    // Each edit reparses the whole query and refilters, and the current draw is kept when it still
    // matches.
    changeRows([this] { shown_->setQuery(parseDrawQuery(searchEdit_->text())); });
}

void DrawListWindow::updateCorrectButton()
{
    // A history that failed to load cannot be corrected, even when a row is current.
    correctButton_->setEnabled(!model_.loadFailed() && currentDraw().has_value());
}

void DrawListWindow::updateCount()
{
    const int all = draws_->rowCount();
    QString text;
    // A query problem is reported ahead of any count, followed by the sentence saying that every
    // draw is shown.
    if (!shown_->query().problem.isEmpty())
        text = shown_->query().problem + QStringLiteral("すべての回を表示しています。");
    else if (all == 0)
        text = QStringLiteral("抽せん結果はまだ1回分もありません。");
    else if (shown_->query().isEmpty())
        text = QStringLiteral("%1を表示しています。").arg(counted(all));
    else
        text = QStringLiteral("%1のうち、%2が見つかりました。")
                   .arg(counted(all), counted(shown_->rowCount()));
    // The text is set and announced only when it changes, so an edit that finds the same draws
    // announces nothing again.
    if (text != countLabel_->text()) {
        countLabel_->setText(text);
        announce(countLabel_, text);
    }
}

void DrawListWindow::sortChosen()
{
    // The order combo holds the Qt::SortOrder as item data. Its column index matches the table
    // column, because both list the headers in the same order.
    const auto order = static_cast<Qt::SortOrder>(sortOrderChoice_->currentData().toInt());
    table_->sortByColumn(sortColumnChoice_->currentIndex(), order);
}

void DrawListWindow::showSort(int column, Qt::SortOrder order)
{
    // Both combos are blocked while they are set to match the header, so they emit nothing during
    // the update.
    const QSignalBlocker columnBlocker(sortColumnChoice_);
    const QSignalBlocker orderBlocker(sortOrderChoice_);
    sortColumnChoice_->setCurrentIndex(column);
    sortOrderChoice_->setCurrentIndex(sortOrderChoice_->findData(order));
    // Keeps the current row in view after the rows are reordered.
    if (const QModelIndex current = table_->currentIndex(); current.isValid())
        table_->scrollTo(current);
}

void DrawListWindow::report(const QString& text)
{
    statusLabel_->setText(text);
    announce(statusLabel_, text);
}

void DrawListWindow::correctCurrentDraw()
{
    // The refusal is checked before the dialog opens, so the user types no correction that could
    // not be written.
    if (const auto refusal = model_.writeRefusal()) {
        showMessage(this, *refusal, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    const std::optional<int> number = currentDraw();
    if (!number)
        return;
    const history::DrawHistory& draws = model_.history();
    CorrectDrawDialog dialog(draws, model_.prizes(), *number, clock_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.drawChanged()) {
        // The draw is replaced in a copy, and the whole copy is handed to the model.
        history::DrawHistory next = draws;
        next.replace(*number, dialog.corrected());
        if (const auto failure = model_.replaceHistory(std::move(next))) {
            showMessage(this, *failure, MessageButtons::Ok, MessageIcon::Warning);
            return;
        }
    }
    // The prizes are saved only after the draw. If they then fail, the message first says the draw
    // itself was already corrected.
    if (dialog.prizesChanged()) {
        if (const auto failure = model_.setDrawPrizes(dialog.correctedPrizes())) {
            showMessage(this,
                        (dialog.drawChanged()
                             ? QStringLiteral("第%1回の抽せん結果は修正しましたが、賞金は保存"
                                              "できませんでした。\r\n")
                                   .arg(*number)
                             : QString()) +
                            *failure,
                        MessageButtons::Ok, MessageIcon::Warning);
            // Reselecting the draw keeps the corrected row current even when only the prizes
            // failed.
            selectDraw(*number);
            return;
        }
    }
    selectDraw(*number);
    report(dialog.drawChanged() ? QStringLiteral("第%1回の抽せん結果を修正しました。").arg(*number)
                                : QStringLiteral("第%1回の賞金を修正しました。").arg(*number));
}

void DrawListWindow::undoLastChange()
{
    // A history that failed to load has no change to undo, so its backup is offered to replace it
    // instead.
    if (model_.loadFailed()) {
        restoreDamaged();
        return;
    }
    auto backup = model_.readBackup();
    if (const auto* failure = std::get_if<QString>(&backup)) {
        showMessage(this, *failure, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    history::DrawHistory& earlier = std::get<history::DrawHistory>(backup);
    const QStringList changes = backupChanges(model_.history(), earlier);
    // A backup identical to the current history is reported without asking anything.
    if (changes.isEmpty()) {
        showMessage(this,
                    QStringLiteral("バックアップは今の内容と同じです。戻す変更はありません。"));
        return;
    }
    const QString question =
        QStringLiteral("過去分析用データを、最後の変更の前の内容（バックアップ、第%1回まで）に"
                       "戻します。\r\n")
            .arg(earlier.drawCount()) +
        changes.join(QStringLiteral("\r\n")) +
        QStringLiteral("\r\n今の内容はバックアップとして残ります。よろしいですか？");
    if (showMessage(this, question, MessageButtons::NoYes, MessageIcon::Warning) !=
        QMessageBox::Yes)
        return;
    // The count is taken before earlier is moved into the model, for the report below.
    const int drawCount = earlier.drawCount();
    if (const auto failure = model_.returnToBackup(std::move(earlier))) {
        showMessage(this, *failure, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    report(QStringLiteral("最後の変更の前の内容（第%1回まで）に戻しました。"
                          "もう一度「元に戻す」を選ぶと、戻す前の内容に戻ります。")
               .arg(drawCount));
}

// A history that failed to load is never written; its backup can take its place, the damaged
// file kept beside it.
void DrawListWindow::restoreDamaged()
{
    // The backup's draw count is absent when no readable backup exists, and otherwise is shown in
    // both the question and the report.
    const std::optional<int> held = model_.backupDrawCount();
    if (!held) {
        showMessage(
            this,
            QStringLiteral("読み込めるバックアップ「%1」がないため、戻せません。")
                .arg(QDir::toNativeSeparators(formats::historyBackupPath(model_.historyFile()))),
            MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    const QString question =
        QStringLiteral("読み込めなかった過去分析用データを、バックアップ（第%1回まで）から"
                       "戻します。読み込めなかったファイルは別の名前で残ります。"
                       "よろしいですか？")
            .arg(*held);
    if (showMessage(this, question, MessageButtons::NoYes, MessageIcon::Warning) !=
        QMessageBox::Yes)
        return;
    // keptAs names where the unreadable file was kept, and is shown to the user in the report.
    const app::AppModel::Restore restored = model_.restoreBackup();
    if (restored.failure) {
        showMessage(this, *restored.failure, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    report(QStringLiteral("バックアップ（第%1回まで）から戻しました。読み込めなかったファイルは"
                          "「%2」として残しました。")
               .arg(*held)
               .arg(QDir::toNativeSeparators(restored.keptAs)));
}

} // namespace ui
