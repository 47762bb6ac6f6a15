#pragma once
// The "実際の賞金" page: what the draws really paid against the theoretical amounts, tier by tier;
// the 1等 year by year, with the draws it hit its cap; and what a ticket got back on average, for
// a set chosen at random and for the average ticket sold.

#include <QWidget>

#include "stats/prize_figures.h"

class QLabel;
class QTableWidget;

namespace ui {

class PrizesPage : public QWidget
{
    Q_OBJECT
public:
    explicit PrizesPage(QWidget* parent = nullptr);

    // `note`, when not empty, says why the prizes are missing or partly unread.
    void setFigures(const stats::PrizeFigures& figures, const QString& note);

private:
    QLabel* sentence_ = nullptr;
    QTableWidget* tierTable_ = nullptr;
    QTableWidget* firstPrizeTable_ = nullptr;
    QLabel* returns_ = nullptr;
};

} // namespace ui
