#pragma once
// The history file as the program writes it: the layout it has always had, one record a line.

#include <string>
#include <string_view>

#include "history/draw_history.h"

namespace history {

enum class LineBreak { CrLf, Lf };

// Every draw as `1,"330316",4,7,9,14,30,-23` followed by `lineBreak`: the items as stored, the
// date code quoted. A date code holding a quote or a line break would not read back the same; the
// writer checks that by reading the text back before it replaces anything.
std::string formatDrawHistory(const DrawHistory& history, LineBreak lineBreak);

// The line break a history file already uses, so a rewrite keeps it: LF when the first line
// break is a bare LF, CR LF otherwise and for text with none.
LineBreak lineBreakOf(std::string_view text);

} // namespace history
