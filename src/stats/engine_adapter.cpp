/*
 * Converts between the store's 16-bit draw records and plain stats draws, and runs the prediction
 * engine on histories built for one question each. NarrowingWalk keeps running pair counts in a
 * hidden State and ranks companions from them on demand. narrowingFromScratch builds the same
 * input the long way, and whimProposals pins the clock so that only the seed drives the random
 * source.
 */
#include "stats/engine_adapter.h"

#include <stdexcept>

#include "history/companion_table.h"
#include "history/draw_history.h"
#include "predict/candidate_pool.h"
#include "predict/narrowing_generator.h"
#include "predict/prediction_table.h"
#include "predict/random_source.h"
#include "predict/whim_generator.h"

namespace stats::engine {

namespace {

history::DrawRecord recordFrom(const Draw& draw)
{
    history::DrawRecord record;
    for (std::size_t i = 0; i < draw.mains.size(); ++i)
        record.mainNumbers[i] = static_cast<std::int16_t>(draw.mains[i]);
    // The store keeps the bonus negated; a draw without a bonus stores 0.
    record.bonus = static_cast<std::int16_t>(-draw.bonus);
    return record;
}

RunSets setsFrom(const predict::PredictionTable& table)
{
    RunSets sets{};
    // Copies the table's rows into the fixed-size result, one number at a time.
    for (std::size_t row = 0; row < sets.size(); ++row) {
        for (std::size_t i = 0; i < sets[row].size(); ++i)
            sets[row][i] = table.rows[row][i];
    }
    return sets;
}

// The ranking reads only the analysis window, which start-up sets to the latest draw; a history
// of that draw alone, with the window on it, ranks the same.
RunSets narrowingRun(const Draw& latest, const history::CompanionTable& companions)
{
    // The window starts and ends on the one appended draw, so the ranking reads only that draw.
    history::DrawHistory window;
    window.append(recordFrom(latest));
    window.setAnalysisWindowStart(window.drawCount());
    return setsFrom(
        predict::narrowingPredictions(window, predict::CandidatePool::full(), companions));
}

class FrozenTicks final : public predict::TickSource
{
public:
    // Always 0, so every whim run sees the same clock reading.
    std::uint64_t ticks() override { return 0; }
};

} // namespace

Draw drawFrom(const history::DrawRecord& record)
{
    Draw draw;
    for (std::size_t i = 0; i < draw.mains.size(); ++i)
        draw.mains[i] = record.mainNumbers[i];
    const int bonus = -record.bonus;
    // Values outside the lottery range, including a stored 0, become 0.
    draw.bonus = game::isLotteryNumber(bonus) ? bonus : 0;
    return draw;
}

Draws drawsFrom(const history::DrawHistory& history)
{
    Draws draws;
    draws.reserve(static_cast<std::size_t>(history.drawCount()));
    // The store numbers its draws from 1, matching draws[t - 1].
    for (int t = 1; t <= history.drawCount(); ++t)
        draws.push_back(drawFrom(history.draw(t)));
    return draws;
}

struct NarrowingWalk::State
{
    history::PairCounts counts{};
    Draw latest;
    bool started = false;
};

NarrowingWalk::NarrowingWalk() : state_(std::make_unique<State>()) {}
NarrowingWalk::~NarrowingWalk() = default;

void NarrowingWalk::add(const Draw& draw)
{
    history::DrawHistory one;
    one.append(recordFrom(draw));
    // Counts the new draw's pairs with the same routine used for a whole history, then adds them
    // cell by cell to the running totals.
    const history::PairCounts added = history::countPairs(one);
    for (std::size_t x = 0; x < added.size(); ++x) {
        for (std::size_t y = 0; y < added[x].size(); ++y)
            state_->counts[x][y] = static_cast<std::int16_t>(state_->counts[x][y] + added[x][y]);
    }
    // Only the newest draw leads the ranking, so each add replaces it.
    state_->latest = draw;
    state_->started = true;
}

RunSets NarrowingWalk::proposals() const
{
    // Without a draw there is nothing to lead from, so calling proposals before the first add
    // throws.
    if (!state_->started)
        throw std::logic_error("data narrowing needs a draw to rank");
    return narrowingRun(state_->latest, history::rankCompanions(state_->counts));
}

RunSets narrowingFromScratch(const Draws& draws)
{
    history::DrawHistory history;
    for (const Draw& draw : draws) {
        // append refuses draws past the store's capacity, and that refusal becomes a length_error
        // rather than a shorter history.
        if (!history.append(recordFrom(draw)))
            throw std::length_error("more draws than the store holds");
    }
    history.setAnalysisWindowStart(history.drawCount());
    return setsFrom(predict::narrowingPredictions(history, predict::CandidatePool::full(),
                                                  history::buildCompanionTable(history)));
}

RunSets whimProposals(std::uint64_t seed)
{
    FrozenTicks ticks;
    predict::ClockSeededRandom random(ticks, seed);
    return setsFrom(predict::whimPredictions(predict::CandidatePool::full(), random));
}

} // namespace stats::engine
