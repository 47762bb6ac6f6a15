#pragma once
// What the 組み合わせ保証 window runs on a worker thread: the wheel built, then proved over every
// m-subset of its pool and priced over every draw. Plain values, so the window can show any of
// them, a made-up one included.

#include <memory>

#include "wheel/construction.h"
#include "wheel/odds.h"
#include "wheel/proof.h"

namespace ui {

struct WheelResult
{
    wheel::Pool pool; // ascending
    wheel::Guarantee guarantee;
    wheel::Wheel wheel;
    wheel::Proof proof; // when the wheel was built
    wheel::Odds odds;   // when the wheel was built
    // The known designs the wheel was built with, read on the first build and kept for the next.
    std::shared_ptr<const wheel::Catalogue> designs;

    bool built() const { return wheel.outcome == wheel::Outcome::Built; }
};

// Builds, proves and prices; `progress` follows the building and may cancel it. `designs`: the
// known designs, or null to read and prove the shipped ones first.
WheelResult makeWheel(wheel::Pool pool, wheel::Guarantee guarantee, const wheel::Progress& progress,
                      std::shared_ptr<const wheel::Catalogue> designs = {});
// Proves and prices result.wheel.sets again, as makeWheel() does once they are built.
void checkWheel(WheelResult& result);

} // namespace ui
