/*
 * Builds the inputs that the prediction tests share and checks their outputs. makeHistory turns
 * lists of five main numbers into a DrawHistory whose analysis window starts at its last draw;
 * poolWithout starts from the full pool and removes numbers, while poolOf starts from an empty
 * pool and adds them. setCompanions fills one number's companion ranks in a CompanionTable, and
 * rowOf and verifyRows read a PredictionTable through its 1-based rows and positions.
 */
#pragma once
// Hand-made histories and tables for the prediction engine's tests.

#include <QList>
#include <QTest>

#include <initializer_list>

#include "history/companion_table.h"
#include "history/draw_history.h"
#include "predict/candidate_pool.h"
#include "predict/prediction_table.h"

using Numbers = QList<int>;
using Draws = QList<Numbers>;

// Each draw lists its five main numbers; the bonus is left at 0, which the engine never reads.
inline history::DrawHistory makeHistory(const Draws& draws)
{
    history::DrawHistory h;
    for (const Numbers& mains : draws) {
        history::DrawRecord record;
        // Every record gets the same date code, and the tests read only the main numbers.
        record.dateCode = "160622";
        // Only the first five entries are read, and mains.at throws if a test passes fewer than
        // five.
        for (int i = 0; i < 5; ++i)
            record.mainNumbers[static_cast<std::size_t>(i)] =
                static_cast<std::int16_t>(mains.at(i));
        h.append(record);
    }
    // By default the window starts at the last draw; tests that want a wider window call
    // setAnalysisWindowStart again afterwards.
    h.setAnalysisWindowStart(h.drawCount());
    return h;
}

inline predict::CandidatePool poolWithout(const Numbers& excluded)
{
    auto pool = predict::CandidatePool::full();
    for (int n : excluded)
        pool.setAllowed(n, false);
    return pool;
}

inline predict::CandidatePool poolOf(const Numbers& included)
{
    predict::CandidatePool pool;
    for (int n : included)
        pool.setAllowed(n, true);
    return pool;
}

inline void setCompanions(history::CompanionTable& table, int number, const Numbers& companions)
{
    // Ranks start at 1, so the first listed companion goes to rank 1; rank 0 is never written, and
    // at() throws if the number or the rank runs past the table.
    int rank = 1;
    for (int c : companions)
        table.ranks.at(static_cast<std::size_t>(number)).at(static_cast<std::size_t>(rank++)) =
            static_cast<std::int16_t>(c);
}

inline Numbers rowOf(const predict::PredictionTable& table, int row)
{
    Numbers numbers;
    for (int position = 1; position <= game::SetSize; ++position)
        numbers.append(table.at(row, position));
    return numbers;
}

// Every row holds five different pool numbers, largest first.
inline void verifyRows(const predict::PredictionTable& table, const predict::CandidatePool& pool)
{
    for (int row = 1; row <= game::SetsPerRun; ++row) {
        const Numbers numbers = rowOf(table, row);
        for (int position = 0; position < game::SetSize; ++position) {
            const int n = numbers.at(position);
            // A number must lie in 1 to 31 and be allowed by the pool; the strict descending check
            // also rules out repeated numbers within a row.
            QVERIFY2(n >= 1 && n <= 31 && pool.isAllowed(n),
                     qPrintable(QStringLiteral("row %1 holds %2").arg(row).arg(n)));
            if (position > 0)
                QVERIFY2(numbers.at(position - 1) > n,
                         qPrintable(QStringLiteral("row %1 not strictly descending").arg(row)));
        }
    }
}
