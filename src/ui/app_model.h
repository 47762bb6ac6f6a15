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
    history::DrawHistory History;
    std::optional<history::DrawCalendar> Calendar; // absent without a history
    history::CompanionTable Companions;
    predict::CandidatePool Pool; // the last run's reading of the boxes
    predict::PredictionTable Predictions;

    bool IsStale() const { return Calendar && Calendar->IsStale(); }
    int NextDrawNumber() const { return history::NextDrawNumber(History); }
};

struct Platform
{
    history::Clock& Clock;
    predict::RandomSource& Random;
    services::DesktopLinks& Links;
    services::MailSession& Mail;
    services::WindowPrinter& Printer;
    services::SecretStore& Secrets;
};

} // namespace ui
