#pragma once
// What the user is asked before draws are written: the draws an import adds, and draws dated on
// a day Mini Loto is not drawn.

#include <QString>

#include <vector>

#include "history/draw_entry.h"

namespace ui {

// 第1401回（2026/08/25）本数字 3 8 15 22 29・ボーナス数字 11
QString drawLine(const history::DrawResult& draw);

// 第1401回～第1417回の17件, or 第1401回の1件. `draws` holds at least one draw, oldest first.
QString rangeText(const std::vector<history::DrawResult>& draws);

// 第1401回～第1417回の17件を追加します。よろしいですか？ and the draws, as drawLine() writes
// them: the first ten, then how many more.
QString importQuestion(const std::vector<history::DrawResult>& added);

// The draws of `draws` dated on another day than the draw day, in their order.
std::vector<history::DrawResult> offDayDraws(const std::vector<history::DrawResult>& draws);

// 第1402回の抽せん日 2026/09/02 は水曜日です。… このまま追加しますか？
QString offDayQuestion(const history::DrawResult& draw);
// The same for the draws of an import: one question, the first ten draws listed with their
// weekdays, then how many more.
QString offDayQuestion(const std::vector<history::DrawResult>& offDay);

} // namespace ui
