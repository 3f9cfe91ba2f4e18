#pragma once
// GameplayController: the gameplay scene's initializer and the owner of the match state. It brings the match
// controllers up one per frame, then the state moves once from PreStart (menu over the idle map) to Started (bots
// join, the countdown runs) to Finished (the game mode ended the match).
#include <functional>

#include "engine/core/routine.h"
#include "foundation/event.h"
#include "foundation/scene_initializer.h"

namespace Gameplay {

enum class GameState : int { PreStart = 0, Started = 1, Finished = 2 };

class GameplayController : public Brimlark::SceneInitializer<GameplayController> {
public:
    /// Fired when the state becomes Started, before OnStarted (the bots join here).
    Brimlark::Event<> OnWillStart;
    Brimlark::Event<> OnStarted;
    Brimlark::Event<> OnFinished;

    GameState State() const { return state; }
    /// Advances the state by exactly one step; any other value is ignored.
    void SetState(GameState value);

    /// True in Started and Finished. Assigning true starts the match; false is ignored.
    bool IsStarted() const { return state > GameState::PreStart; }
    void SetIsStarted(bool value) {
        if (value) SetState(GameState::Started);
    }
    /// True once Finished. Assigning true finishes a started match; false is ignored.
    bool IsFinished() const { return state > GameState::Started; }
    void SetIsFinished(bool value) {
        if (value) SetState(GameState::Finished);
    }

    /// Scene time (seconds since the scene loaded, scaled) of the start, or now while not started.
    float GameStartTime() const;
    void SetGameStartTime(float value) { _gameStartTime = value; }
    /// Scene time of the finish, or now while not finished.
    float GameFinishTime() const;
    void SetGameFinishTime(float value) { _gameFinishTime = value; }
    /// 0 before the start, the seconds since the start while running, the match length after the finish.
    float GameTime() const { return GameFinishTime() - GameStartTime(); }

    /// The last initialisation step, the HUD: set by the scene's assembly (the interface lives above the match), run
    /// once with this controller after the camera's step; unset: the step is skipped.
    std::function<void(GameplayController&)> initHUD;

    Engine::Routine InitRoutine() override;

private:
    /// Ends an initialisation step: reports progress, then waits one frame.
    Engine::Wait::Awaiter StepDone();

    GameState state = GameState::PreStart;
    float _gameStartTime = -1;
    float _gameFinishTime = -1;
};

}  // namespace Gameplay
