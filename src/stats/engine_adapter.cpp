#include "engine_adapter.h"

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
        record.MainNumbers[i] = static_cast<std::int16_t>(draw.mains[i]);
    record.Bonus = static_cast<std::int16_t>(-draw.bonus);
    return record;
}

RunSets setsFrom(const predict::PredictionTable& table)
{
    RunSets sets{};
    for (std::size_t row = 0; row < sets.size(); ++row) {
        for (std::size_t i = 0; i < sets[row].size(); ++i)
            sets[row][i] = table.Rows[row][i];
    }
    return sets;
}

// The ranking reads only the analysis window, which start-up sets to the latest draw; a history
// of that draw alone, with the window on it, ranks the same.
RunSets narrowingRun(const Draw& latest, const history::CompanionTable& companions)
{
    history::DrawHistory window;
    window.Append(recordFrom(latest));
    window.SetAnalysisWindowStart(window.DrawCount());
    predict::NarrowingGenerator generator;
    generator.RankingPhase(window);
    predict::PredictionTable table;
    generator.SelectionPhase(predict::CandidatePool::Full(), companions, table);
    return setsFrom(table);
}

class FrozenTicks final : public predict::TickSource
{
public:
    std::uint64_t Ticks() override { return 0; }
};

} // namespace

Draw drawFrom(const history::DrawRecord& record)
{
    Draw draw;
    for (std::size_t i = 0; i < draw.mains.size(); ++i)
        draw.mains[i] = record.MainNumbers[i];
    const int bonus = -record.Bonus;
    draw.bonus = isNumber(bonus) ? bonus : 0;
    return draw;
}

Draws drawsFrom(const history::DrawHistory& history)
{
    Draws draws;
    draws.reserve(static_cast<std::size_t>(history.DrawCount()));
    for (int t = 1; t <= history.DrawCount(); ++t)
        draws.push_back(drawFrom(history.Draw(t)));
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
    one.Append(recordFrom(draw));
    const history::PairCounts added = history::CountPairs(one);
    for (std::size_t x = 0; x < added.size(); ++x) {
        for (std::size_t y = 0; y < added[x].size(); ++y)
            state_->counts[x][y] = static_cast<std::int16_t>(state_->counts[x][y] + added[x][y]);
    }
    state_->latest = draw;
    state_->started = true;
}

RunSets NarrowingWalk::proposals() const
{
    if (!state_->started)
        throw std::logic_error("data narrowing needs a draw to rank");
    return narrowingRun(state_->latest, history::RankCompanions(state_->counts));
}

RunSets narrowingFromScratch(const Draws& draws)
{
    history::DrawHistory history;
    for (const Draw& draw : draws) {
        if (!history.Append(recordFrom(draw)))
            throw std::length_error("more draws than the store holds");
    }
    history.SetAnalysisWindowStart(history.DrawCount());
    predict::NarrowingGenerator generator;
    generator.RankingPhase(history);
    predict::PredictionTable table;
    generator.SelectionPhase(predict::CandidatePool::Full(), history::BuildCompanionTable(history),
                             table);
    return setsFrom(table);
}

RunSets whimProposals(std::uint64_t seed)
{
    FrozenTicks ticks;
    predict::ClockSeededRandom random(ticks, seed);
    predict::PredictionTable table;
    predict::WhimGenerator(predict::CandidatePool::Full(), random, table);
    return setsFrom(table);
}

} // namespace stats::engine
