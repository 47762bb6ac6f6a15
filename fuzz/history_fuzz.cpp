// Any bytes as a history file: the reader, then everything start-up builds from what it read
// (the draw calendar, the companion table) and a data-narrowing run. Nothing may crash, and
// every message must stay short however long the offending text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "history/companion_table.h"
#include "history/draw_calendar.h"
#include "history/draw_history.h"
#include "predict/candidate_pool.h"
#include "predict/prediction_run.h"

namespace {

using namespace std::chrono;

const std::string FileName = "/fuzz/MVMLDB.MVD";

// A finding is an abort, which libFuzzer and the replay both report with the input.
void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

// Messages name the file and quote at most a short piece of the input.
void checkMessage(const std::string& message)
{
    require(message.find(FileName) != std::string::npos, "message names the file");
    require(message.size() < FileName.size() + 600, "message stays short");
}

class SteppingRandom final : public predict::RandomSource
{
public:
    void reseed() override {}
    double next() override
    {
        value_ = value_ + 0.618034 >= 1.0 ? value_ - 0.381966 : value_ + 0.618034;
        return value_;
    }

private:
    double value_ = 0.1;
};

// A data-narrowing run with the pool the "おまかせ設定" button would pick, and the texts the
// windows would show for it.
predict::PredictionRun runNarrowing(const history::DrawHistory& history,
                                    const std::optional<history::DrawCalendar>& calendar,
                                    const history::CompanionTable& companions)
{
    SteppingRandom random;
    const predict::RunSetting setting{history, calendar, 2026y / December / 13d,
                                      [](year_month_day) { return std::string("2026/12/13"); }};
    require(!predict::runStatusText(game::Method::DataNarrowing, setting).empty(),
            "a run has a status text");
    return predict::runPrediction(game::Method::DataNarrowing, predict::autoPickedPool(history),
                                  history, companions, random);
}

void checkPredictions(const predict::PredictionTable& table, const predict::CandidatePool& pool)
{
    for (const predict::Prediction& row : table.rows) {
        std::set<int> numbers;
        for (std::size_t i = 0; i < row.size(); ++i) {
            require(game::isLotteryNumber(row[i]), "predicted numbers are lottery numbers");
            require(pool.isAllowed(row[i]), "predicted numbers come from the pool");
            require(i == 0 || row[i - 1] > row[i], "a row is largest first");
            numbers.insert(row[i]);
        }
        require(numbers.size() == row.size(), "five different numbers");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) // NOLINT
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    history::DrawHistory history;
    if (const auto error = history::parseDrawHistory(text, FileName, history)) {
        checkMessage(error->message);
        require(error->text.size() < 300, "the error keeps a short piece only");
        require(history.isEmpty(), "a failed read leaves nothing");
        return 0;
    }
    require(history.drawCount() <= history::DrawHistory::Capacity, "capacity kept");

    auto outcome = history::buildDrawCalendar(history, FileName);
    if (const auto* error = std::get_if<history::CalendarError>(&outcome)) {
        checkMessage(error->message);
        return 0;
    }
    auto calendar = std::get<std::optional<history::DrawCalendar>>(outcome);
    require(calendar.has_value() == !history.isEmpty(), "a calendar exactly when there are draws");

    const history::CompanionTable companions = history::buildCompanionTable(history);
    for (const auto& ranks : companions.ranks)
        for (const std::int16_t number : ranks)
            require(number == 0 || game::isLotteryNumber(number), "companions are numbers");

    if (history.isEmpty())
        return 0; // whim mode only, as the main window allows
    const predict::PredictionRun run = runNarrowing(history, calendar, companions);
    checkPredictions(run.predictions, run.pool);
    return 0;
}
