#pragma once
// 抽せん結果の取り込み: draws read from result files the user chooses, merged into the history
// and saved in one write after the user agrees.

#include <QStringList>

#include "app/history_editor.h"
#include "history/draw_calendar.h"

class QWidget;

namespace ui {

// Asks for one or more result files, then imports them as below. Does nothing when none is chosen.
void chooseAndImportDraws(QWidget* parent, app::HistoryEditor& editor, const history::Clock& clock);

// Reads `files`, merges their draws and, after asking "第A回～第B回のN件を追加します。", replaces
// the history once. A file that cannot be read, a conflict, a gap or a draw dated after `clock`'s
// today is reported and writes nothing. True when the history changed.
bool importDraws(QWidget* parent, app::HistoryEditor& editor, const history::Clock& clock,
                 const QStringList& files);

} // namespace ui
