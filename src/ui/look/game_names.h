#pragma once
// What the windows call the game's methods and prizes.

#include <QString>

#include "game/game.h"
#include "game/prize_tier.h"

namespace ui {

QString methodName(game::Method method); // "データ絞込モード", "気まぐれモード", "組み合わせ保証"
QString tierName(stats::Tier tier); // "1等" .. "4等", "はずれ"
// What `sets` sets cost: "15組　15×200円＝3,000円".
QString costText(long long sets);

} // namespace ui
