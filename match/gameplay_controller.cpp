/*
 * Drives the match from scene load to finish. InitRoutine is a coroutine that sets up the
 * controllers in dependency order, handing earlier ones to later ones, and then announces the
 * initialized match. SetState afterwards moves the match forward, stamping the scene time of each
 * change and firing its events. The two time getters fall back to the current time until their
 * stamp is set.
 */
#include "match/gameplay_controller.h"

#include "engine/core/time.h"
#include "match/bonuses_controller.h"
#include "match/crowd_controller.h"
#include "match/game_mode_controller.h"
#include "match/gameplay_camera.h"
#include "match/paths_controller.h"
#include "match/players_controller.h"
#include "match/unit_controller_ai_player.h"
#include "match/units_controller.h"
#include "profile/content_controller.h"

namespace Gameplay {

void GameplayController::SetState(GameState value) {
    // From PreStart (0) only Started (1) passes; Finished (2) is dropped because 2 != 0 + 1, and
    // so is a repeat of the current state.
    if (static_cast<int>(value) != static_cast<int>(state) + 1) return;
    state = value;
    if (state == GameState::Started) {
        // Stamped before the events, so listeners that read the start time get the fixed value.
        _gameStartTime = Engine::Time::timeSinceLevelLoad();
        OnWillStart.Invoke();
        OnStarted.Invoke();
    } else if (state == GameState::Finished) {
        _gameFinishTime = Engine::Time::timeSinceLevelLoad();
        OnFinished.Invoke();
    }
}

float GameplayController::GameStartTime() const {
    // A negative stamp means not set. Before the start both getters return now, so their
    // difference is 0; started at 12 and read at 20, it is 8.
    return _gameStartTime < 0 ? Engine::Time::timeSinceLevelLoad() : _gameStartTime;
}

float GameplayController::GameFinishTime() const {
    return _gameFinishTime < 0 ? Engine::Time::timeSinceLevelLoad() : _gameFinishTime;
}

// Each controller step runs only when its instance can be had; a step that ran reports progress and waits one frame,
// so other components run their frames between the steps.
Engine::Routine GameplayController::InitRoutine() {
    OnInitProgress.Invoke(0);
    if (auto* content = ContentController::Instance()) content->Init(*this);

    PlayersController* players = PlayersController::Instance();
    if (players) {
        players->Init(*this);
        co_await StepDone();
    }
    Paths::PathsController* paths = Paths::PathsController::Instance();
    if (paths) {
        paths->Init();
        co_await StepDone();
    }
    // Init dereferences the players, so without them the crowds are skipped, and through the null
    // pointers the units, mode and camera too.
    CrowdController* crowds = players ? CrowdController::Instance() : nullptr;
    if (crowds) {
        crowds->Init(*players);
        co_await StepDone();
    }
    Units::UnitsController* units = crowds && paths ? Units::UnitsController::Instance() : nullptr;
    if (units) {
        units->addBotController = &Units::UnitControllerAIPlayer::AddTo;  // bot leaders, and the local one at the end
        units->Init(*this, *crowds, *paths);
        co_await StepDone();
    }
    if (auto* bonuses = Bonuses::BonusesController::Instance()) {
        bonuses->Init(*this);
        co_await StepDone();
    }
    if (auto* mode = units ? GameModeController::Instance() : nullptr) {
        mode->Init(*this, *units);
        co_await StepDone();
    }
    if (auto* camera = units ? GameplayCamera::Instance() : nullptr) {
        camera->Init(*units);
        co_await StepDone();
    }
    // Calling an empty std::function would throw, hence the test.
    if (initHUD) {
        initHUD(*this);
        co_await StepDone();
    }

    OnInitProgress.Invoke(1);
    OnInitialized.Invoke(this);
}

Engine::Wait::Awaiter GameplayController::StepDone() {
    NotifyInfiniteInitProgress();
    return Engine::Wait::NextFrame();
}

}  // namespace Gameplay
