#pragma once
// Quoting what a user's file holds in a message: never more than a person would read.

#include <string>
#include <string_view>

namespace game {

// At most `maxCodePoints` characters of UTF-8 `text`, with "…" when cut, so a message never
// carries a whole runaway item.
std::string excerpt(std::string_view text, int maxCodePoints = 20);

} // namespace game
