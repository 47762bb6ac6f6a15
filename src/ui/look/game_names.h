#pragma once
// What the windows call the game's methods, prizes and draws.

#include <QString>

#include "app/draw_target.h"
#include "game/game.h"
#include "game/prize_tier.h"

namespace ui {

QString methodName(game::Method method); // "データ絞込モード", "気まぐれモード", "組み合わせ保証"
QString tierName(stats::Tier tier); // "1等" .. "4等", "はずれ"
// 第1401回（2026/08/25）分, 第1401回分 without a date; empty when the draw is not known.
QString drawHeading(const app::DrawTarget& target);
// 人気度 of a set: "1等の当せん口数の予想: 平均の0.7倍", from the expected co-winners against the
// average set's.
QString popularityText(double crowding);
// What `sets` sets cost: "15組　15×200円＝3,000円".
QString costText(long long sets);

} // namespace ui
