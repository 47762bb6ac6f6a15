#include "prediction_run.h"

#include "narrowing_generator.h"
#include "notices.h"
#include "whim_generator.h"

namespace predict {

void animateProgress(const std::function<void(int value)>& setValue)
{
    for (int value = 1; value <= ProgressSteps; ++value)
        setValue(value);
}

namespace {

// The next draw's notice, or nothing when there is no calendar or it is stale: then the data
// say nothing trustworthy about the next draw and the user is asked to update them instead.
std::optional<std::string> upcomingDrawNotice(const history::DrawHistory& history,
                                              const std::optional<history::DrawCalendar>& calendar,
                                              const DateFormatter& formatDate)
{
    if (!calendar || calendar->isStale())
        return std::nullopt;
    return nextDrawNotice(history::nextDrawNumber(history), formatDate(calendar->nextDrawDate));
}

} // namespace

std::string narrowingNotice(const history::DrawHistory& history,
                            const std::optional<history::DrawCalendar>& calendar,
                            const DateFormatter& formatDate)
{
    return upcomingDrawNotice(history, calendar, formatDate).value_or(staleNotice());
}

std::optional<std::string> resultsStatusText(const RunOptions& options,
                                             const history::DrawHistory& history,
                                             const std::optional<history::DrawCalendar>& calendar,
                                             const DateFormatter& formatDate)
{
    if (options.option4Selected)
        return whimNotice();
    if (!options.option6Selected)
        return std::nullopt;
    if (auto upcoming = upcomingDrawNotice(history, calendar, formatDate))
        return *upcoming + LineBreak + GoodLuckLine;
    return staleNotice();
}

namespace {

void runWhim(const RunContext& context, RunView& view, CandidatePool& pool, PredictionTable& table)
{
    view.setStatusText(whimNotice());
    view.animateProgress();
    pool = readCandidatePool(context.boxes);
    whimGenerator(pool, context.random, table);
}

void runNarrowing(bool option6Selected, const RunContext& context, RunView& view,
                  CandidatePool& pool, PredictionTable& table)
{
    if (option6Selected)
        view.setStatusText(narrowingNotice(context.history, context.calendar, context.formatDate));
    pool = readCandidatePool(context.boxes);
    NarrowingGenerator generator;
    generator.rankingPhase(context.history);
    view.animateProgress();
    generator.selectionPhase(pool, context.companions, table);
}

} // namespace

void runPrediction(const RunOptions& options, const RunContext& context, RunView& view,
                   CandidatePool& pool, PredictionTable& table)
{
    view.setFrameCaption("");
    view.setFrameCaption(AnalysingCaption);
    if (modeFromOptions(options.option4Selected) == PredictionMode::Whim)
        runWhim(context, view, pool, table);
    else
        runNarrowing(options.option6Selected, context, view, pool, table);
    view.setFrameCaption(GoodLuckCaption);
    view.showResults();
}

} // namespace predict
