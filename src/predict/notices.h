#pragma once
// The status texts of a run. UTF-8, lines joined by CR LF, no trailing line break.

#include <string>

#include "predict/prediction_table.h"

namespace predict {

inline constexpr const char* LineBreak = "\r\n";
inline constexpr const char* GoodLuckLine = "Good Luck！！！"; // full-width

std::string whimNotice();
std::string staleNotice();
// formattedNextDrawDate is the next draw's date in the user's short date format.
std::string nextDrawNotice(int nextDrawNumber, const std::string& formattedNextDrawDate);

} // namespace predict
