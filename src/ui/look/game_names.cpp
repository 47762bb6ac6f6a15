#include "ui/look/game_names.h"

#include <QLocale>

#include "wheel/odds.h"

namespace ui {

QString methodName(game::Method method)
{
    switch (method) {
    case game::Method::DataNarrowing:
        return QStringLiteral("データ絞込モード");
    case game::Method::Wheel:
        return QStringLiteral("組み合わせ保証");
    case game::Method::Whim:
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
    case stats::Tier::None:
        break;
    }
    return QStringLiteral("はずれ");
}

QString costText(long long sets)
{
    const QLocale japanese(QLocale::Japanese);
    return QStringLiteral("%1組　%1×%2円＝%3円")
        .arg(japanese.toString(sets), japanese.toString(wheel::SetPrice),
             japanese.toString(sets * wheel::SetPrice));
}

} // namespace ui
