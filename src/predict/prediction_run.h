#pragma once
// The prediction engine. A run (RunPrediction) reads the pool from PoolBoxes into a
// CandidatePool, fills the PredictionTable with WhimGenerator or NarrowingGenerator, and drives
// the main window through RunView, which holds no rule of its own. Plain C++: no Qt, no globals.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "candidate_pool.h"
#include "history/companion_table.h"
#include "history/draw_calendar.h"
#include "history/draw_history.h"
#include "prediction_table.h"
#include "random_source.h"

namespace predict {

inline constexpr int ProgressSteps = 7230;

// The window-side steps of a run, in the main window.
class RunView
{
public:
    virtual ~RunView() = default;
    virtual void setFrameCaption(const std::string& caption) = 0; // Frame1
    virtual void setStatusText(const std::string& text) = 0;      // Label11
    virtual void animateProgress() = 0; // ProgressBar1, through predict::AnimateProgress
    virtual void showResults() = 0;     // ResultsWindow, modal; returns when it is closed
};

// Gives the bar the values 1, 2, ..., ProgressSteps in turn.
void animateProgress(const std::function<void(int value)>& setValue);

// The user's short date format.
using DateFormatter = std::function<std::string(std::chrono::year_month_day)>;

struct RunOptions
{
    bool option4Selected = true;  // 気まぐれモード
    bool option6Selected = false; // データ絞込モード
};

struct RunContext
{
    const history::DrawHistory& history;
    const std::optional<history::DrawCalendar>& calendar; // absent for an empty history
    const history::CompanionTable& companions;
    const PoolBoxes& boxes;
    RandomSource& random;
    DateFormatter formatDate;
};

// The data-narrowing status text: StaleNotice when stale, else NextDrawNotice. Without a
// calendar (an empty history) there is no data to speak of, so the user is asked to update it:
// StaleNotice.
std::string narrowingNotice(const history::DrawHistory& history,
                            const std::optional<history::DrawCalendar>& calendar,
                            const DateFormatter& formatDate);

// The results window's status text: WhimNotice for a whim run; for data narrowing the
// NarrowingNotice, followed by a "Good Luck！！！" line when it announces the next draw; nullopt
// when neither option is selected, where the window keeps its designed text.
std::optional<std::string> resultsStatusText(const RunOptions& options,
                                             const history::DrawHistory& history,
                                             const std::optional<history::DrawCalendar>& calendar,
                                             const DateFormatter& formatDate);

// One run, Command1 "大予想開始！！！". `pool` receives the reading of the boxes and keeps it
// until the next run.
void runPrediction(const RunOptions& options, const RunContext& context, RunView& view,
                   CandidatePool& pool, PredictionTable& table);

} // namespace predict
