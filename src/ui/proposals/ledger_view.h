#pragma once
// The 収支 of sets bought, as 当せん照合 shows it for the kept runs and for the user's own numbers
// over the whole history: a table of a row per year and one for the total, and the note that
// says which figures stand at the theoretical amounts.

#include <QString>

#include "stats/proposal_check.h"

class QTableWidget;

namespace ui {

// "購入額 3,000 円　当せん金 9,400 円　収支 +6,400 円　払戻率 313.3%"
QString balanceText(const stats::Balance& balance);

// An empty table for ledgers; Tab leaves it.
QTableWidget* makeLedgerTable(const QString& objectName, const QString& accessibleName);
void showLedger(QTableWidget* table, const stats::Ledger& ledger);

// Why some or all figures are 理論値: `prizeNote` (the prize file missing or damaged), and how many
// wins had no real prize. Empty when every figure is real.
QString theoreticalNote(const stats::Balance& total, const QString& prizeNote);

} // namespace ui
