/*
 * Sends a run to the whim or the narrowing generator by its mode, and picks the status texts that
 * go with it. Both text functions share upcomingDrawNotice, which gives a notice only when a
 * calendar exists and is not stale on the given day. The run window and the results window
 * therefore agree on when the next draw is announced.
 */
#include "predict/prediction_run.h"

#include "predict/narrowing_generator.h"
#include "predict/notices.h"
#include "predict/whim_generator.h"

namespace predict {

namespace {

std::optional<std::string> upcomingDrawNotice(const RunSetting& setting)
{
    // The optional is tested first, so isStale is only called on a calendar that is present.
    if (!setting.calendar || setting.calendar->isStale(setting.today))
        return std::nullopt;
    return nextDrawNotice(history::nextDrawNumber(setting.history),
                          setting.formatDate(setting.calendar->nextDrawDate));
}

} // namespace

PredictionRun runPrediction(game::Method mode, const CandidatePool& pool,
                            const history::DrawHistory& history,
                            const history::CompanionTable& companions, RandomSource& random)
{
    PredictionRun run{mode, pool, {}};
    run.predictions = mode == game::Method::Whim ? whimPredictions(pool, random)
                                                 : narrowingPredictions(history, pool, companions);
    return run;
}

std::string runStatusText(game::Method mode, const RunSetting& setting)
{
    if (mode == game::Method::Whim)
        return whimNotice();
    // staleNotice() is built even when the notice is present, since value_or takes its argument
    // eagerly.
    return upcomingDrawNotice(setting).value_or(staleNotice());
}

std::string resultsStatusText(game::Method mode, const RunSetting& setting)
{
    if (mode == game::Method::Whim)
        return whimNotice();
    if (auto upcoming = upcomingDrawNotice(setting))
        return *upcoming + LineBreak + GoodLuckLine;
    return staleNotice();
}

} // namespace predict
