/*
 * Follows the current gameplay controller: each instance change resets the flags and moves the
 * connections to the new one. Its events mark the scene ready and count starts, while a wanted
 * start waits as a flag until the run calls AfterFrame. Phase and time are read from the
 * controller on demand.
 */
#include "app/match_session.h"

#include "match/gameplay_controller.h"
#include "match/unit.h"
#include "match/unit_controller_ai_player.h"
#include "match/units_controller.h"

namespace App {

MatchSession::MatchSession(Options options) : _options(options) {
    _instance = Gameplay::GameplayController::OnInstanceChanged().AddListener(
        [this](Gameplay::GameplayController* gameplay) { Watch(gameplay); });
    // Covers a controller that already exists when the session is made.
    Watch(Gameplay::GameplayController::Instance());
}

void MatchSession::Watch(Gameplay::GameplayController* gameplay) {
    _gameplay = Engine::Ref<Gameplay::GameplayController>(gameplay);
    _initialized = false;
    _startPending = false;
    _initializedConnection = {};
    _started = {};
    if (!gameplay) return;
    _initializedConnection = gameplay->OnInitialized.AddListener([this](Gameplay::GameplayController*) {
        _initialized = true;
        if (_options.autoStart) _startPending = true;
    });
    _started = gameplay->OnStarted.AddListener([this] {
        // Counted before the autopilot check, so matches without it count too.
        ++_matchesStarted;
        if (!_options.autopilot) return;
        if (auto* units = Gameplay::Units::UnitsController::Instance())
            if (Gameplay::Units::Unit* leader = units->LocalPlayerUnit())
                Gameplay::Units::UnitControllerAIPlayer::AddAutopilot(*leader);
    });
}

void MatchSession::AfterFrame() {
    if (!_startPending) return;
    // Cleared before the checks: a request is tried once, and lapses if the controller has gone.
    _startPending = false;
    if (Gameplay::GameplayController* gameplay = _gameplay.Get(); gameplay && _initialized)
        gameplay->SetIsStarted(true);
}

void MatchSession::Start() {
    if (Phase() == PlayPhase::Idle) _startPending = true;
}

PlayPhase MatchSession::Phase() const {
    const Gameplay::GameplayController* gameplay = _gameplay.Get();
    // A controller exists before its OnInitialized fires, so its presence alone still means
    // Loading.
    if (!gameplay || !_initialized) return PlayPhase::Loading;
    switch (gameplay->State()) {
        case Gameplay::GameState::PreStart: return PlayPhase::Idle;
        case Gameplay::GameState::Started: return PlayPhase::Running;
        case Gameplay::GameState::Finished: return PlayPhase::Finished;
    }
    // Reached only for a state value outside the three cases.
    return PlayPhase::Loading;
}

float MatchSession::MatchTime() const {
    const Gameplay::GameplayController* gameplay = _gameplay.Get();
    return gameplay && gameplay->IsStarted() ? gameplay->GameTime() : 0.0f;
}

}  // namespace App
