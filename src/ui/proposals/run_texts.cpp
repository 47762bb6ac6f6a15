/*
 * Builds the Japanese text shown for a kept proposal run: yen amounts with Japanese digit
 * grouping, draw names, lists of the tiers won, and a caption of several lines. runCaption puts
 * the draw name and method on its first line, then picks its lower lines by the outcome's state,
 * drawing on tiersText, yen, signedYen and the local helpers for the draw's numbers and the
 * method.
 */
#include "ui/proposals/run_texts.h"

#include <QLocale>
#include <QStringList>

#include "ui/look/dates.h"
#include "ui/look/game_names.h"
#include "wheel/guarantee.h"

namespace ui {

namespace {

QString drawNumbersText(const stats::Draw& draw)
{
    QStringList mains;
    for (int n : draw.mains)
        mains << QString::number(n);
    QString text = QStringLiteral("当せん番号 ") + mains.join(u' ');
    if (draw.bonus > 0)
        text += QStringLiteral("　ボーナス %1").arg(draw.bonus);
    return text;
}

// "組み合わせ保証 3/4（当せん数字が4個プールに入れば、どれかの組で3個一致）"
QString methodText(const formats::ProposalRecord& record)
{
    QString text = methodName(record.mode);
    // Without a guarantee the method's name stands alone.
    if (record.guarantee.isEmpty())
        return text;
    text += u' ' + record.guarantee;
    // The plain-words description in parentheses is added only when the guarantee string parses;
    // an unparsable one stays as raw text.
    if (const auto guarantee = wheel::parseGuarantee(record.guarantee.toStdString()))
        text += QStringLiteral("（%1）").arg(QString::fromStdString(wheel::describe(*guarantee)));
    return text;
}

} // namespace

QString yen(qint64 amount)
{
    return QLocale(QLocale::Japanese).toString(amount) + QStringLiteral(" 円");
}

QString signedYen(qint64 amount)
{
    // Only positive amounts get "+"; QLocale writes the minus for negative ones, and zero gives "0
    // 円" with no sign.
    return (amount > 0 ? QStringLiteral("+") : QString()) + yen(amount);
}

QString drawName(int number, std::optional<QDate> date)
{
    QString name = QStringLiteral("第%1回").arg(number);
    if (date)
        name += QStringLiteral("（%1）").arg(shortDate(*date));
    return name;
}

QString tiersText(const stats::TierCounts& counts)
{
    QStringList hits;
    // Tiers come in tierAt order and are looked up by their enum value; tiers with a zero count
    // are left out.
    for (int i = 0; i < stats::TierCount; ++i) {
        const stats::Tier tier = stats::tierAt(i);
        if (const int count = counts[static_cast<std::size_t>(tier)]; count > 0)
            hits << QStringLiteral("%1 ×%2").arg(tierName(tier)).arg(count);
    }
    return hits.isEmpty() ? QStringLiteral("なし") : hits.join(QStringLiteral("、"));
}

QString runCaption(const formats::ProposalRecord& record, const stats::RunOutcome& outcome,
                   const stats::Balance& balance)
{
    // Converted to local time so that both the comparison with the draw date and the HH:mm shown
    // use the local day.
    const QDateTime saved = record.savedAt.toLocalTime();
    // What the run won comes right under the draw's name: a narrow window cuts lines at their
    // ends.
    QStringList lines{drawName(record.drawNumber, record.drawDate) + u'　' + methodText(record)};
    // A run made from a history that had missed draws can be kept after its draw took place;
    // its prize says nothing about the method.
    if (record.drawDate && saved.date() > *record.drawDate)
        lines.first() += QStringLiteral("　※抽せん日より後に保存");
    // The cost follows the number of sets; the count itself is shown only when it differs from
    // SetsPerRun, so 10 sets add "（10 組）".
    QString bought = QStringLiteral("購入額 %1").arg(yen(stats::runCost(record.sets.size())));
    if (record.sets.size() != static_cast<std::size_t>(game::SetsPerRun))
        bought += QStringLiteral("（%1 組）").arg(record.sets.size());
    bought += QStringLiteral("　保存 %1 %2")
                  .arg(shortDate(saved.date()), saved.time().toString(QStringLiteral("HH:mm")));
    switch (outcome.state) {
    case stats::RunState::Waiting:
        lines << QStringLiteral("抽せん待ち") << bought;
        break;
    case stats::RunState::DateDiffers:
        // This state reads both outcome.historyDate and record.drawDate, so it must only arise
        // when both are set.
        lines << QStringLiteral("照合できません: 履歴の第%1回は %2 の抽せんで、記録の日付（%3）"
                                "と違います。")
                     .arg(record.drawNumber)
                     .arg(shortDate(*outcome.historyDate), shortDate(*record.drawDate))
              << bought;
        break;
    case stats::RunState::Checked:
        // A note is added when any win was counted at its theoretical value; the draw's numbers
        // then share the last line with the purchase text.
        lines << QStringLiteral("当せん: %1　当せん金 %2%3　収支 %4")
                     .arg(tiersText(outcome.tiers), yen(balance.won),
                          balance.theoreticalWins > 0 ? QStringLiteral("（理論値を含む）")
                                                      : QString(),
                          signedYen(balance.net()))
              << drawNumbersText(outcome.draw) + u'　' + bought;
        break;
    }
    return lines.join(u'\n');
}

} // namespace ui
