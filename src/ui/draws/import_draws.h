#pragma once
// 抽せん結果の取り込み: draws read from result files the user chooses, merged into the history
// and saved in one write after the user agrees.

#include <QStringList>

#include <functional>

#include "app/history_editor.h"
#include "history/draw_calendar.h"

class QWidget;

namespace ui {

// Asks for one or more result files, then imports them as below. Does nothing when none is chosen.
void chooseAndImportDraws(QWidget* parent, app::HistoryEditor& editor, const history::Clock& clock);

// Reads and merges `files` on a worker thread; a modal progress dialog with 中止 shows when that
// takes longer than a moment, and 中止 ends the import without a word. Then, after asking
// "第A回～第B回のN件を追加します。" with the draws listed (and first about any draw not dated on a
// Tuesday), replaces the history once. A file that cannot be read, a conflict, a gap or a draw
// dated after `clock`'s today is reported and writes nothing. True when the history changed.
bool importDraws(QWidget* parent, app::HistoryEditor& editor, const history::Clock& clock,
                 const QStringList& files);

// Test hook: the worker calls `pause` before it reads the files, so a test can act on the
// progress dialog while the import waits. An empty function ends the pause.
void setImportPause(std::function<void()> pause);

} // namespace ui
