#pragma once
// UnitControllerAIPlayer: the bot that leads every crowd but the local player's, and the local crowd's autopilot after
// the finish (or from the start under `crowd simulate`). It runs one endless thinking routine: while its leader is off
// screen it quietly resizes its crowd toward a share of the local crowd (at most two cheats a cycle), fires the crowd's
// ability when charged (never in its first 5 s), picks a target unit through a ladder of ever wider searches and chases
// it for 5 to 9 s. Movement is the leader's own: the bot only sets its MoveTarget.
//
//   units->addBotController = &UnitControllerAIPlayer::AddTo;        // bot leaders at spawn, the local one at the end
//   UnitControllerAIPlayer::AddAutopilot(*units->LocalPlayerUnit()); // the local crowd drives itself from the start
//
// Boldness: `difficulty`, a whole number 0..4 drawn per bot (1 for the autopilot, 0 once the match has finished), and
// `experienceDifficulty`, GameModeController::ExperienceDifficulty() (1 for the autopilot).
#include <cfloat>

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/camera.h"
#include "foundation/event.h"
#include "match/unit_controller.h"

namespace Gameplay {
class CrowdController;
}

namespace Gameplay::Units {

class UnitsController;
struct UnitFilter;

class UnitControllerAIPlayer : public UnitController {
public:
    /// Seconds a debug line of a cheat would stay drawn in an editor view (no such view here).
    static constexpr float cheatPeriod = 0.5f;
    /// Margin around the screen for the in-sight test, in viewport units.
    static constexpr float viewportOffset = 0.25f;
    /// Bounds of x and y in viewport coordinates inside which a unit counts as in sight (exclusive).
    static constexpr float viewportMin = -viewportOffset;
    static constexpr float viewportMax = 1 + viewportOffset;

    /// Scene time (seconds since the scene loaded) at which the controller was last enabled; the largest float
    /// until then.
    float startTime = FLT_MAX;
    /// The main camera, taken when enabled (looked up again if it is gone); used for the in-sight test.
    Engine::Ref<Engine::Camera> camera;
    /// The singletons, taken when enabled.
    Engine::Ref<UnitsController> units;
    Engine::Ref<CrowdController> crowds;
    /// The bot's own boldness: 0..4 for bots, 1 for the local autopilot, 0 after the match finishes.
    float difficulty = 0;
    /// The local player's level of play (GameModeController::ExperienceDifficulty) for bots, 1 for the autopilot.
    float experienceDifficulty = 0;
    /// Last computed wanted size of the own crowd relative to the local crowd's (DoCheat).
    float targetCrowdRatio = 0;
    /// Last computed wanted size of the own crowd, in units (DoCheat).
    int targetCrowdSize = 0;

    /// Puts a bot controller on a leader's object and returns it. Fits UnitsController::addBotController.
    static UnitController* AddTo(Engine::GameObject& leader);
    /// Replaces the leader's other controllers (the input controller) by a bot controller: the local crowd's
    /// autopilot. Added before the start it waits for the start like every bot; it then runs with difficulty 1.
    static UnitControllerAIPlayer* AddAutopilot(Unit& leader);

    /// Seconds since the scene loaded minus startTime (negative, huge, while never enabled).
    float TimeSinceControllerStart() const;
    /// The unit being chased, or nullptr (also once it is destroyed).
    Unit* TargetUnit() const { return _targetUnit.Get(); }
    /// Stores the unit; a live one becomes the leader's MoveTarget, without pursuit prediction. nullptr leaves the
    /// leader's MoveTarget as it was.
    void SetTargetUnit(Unit* unit);
    /// True when there is no target or it has joined the own crowd.
    bool IsTargetReached() const;
    /// The point around which targets are searched: the own position, moved toward or away from the local leader
    /// by how bold the bot is and how far the local crowd is ahead (the own position for the local leader).
    glm::vec2 CorrectedNearestPoint() const;
    /// True when the unit's viewport point is inside the open box -0.25..1.25 in x and y and in front of the camera.
    /// False without a camera.
    bool CheckInSight(const Unit& unit) const;
    /// Resizes the own crowd one unit toward targetCrowdSize (a share of the local crowd by the bot's place): adds a
    /// free unit from out of sight, or removes a member that is neither the leader nor in sight. True only when it
    /// removed a unit.
    bool DoCheat();

    /// The endless cycle: wait 1 s, then each round: cheat (off screen only), maybe fire the ability, choose a target
    /// and chase it.
    Engine::Routine ThinkRoutine();
    /// The target ladder; the result ends in TargetUnit (nullptr when every search came back empty). `nearest`
    /// searches around CorrectedNearestPoint, else the first qualifying unit is taken.
    Engine::Routine ChooseTargetRoutine(bool nearest);
    /// Chases TargetUnit for a whole 5..9 s of physics time, or until it is gone or taken.
    Engine::Routine PursuitRoutine();
    /// Discards the message (the routines hand it what they are doing, in parts, so nothing is formatted).
    template <class... Parts>
    void Log(const Parts&...) const {}

    /// A bot created before the start disables itself until the match starts.
    void Awake() override;
    /// Takes the camera and singletons, draws the boldness and starts the one thinking routine.
    void OnEnable() override;
    /// A switched-off bot does not think.
    void OnDisable() override;

private:
    /// UnitsController::Get with the ladder's fixed filters; nullptr without a population.
    Unit* Search(const UnitFilter& filter) const;
    /// Count of the local player's crowd (0 without one).
    int LocalCrowdCount() const;

    Engine::Ref<Unit> _targetUnit;
    Engine::RoutineHandle _think;
    Brimlark::ScopedConnection _started;
    Brimlark::ScopedConnection _finished;
};

}  // namespace Gameplay::Units
