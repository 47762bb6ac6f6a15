#pragma once
// What the start-up sequence reads and works out, shared by every window for the whole run, and
// the platform services the windows reach through their interfaces.
//
// Architecture: history (plain C++) reads and analyses the draws; predict (plain C++) holds the
// pool rule and the two generators; services adapts the platform (files, secrets, links, mail,
// printing, clocks) behind small interfaces; ui holds one module per window and nothing of the
// rules; app/main.cpp only wires the real services to the windows.

#include <optional>

#include "history/companion_table.h"
#include "history/draw_calendar.h"
#include "history/draw_history.h"
#include "predict/candidate_pool.h"
#include "predict/prediction_table.h"

namespace predict {
class RandomSource;
}
namespace services {
class DesktopLinks;
class MailSession;
class WindowPrinter;
class SecretStore;
} // namespace services

namespace ui {

struct AppModel
{
    history::DrawHistory history;
    std::optional<history::DrawCalendar> calendar; // absent without a history
    history::CompanionTable companions;
    predict::CandidatePool pool; // the last run's reading of the boxes
    predict::PredictionTable predictions;

    bool isStale() const { return calendar && calendar->isStale(); }
    int nextDrawNumber() const { return history::nextDrawNumber(history); }
};

struct Platform
{
    history::Clock& clock;
    predict::RandomSource& random;
    services::DesktopLinks& links;
    services::MailSession& mail;
    services::WindowPrinter& printer;
    services::SecretStore& secrets;
};

} // namespace ui
