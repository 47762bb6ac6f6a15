#include "prediction_run.h"

#include "narrowing_generator.h"
#include "notices.h"
#include "whim_generator.h"

namespace predict {

void AnimateProgress(const std::function<void(int value)>& setValue)
{
    for (int value = 1; value <= ProgressSteps; ++value)
        setValue(value);
}

namespace {

// The next draw's notice, or nothing when there is no calendar or it is stale: then the data
// say nothing trustworthy about the next draw and the user is asked to update them instead.
std::optional<std::string> UpcomingDrawNotice(const history::DrawHistory& history,
                                              const std::optional<history::DrawCalendar>& calendar,
                                              const DateFormatter& formatDate)
{
    if (!calendar || calendar->IsStale())
        return std::nullopt;
    return NextDrawNotice(history::NextDrawNumber(history), formatDate(calendar->NextDrawDate));
}

} // namespace

std::string NarrowingNotice(const history::DrawHistory& history,
                            const std::optional<history::DrawCalendar>& calendar,
                            const DateFormatter& formatDate)
{
    return UpcomingDrawNotice(history, calendar, formatDate).value_or(StaleNotice());
}

std::optional<std::string> ResultsStatusText(const RunOptions& options,
                                             const history::DrawHistory& history,
                                             const std::optional<history::DrawCalendar>& calendar,
                                             const DateFormatter& formatDate)
{
    if (options.Option4Selected)
        return WhimNotice();
    if (!options.Option6Selected)
        return std::nullopt;
    if (auto upcoming = UpcomingDrawNotice(history, calendar, formatDate))
        return *upcoming + LineBreak + GoodLuckLine;
    return StaleNotice();
}

namespace {

void RunWhim(const RunContext& context, RunView& view, CandidatePool& pool, PredictionTable& table)
{
    view.SetStatusText(WhimNotice());
    view.AnimateProgress();
    pool = ReadCandidatePool(context.Boxes);
    WhimGenerator(pool, context.Random, table);
}

void RunNarrowing(bool option6Selected, const RunContext& context, RunView& view,
                  CandidatePool& pool, PredictionTable& table)
{
    if (option6Selected)
        view.SetStatusText(NarrowingNotice(context.History, context.Calendar, context.FormatDate));
    pool = ReadCandidatePool(context.Boxes);
    NarrowingGenerator generator;
    generator.RankingPhase(context.History);
    view.AnimateProgress();
    generator.SelectionPhase(pool, context.Companions, table);
}

} // namespace

void RunPrediction(const RunOptions& options, const RunContext& context, RunView& view,
                   CandidatePool& pool, PredictionTable& table)
{
    view.SetFrameCaption("");
    view.SetFrameCaption(AnalysingCaption);
    if (ModeFromOptions(options.Option4Selected) == PredictionMode::Whim)
        RunWhim(context, view, pool, table);
    else
        RunNarrowing(options.Option6Selected, context, view, pool, table);
    view.SetFrameCaption(GoodLuckCaption);
    view.ShowResults();
}

} // namespace predict
