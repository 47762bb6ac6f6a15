/*
 * Turns the game's methods, prize tiers, draws, popularity figures and costs into the Japanese
 * texts the windows show. The functions keep no state, and each builds its text from its argument
 * alone.
 */
#include "ui/look/game_names.h"

#include <QLocale>

#include <cmath>

#include "ui/look/dates.h"

namespace ui {

QString methodName(game::Method method)
{
    switch (method) {
    case game::Method::DataNarrowing:
        return QStringLiteral("データ絞込モード");
    case game::Method::Wheel:
        return QStringLiteral("組み合わせ保証");
    case game::Method::Whim:
        // Whim breaks out so it shares the fallback below with any value the switch does not list.
        break;
    }
    return QStringLiteral("気まぐれモード");
}

QString tierName(stats::Tier tier)
{
    switch (tier) {
    case stats::Tier::First:
        return QStringLiteral("1等");
    case stats::Tier::Second:
        return QStringLiteral("2等");
    case stats::Tier::Third:
        return QStringLiteral("3等");
    case stats::Tier::Fourth:
        return QStringLiteral("4等");
    // None, like any value the switch does not list, falls through to the losing text.
    case stats::Tier::None:
        break;
    }
    return QStringLiteral("はずれ");
}

QString drawHeading(const app::DrawTarget& target)
{
    // A draw number of zero or below means the draw is unknown, so no heading is made.
    if (target.number <= 0)
        return {};
    if (!target.date)
        return QStringLiteral("第%1回分").arg(target.number);
    return QStringLiteral("第%1回（%2）分")
        .arg(target.number)
        .arg(toQDate(*target.date).toString(QStringLiteral("yyyy/MM/dd")));
}

QString popularityText(double crowding)
{
    // One decimal is kept below 9.95, so 0.73 gives "0.7". From 9.95 up, one decimal would read
    // "10.0", so the whole rounded number is used instead, and 12.4 gives "12".
    const QString figure = crowding < 9.95 ? QString::number(crowding, 'f', 1)
                                           : QString::number(std::lround(crowding));
    return QStringLiteral("1等の当せん口数の予想: 平均の%1倍").arg(figure);
}

QString costText(long long sets)
{
    const QLocale japanese(QLocale::Japanese);
    return QStringLiteral("%1組　%1×%2円＝%3円")
        .arg(japanese.toString(sets), japanese.toString(game::SetPrice),
             japanese.toString(sets * game::SetPrice));
}

} // namespace ui
