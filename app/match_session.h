#pragma once
// What the window and the screenshot command need of the match flow until the menu and HUD screens exist: a watch on
// the gameplay scene that knows when its match is ready, starts it on request (or at once), can put the local crowd
// on the autopilot at the start, and a text overlay with the timer, the local crowd's size and its place.
//
//   App::MatchSession session({.autoStart = true, .autopilot = true});
//   Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);
//   while (...) { Engine::Runtime::Frame(dt); session.AfterFrame(); App::QueueMatchOverlay(session); }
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

/// "1:05" for 65 s: whole seconds rounded up (the timer reads 1:30 at the start and 0:00 only when the time is out);
/// negative times read 0:00.
std::string FormatTimer(float seconds);

/// Queues this frame's overlay for `session`: while a match is on or over, the timer, the local crowd's size beside a
/// swatch of its skin colour, and its place; and the prompt line of the phase (`prompts` false leaves it out, as the
/// screenshots do). The next render draws it; without a GPU nothing is drawn.
void QueueMatchOverlay(const MatchSession& session, bool prompts = true);

}  // namespace App
