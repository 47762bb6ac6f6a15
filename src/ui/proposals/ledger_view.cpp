/*
 * Formats stats::Balance and stats::Ledger figures as Japanese text for the check window.
 * balanceText gives one line of cost, winnings, net and rate. makeLedgerTable makes an empty
 * read-only table of five columns, and showLedger fills it with a row per year and a final total
 * row. theoreticalNote explains figures counted at theoretical amounts, matching the ※ that
 * showLedger puts on such winnings.
 */
#include "ui/proposals/ledger_view.h"

#include <QHeaderView>
#include <QLocale>
#include <QStringList>
#include <QTableWidget>

#include "ui/look/game_names.h"
#include "ui/proposals/run_texts.h"

namespace ui {

namespace {

QString rateText(const stats::Balance& balance)
{
    // Nothing bought means no rate, so a dash is shown rather than dividing by zero.
    if (balance.cost == 0)
        return QStringLiteral("—");
    // The rate is shown as a percentage with one decimal, in Japanese number formatting; a rate of
    // 3.1333 shows as 313.3%.
    return QLocale(QLocale::Japanese).toString(100.0 * balance.returnRate(), 'f', 1) + u'%';
}

} // namespace

QString balanceText(const stats::Balance& balance)
{
    return QStringLiteral("購入額 %1　当せん金 %2　収支 %3　払戻率 %4")
        .arg(yen(balance.cost), yen(balance.won), signedYen(balance.net()), rateText(balance));
}

QTableWidget* makeLedgerTable(const QString& objectName, const QString& accessibleName)
{
    // The table has no parent; it belongs to whichever layout or widget the caller adds it to.
    auto* table = new QTableWidget(0, 5);
    table->setObjectName(objectName);
    table->setAccessibleName(accessibleName);
    // The five labels match, in order, the five cells showLedger writes per row.
    table->setHorizontalHeaderLabels({QStringLiteral("口数"), QStringLiteral("購入額"),
                                      QStringLiteral("当せん金"), QStringLiteral("収支"),
                                      QStringLiteral("払戻率")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control; the arrows move between cells.
    table->setTabKeyNavigation(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return table;
}

void showLedger(QTableWidget* table, const stats::Ledger& ledger)
{
    const QLocale locale(QLocale::Japanese);
    QStringList rows;
    std::vector<const stats::Balance*> balances;
    // Years come in the order ledger.years gives them; the pointers into ledger are used only
    // within this call.
    for (const auto& [year, balance] : ledger.years) {
        rows << QStringLiteral("%1年").arg(year);
        balances.push_back(&balance);
    }
    rows << QStringLiteral("合計");
    balances.push_back(&ledger.total);

    // Setting the row count drops rows from an earlier, longer ledger; setItem replaces each
    // cell's old item, so the table can be refilled as often as needed.
    table->setRowCount(static_cast<int>(rows.size()));
    table->setVerticalHeaderLabels(rows);
    for (int row = 0; row < rows.size(); ++row) {
        const stats::Balance& balance = *balances[static_cast<std::size_t>(row)];
        const QStringList cells{
            QStringLiteral("%1 口").arg(locale.toString(balance.sets)), yen(balance.cost),
            yen(balance.won) + (balance.theoreticalWins > 0 ? QStringLiteral("※") : QString()),
            signedYen(balance.net()), rateText(balance)};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, column, item);
        }
    }
}

QString theoreticalNote(const stats::Balance& total, const QString& prizeNote)
{
    QStringList lines;
    // A prize-file note replaces the count note: when there is one, the list of theoretical
    // amounts is not added.
    if (!prizeNote.isEmpty())
        lines << prizeNote;
    else if (total.theoreticalWins > 0) {
        QStringList amounts;
        // Each tier with its theoretical prize, joined by ・ into the parentheses of the note.
        for (int i = 0; i < stats::TierCount; ++i)
            amounts << QStringLiteral("%1 %2").arg(
                tierName(stats::tierAt(i)),
                yen(stats::TheoreticalPrizes[static_cast<std::size_t>(i)]));
        lines << QStringLiteral("※ 実際の賞金が分からない当せん %1 口は、理論値（%2）で数えて"
                                "います。")
                     .arg(total.theoreticalWins)
                     .arg(amounts.join(QStringLiteral("・")));
    }
    // An empty string when there is neither a note nor a theoretical win, so callers can hide the
    // label.
    return lines.join(u'\n');
}

} // namespace ui
