/*
 * Fills one page from a stats::PrizeFigures: a sentence, a table of the tiers, a label of return
 * rates and a table of the 1等 prize by year. The constructor builds and lays out these widgets
 * once. setFigures rewrites every part on each call, or empties them when no draw has a known 1等
 * prize. Local helpers turn yen amounts and shares into display text and fill a table row with the
 * first cell aligned left and the figures aligned right.
 */
#include "ui/analysis/prizes_page.h"

#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "ui/analysis/page_parts.h"
#include "ui/look/game_names.h"

namespace ui {

namespace {

QString yenText(double yen)
{
    return QLocale(QLocale::Japanese).toString(static_cast<qlonglong>(std::llround(yen))) +
           QStringLiteral(" 円");
}

// Takes the share as a fraction with one decimal place kept, so 0.4567 becomes "45.7 %".
QString percent(double share)
{
    return QString::number(share * 100.0, 'f', 1) + QStringLiteral(" %");
}

// A new item is created for every cell, and the table takes ownership of it in place of any item
// already there.
void setRow(QTableWidget* table, int row, const QStringList& cells)
{
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        item->setTextAlignment((column == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        table->setItem(row, column, item);
    }
}

} // namespace

PrizesPage::PrizesPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("prizesPage"));
    sentence_ = makeSentence(this, QStringLiteral("prizesSentence"));
    tierTable_ = makeTable(this, QStringLiteral("tierPrizeTable"),
                           {QStringLiteral("等級"), QStringLiteral("理論値"),
                            QStringLiteral("実際の平均"), QStringLiteral("最低"),
                            QStringLiteral("最高"), QStringLiteral("分かっている回数")});
    tierTable_->setAccessibleName(QStringLiteral("等級ごとの実際の賞金"));
    auto* firstCaption = new QLabel(QStringLiteral("1等の賞金の移り変わり（年ごと）"), this);
    firstCaption->setObjectName(QStringLiteral("firstPrizeCaption"));
    firstPrizeTable_ = makeTable(this, QStringLiteral("firstPrizeTable"),
                                 {QStringLiteral("年"), QStringLiteral("平均"),
                                  QStringLiteral("最低"), QStringLiteral("最高"),
                                  QStringLiteral("上限に達した回"), QStringLiteral("回数")});
    firstPrizeTable_->setAccessibleName(QStringLiteral("1等の賞金の年ごとの移り変わり"));
    firstCaption->setBuddy(firstPrizeTable_);
    returns_ = new QLabel(this);
    returns_->setObjectName(QStringLiteral("returnsLabel"));
    returns_->setWordWrap(true);
    returns_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sentence_);
    layout->addWidget(tierTable_);
    layout->addWidget(returns_);
    layout->addWidget(firstCaption);
    // Only the year table gets a stretch factor, so it alone takes any spare height.
    layout->addWidget(firstPrizeTable_, 1);
}

void PrizesPage::setFigures(const stats::PrizeFigures& figures, const QString& note)
{
    // The count of draws with a known 1等 prize decides whether there is anything to show. At zero,
    // every part is emptied and the note, when given, replaces the default sentence.
    const int known = figures.tiers[0].mean.draws;
    if (known == 0) {
        sentence_->setText(note.isEmpty() ? QStringLiteral("賞金が分かっている回がありません。")
                                          : note);
        tierTable_->setRowCount(0);
        firstPrizeTable_->setRowCount(0);
        returns_->clear();
        return;
    }
    QString sentence =
        QStringLiteral("実際の賞金は当せんした口数で分けるため、回ごとに理論値と大きく違います。");
    if (figures.randomSetReturn)
        sentence += QStringLiteral("無作為に選んだ組を毎回買うと、購入額のおよそ %1 が戻りました。")
                        .arg(percent(*figures.randomSetReturn));
    if (!note.isEmpty())
        sentence += u'\n' + note;
    sentence_->setText(sentence);

    // Every tier gets a row. A tier with no known draws shows dashes for its amounts but still
    // shows its theoretical prize and a count of 0 回.
    tierTable_->setRowCount(stats::TierCount);
    for (int t = 0; t < stats::TierCount; ++t) {
        const stats::TierPrizeFigures& tier = figures.tiers[static_cast<std::size_t>(t)];
        const bool any = tier.mean.draws > 0;
        setRow(tierTable_, t,
               {tierName(stats::tierAt(t)),
                yenText(static_cast<double>(stats::TheoreticalPrizes[static_cast<std::size_t>(t)])),
                any ? yenText(tier.mean.yen) : QStringLiteral("—"),
                any ? yenText(static_cast<double>(tier.lowest)) : QStringLiteral("—"),
                any ? yenText(static_cast<double>(tier.highest)) : QStringLiteral("—"),
                QStringLiteral("%1 回").arg(grouped(tier.mean.draws))});
    }
    fitHeightToRows(tierTable_);

    // The rows keep the order of firstByYear as given, since nothing here sorts them.
    firstPrizeTable_->setRowCount(static_cast<int>(figures.firstByYear.size()));
    for (int row = 0; row < static_cast<int>(figures.firstByYear.size()); ++row) {
        const stats::FirstPrizeYear& year = figures.firstByYear[static_cast<std::size_t>(row)];
        setRow(firstPrizeTable_, row,
               {QStringLiteral("%1年").arg(year.year), yenText(year.mean.yen),
                yenText(static_cast<double>(year.lowest)),
                yenText(static_cast<double>(year.highest)),
                QStringLiteral("%1 回").arg(year.capped),
                QStringLiteral("%1 回").arg(year.mean.draws)});
    }

    QStringList lines;
    if (figures.randomSetReturn)
        lines << QStringLiteral("無作為に選んだ組の払戻率: %1（4等級とも当せんがあり賞金が分かる"
                                "%2回の平均）")
                     .arg(percent(*figures.randomSetReturn), grouped(figures.randomSetDraws));
    if (figures.soldTicketReturn)
        lines << QStringLiteral("売れた券の平均の払戻率: %1（販売実績額が分かる%2回の平均）")
                     .arg(percent(*figures.soldTicketReturn), grouped(figures.salesDraws));
    else
        lines << QStringLiteral("売れた券の平均の払戻率: 約 %1（見積もり。販売実績額が分からない"
                                "ため、当せん金の総額が販売額の約 45 % という決まりから見積もった"
                                "値です）")
                     .arg(percent(stats::PayoutShare));
    // With no sales figure, the fixed payout share is used for the average ticket. The comparison
    // below therefore always runs: a random-set return of 0.48 against a sold-ticket return of
    // 0.46 adds the line about shared prizes.
    const double sold = figures.soldTicketReturn.value_or(stats::PayoutShare);
    if (figures.randomSetReturn && *figures.randomSetReturn > sold)
        lines << QStringLiteral("無作為に選んだ組のほうが多く戻るのは、多くの人が選ぶ組ほど"
                                "当せん金を分け合うためです。");
    // The lines are joined with plain newlines, and the label wraps each one.
    returns_->setText(lines.join(u'\n'));
}

} // namespace ui
