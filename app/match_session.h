#pragma once
// What the unwatched runs (simulate, screenshot, the benchmarks) need of the match flow: a watch on the gameplay scene
// that knows when its match is ready, starts it on request (or at once, skipping the menu), and can put the local
// crowd on the autopilot at the start. Nobody is there to press the half-time Continue or close an advertisement
// either: the run says so when it starts (StartOptions::autoContinueAfterRealSeconds, adCardsCloseThemselves).
//
//   App::StartGame({.seed = seed, .autoContinueAfterRealSeconds = App::kUnwatchedContinueSeconds});
//   App::MatchSession session({.autoStart = true, .autopilot = true});
//   Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);
//   Engine::RunFrames({.until = ..., .afterFrame = [&](float) { session.AfterFrame(); }});
#include <string>

#include "engine/core/object.h"
#include "foundation/event.h"

namespace Gameplay {
class GameplayController;
}

namespace App {

/// What the player is looking at.
enum class PlayPhase {
    Loading,   ///< no gameplay scene yet, or it is still initialising
    Idle,      ///< the idle map: the match waits for its start
    Running,   ///< the countdown runs
    Finished,  ///< the match is over; the crowds go on under the bots
};

class MatchSession {
public:
    struct Options {
        /// Start each match as soon as its scene has initialised (else on Start()).
        bool autoStart = false;
        /// Put the local leader under the bot controller when the match starts.
        bool autopilot = false;
    };

    explicit MatchSession(Options options);
    MatchSession(const MatchSession&) = delete;
    MatchSession& operator=(const MatchSession&) = delete;

    /// Runs between frames: a start asked for (or due) while the scene was initialising happens here, never inside
    /// the initializer's own event.
    void AfterFrame();
    /// Asks for the start of the match on the idle map; ignored in any other phase.
    void Start();

    PlayPhase Phase() const;
    /// The open scene's controller, or nullptr.
    Gameplay::GameplayController* Gameplay() const { return _gameplay.Get(); }
    /// Seconds since the match started (0 before; the match length once over).
    float MatchTime() const;
    /// Matches started since the session was made.
    int MatchesStarted() const { return _matchesStarted; }

private:
    void Watch(Gameplay::GameplayController* gameplay);

    Options _options;
    Engine::Ref<Gameplay::GameplayController> _gameplay;
    bool _initialized = false;
    bool _startPending = false;
    int _matchesStarted = 0;
    Brimlark::ScopedConnection _instance, _initializedConnection, _started;
};

}  // namespace App
