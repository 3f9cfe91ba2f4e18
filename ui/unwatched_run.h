#pragma once
// What the interface does by itself in a run nobody watches (headless, the autopilot): chosen for the whole run at
// start-up (App::StartOptions) and kept in a slot of the run's game state, so a new run starts waiting for a player.
#include <optional>

#include "foundation/game_state.h"

namespace UI {

struct UnwatchedRun {
    /// A built-in advertisement card closes itself as soon as its close button would appear (the old
    /// `AdCard::closesItself`).
    bool adCardsCloseThemselves = false;
    /// When set, the half-time panel's Continue is pressed this many seconds of real time after it became pressable
    /// (the old `HUDMarks::autoContinueAfterRealSeconds`). Unset: it waits for the player.
    std::optional<float> autoContinueAfterRealSeconds = std::nullopt;
    bool operator==(const UnwatchedRun&) const = default;
};

/// The choices of the run going on.
inline UnwatchedRun& CurrentUnwatchedRun() { return Brimlark::GameSlot<UnwatchedRun>(); }

}  // namespace UI
