#pragma once
// How 当せん照合 writes draws, prizes and money, shared by its runs list and its own-numbers tab.

#include <QColor>
#include <QDate>
#include <QString>

#include <optional>

#include "formats/proposal_log.h"
#include "stats/proposal_check.h"

namespace ui {

// Marker colours behind black text; the tier column says the same in words.
inline const QColor MainHitColor(0xFF, 0xE0, 0x66);
inline const QColor BonusHitColor(0xA8, 0xD8, 0xFF);

QString yen(qint64 amount);                              // "3,000 円"
QString signedYen(qint64 amount);                        // "+3,000 円", "-600 円"
QString drawName(int number, std::optional<QDate> date); // "第3回（2018/12/04）"
// "3等 ×1、4等 ×2", best first; "なし" when nothing won.
QString tiersText(const stats::TierCounts& counts);

// The run's caption, a line each: the draw and the method (with a wheel's guarantee), then what
// it won (tiers and yen, from `balance`) or why it waits, then the draw's numbers, the cost and
// when it was kept.
QString runCaption(const formats::ProposalRecord& record, const stats::RunOutcome& outcome,
                   const stats::Balance& balance = {});

} // namespace ui
