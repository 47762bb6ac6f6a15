#pragma once
// The prediction engine's entry: a run is a function of values. The window reads the pool from
// its boxes, calls runPrediction and shows what comes back; nothing here calls a window.
// Plain C++: no Qt, no globals.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "history/companion_table.h"
#include "history/draw_calendar.h"
#include "history/draw_history.h"
#include "predict/candidate_pool.h"
#include "predict/prediction_table.h"
#include "predict/random_source.h"

namespace predict {

// The user's short date format.
using DateFormatter = std::function<std::string(std::chrono::year_month_day)>;

// One run: how it was asked for, the pool it read, and its 15 predictions.
struct PredictionRun
{
    game::Method mode = game::Method::Whim;
    CandidatePool pool;
    PredictionTable predictions;
};

// What the world looks like to the texts of a run.
struct RunSetting
{
    const history::DrawHistory& history;
    const std::optional<history::DrawCalendar>& calendar; // absent for an empty history
    std::chrono::year_month_day today;
    DateFormatter formatDate;
};

// Throws std::invalid_argument when the pool holds fewer than five numbers.
PredictionRun runPrediction(game::Method mode, const CandidatePool& pool,
                            const history::DrawHistory& history,
                            const history::CompanionTable& companions, RandomSource& random);

// The main window's status text during a run: whimNotice for whim; for data narrowing the next
// draw's notice, or staleNotice when the data say nothing trustworthy about the next draw (stale,
// or no calendar at all).
std::string runStatusText(game::Method mode, const RunSetting& setting);

// The results window's status text: the run's status text, followed by a "Good Luck！！！" line
// when it announces the next draw.
std::string resultsStatusText(game::Method mode, const RunSetting& setting);

} // namespace predict
