#include "match/unit_controller_ai_player.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "foundation/wait_for.h"
#include "match/crowd.h"
#include "match/crowd_controller.h"
#include "match/game_mode_controller.h"
#include "match/gameplay_controller.h"
#include "match/unit.h"
#include "match/units_controller.h"

namespace Gameplay::Units {

namespace {

/// The ability is never fired in the controller's first seconds.
constexpr float kAbilityDelay = 5;
/// Length to which the offset toward the local leader is stretched or cut.
constexpr float kReach = 30;
/// 1 / golden ratio squared and its complement: the cheat ratios run between them.
constexpr float kGoldenInvSquared = 0.381966f;
constexpr float kGoldenInv = 0.618034f;

GameplayController* Match() { return GameplayController::IsInstanced() ? GameplayController::Instance() : nullptr; }

float Length(glm::vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

UnitController* UnitControllerAIPlayer::AddTo(Engine::GameObject& leader) {
    return leader.AddComponent<UnitControllerAIPlayer>();
}

UnitControllerAIPlayer* UnitControllerAIPlayer::AddAutopilot(Unit& leader) {
    Engine::GameObject& object = leader.gameObject();
    if (auto* existing = object.GetComponent<UnitControllerAIPlayer>()) return existing;
    std::vector<UnitController*> others;
    object.GetComponents(others);
    for (UnitController* other : others) {
        // Destruction waits for the end of the frame: switch it off now so it steers no more.
        other->StopAllCoroutines();
        other->SetEnabled(false);
        Engine::GameObject::Destroy(other);
    }
    return object.AddComponent<UnitControllerAIPlayer>();
}

void UnitControllerAIPlayer::Awake() {
    UnitController::Awake();
    GameplayController* gameplay = Match();
    if (gameplay && gameplay->State() == GameState::PreStart) {
        SetEnabled(false);
        _started = gameplay->OnStarted.AddListener([this] { SetEnabled(true); });
    }
}

void UnitControllerAIPlayer::OnEnable() {
    startTime = Engine::Time::timeSinceLevelLoad();
    camera = Engine::Ref<Engine::Camera>(Engine::Camera::main());
    units = Engine::Ref<UnitsController>(UnitsController::Instance());
    crowds = Engine::Ref<CrowdController>(CrowdController::Instance());

    const Unit* own = GetUnit();
    const Crowd* crowd = own ? own->Crowd() : nullptr;
    const PlayersController::Player* player = crowd ? crowd->Player() : nullptr;
    if (player && player->IsLocal) {
        difficulty = 1;
        experienceDifficulty = 1;
    } else {
        difficulty = static_cast<float>(Engine::Random::Range(0, 5));
        experienceDifficulty = GameModeController::ExperienceDifficulty();
        // After the finish the bots carry on, timidly.
        if (GameplayController* gameplay = Match())
            _finished = gameplay->OnFinished.AddListener([this] { difficulty = 0; });
    }
    if (!own) return;
    StopCoroutine(_think);
    _think = StartCoroutine(ThinkRoutine());
}

void UnitControllerAIPlayer::OnDisable() { StopCoroutine(_think); }

float UnitControllerAIPlayer::TimeSinceControllerStart() const {
    return Engine::Time::timeSinceLevelLoad() - startTime;
}

void UnitControllerAIPlayer::SetTargetUnit(Unit* unit) {
    _targetUnit = Engine::Ref<Unit>(unit);
    Unit* own = GetUnit();
    if (!unit || !own) return;
    own->MoveTarget = Engine::Ref<Engine::GameObject>(&unit->gameObject());
    own->pursuitPrediction = false;
}

bool UnitControllerAIPlayer::IsTargetReached() const {
    const Unit* target = TargetUnit();
    if (!target) return true;
    const Unit* own = GetUnit();
    return target->Crowd() == (own ? own->Crowd() : nullptr);
}

int UnitControllerAIPlayer::LocalCrowdCount() const {
    const Crowd* local = crowds ? crowds->LocalPlayerCrowd() : nullptr;
    return local ? local->Count() : 0;
}

glm::vec2 UnitControllerAIPlayer::CorrectedNearestPoint() const {
    const Unit* own = GetUnit();
    if (!own) return glm::vec2(0);
    const glm::vec2 self = own->Position();
    const Unit* local = units ? units->LocalPlayerUnit() : nullptr;
    if (own == local || !local) return self;

    glm::vec2 v = 0.2f * (local->Position() - self);
    const float a = std::max(difficulty, experienceDifficulty);
    const int l = LocalCrowdCount();
    const int b = own->CrowdSize();
    // With both crowds empty the ratio would divide by zero: the point then stays at the own leader (k = 0).
    const int size = std::max(l, b);
    const float k = size == 0 ? 0.0f : (0.5f - a) * 2.0f * (static_cast<float>(l - 5 - b) / static_cast<float>(size));
    const float length = Length(v);
    if (length > 0 && ((length < kReach && k < 0) || (length > kReach && k > 0))) v *= kReach / length;
    return self + k * v;
}

bool UnitControllerAIPlayer::CheckInSight(const Unit& unit) const {
    const Engine::Camera* view = camera ? camera.Get() : Engine::Camera::main();
    if (!view) return false;
    const glm::vec3 p = view->WorldToViewportPoint(glm::vec3(unit.Position(), 0));
    return p.x > viewportMin && p.x < viewportMax && p.y > viewportMin && p.y < viewportMax && p.z > 0;
}

Unit* UnitControllerAIPlayer::Search(const UnitFilter& filter) const {
    UnitsController* population = units.Get();
    return population ? population->Get(filter) : nullptr;
}

bool UnitControllerAIPlayer::DoCheat() {
    Unit* own = GetUnit();
    Crowd* crowd = own ? own->Crowd() : nullptr;
    if (!crowd || !crowds) return false;

    const int place = crowds->GetCrowdIndexInRating(*crowd);
    const int n = std::max(1, static_cast<int>(crowds->Crowds().size()));
    const float d = difficulty;
    const float t = 1.0f - static_cast<float>(place) / static_cast<float>(n);
    const float lo = (d + 1) * kGoldenInvSquared;
    const float hi = d * kGoldenInvSquared + kGoldenInv;
    targetCrowdRatio = lo + (hi - lo) * t;
    // Nearest whole number, a half to the even neighbour (the default rounding mode).
    targetCrowdSize = static_cast<int>(std::nearbyint(targetCrowdRatio * static_cast<float>(LocalCrowdCount())));

    const int b = crowd->Count();
    if (b < targetCrowdSize) {
        UnitFilter filter;
        filter.crowdNone = true;
        filter.cheatable = true;
        if (Unit* unit = Search(filter)) {
            crowd->Add(unit);
            unit->SetPosition(own->Position() + Engine::Random::InsideUnitCircle());
        }
        return false;
    }
    if (targetCrowdSize < b && units) {
        for (Unit* member : crowd->Units()) {
            if (member->IsMaster() || CheckInSight(*member)) continue;
            // Kill changes the member list, so nothing more of it is read.
            units->Kill(member);
            return true;
        }
    }
    return false;
}

Engine::Routine UnitControllerAIPlayer::ThinkRoutine() {
    co_await Brimlark::WaitFor::Second();
    while (true) {
        Unit* own = GetUnit();
        // Cheats only while nobody sees the leader; a second only after a removal.
        if (!CheckInSight(*own)) {
            int i = 1;
            bool removed = DoCheat();
            Log("Cheated x", i);
            co_await Brimlark::WaitFor::PhysicsStep();
            while (removed && i + 1 < 3) {
                ++i;
                removed = DoCheat();
                Log("Cheated x", i);
                co_await Brimlark::WaitFor::PhysicsStep();
            }
        }

        if (Crowd* crowd = own->Crowd(); crowd && crowd->IsAbilityCanUse() && Engine::Random::Value() < difficulty &&
                                         TimeSinceControllerStart() > kAbilityDelay) {
            crowd->SetIsAbilityInUse(true);
            co_await Brimlark::WaitFor::PhysicsStep();
        }

        co_await ChooseTargetRoutine(true);
        if (!TargetUnit()) co_await ChooseTargetRoutine(false);

        if (Unit* target = TargetUnit()) {
            Log("Pursuit '", target->gameObject().name(), "'");
            co_await PursuitRoutine();
        }

        if (Crowd* crowd = own->Crowd(); crowd && crowd->IsAbilityCanUse() && Engine::Random::Value() < difficulty &&
                                         TimeSinceControllerStart() > kAbilityDelay) {
            if (Engine::Log::Enabled(Engine::LogLevel::Info))  // the line is built only for a log that shows it
                Engine::Log::Info("Bot '" + gameObject().name() + "' cannot find target. Dumb out.");
            co_await Brimlark::WaitFor::Second();
            co_await Brimlark::WaitFor::PhysicsStep();
        } else {
            co_await Brimlark::WaitFor::PhysicsStep();
        }
    }
}

Engine::Routine UnitControllerAIPlayer::ChooseTargetRoutine(bool nearest) {
    Unit* own = GetUnit();
    const std::optional<glm::vec2> around = nearest ? std::optional(CorrectedNearestPoint()) : std::nullopt;
    SetTargetUnit(nullptr);
    const bool inSight = CheckInSight(*own);

    // Every rung searches around the same point and leaves the other filters at their defaults.
    auto base = [&] {
        UnitFilter filter;
        filter.nearestPosition = around;
        return filter;
    };

    if (difficulty > 0.5f) {
        // The local player's crowd, when it is not larger and the way is clear.
        UnitFilter filter = base();
        filter.crowdIgnore = own->Crowd();
        filter.crowdLocalPlayer = true;
        filter.crowdMaxSize = own->CrowdSize();
        filter.reachableFrom = own->Position();
        SetTargetUnit(Search(filter));
        if (TargetUnit()) co_return;
        co_await Brimlark::WaitFor::PhysicsStep();
    } else if (inSight && difficulty < 0.5f) {
        // Any unit of a crowd not larger than the own one (free units count as 0), in clear line.
        UnitFilter filter = base();
        filter.crowdIgnore = own->Crowd();
        filter.crowdMaxSize = own->CrowdSize();
        filter.reachableFrom = own->Position();
        SetTargetUnit(Search(filter));
        if (TargetUnit()) co_return;
        co_await Brimlark::WaitFor::PhysicsStep();
    }

    {  // A free unit in clear line.
        UnitFilter filter = base();
        filter.crowdNone = true;
        filter.reachableFrom = own->Position();
        SetTargetUnit(Search(filter));
        if (TargetUnit()) co_return;
        co_await Brimlark::WaitFor::PhysicsStep();
    }
    {  // Any free unit.
        UnitFilter filter = base();
        filter.crowdNone = true;
        SetTargetUnit(Search(filter));
        if (TargetUnit()) co_return;
        co_await Brimlark::WaitFor::PhysicsStep();
    }
    // Any unit outside the own crowd, or nothing.
    UnitFilter filter = base();
    filter.crowdIgnore = own->Crowd();
    SetTargetUnit(Search(filter));
}

Engine::Routine UnitControllerAIPlayer::PursuitRoutine() {
    const float endTime = Engine::Time::fixedTime() + static_cast<float>(Engine::Random::Range(5, 10));
    // The leader heads for its MoveTarget by itself; this only watches the chase.
    while (TargetUnit() && !IsTargetReached() && Engine::Time::fixedTime() < endTime)
        co_await Brimlark::WaitFor::PhysicsStep();
}

}  // namespace Gameplay::Units
