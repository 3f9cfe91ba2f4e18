/*
 * Walks a creep from path point to path point, with circling as the fallback. Init and the walking
 * routine share pathPoint: Init may replace it at any time, and the routine reads it again after
 * each wait. Enabling the controller restarts the walk from whatever point is then set.
 */
#include "match/unit_controller_ai_creep.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "foundation/const.h"
#include "foundation/wait_for.h"
#include "match/paths_controller.h"
#include "match/unit.h"

namespace Gameplay::Units {

void UnitControllerAICreep::Init(Paths::PathPoint* startPoint) {
    Units::Unit* unit = GetUnit();
    if (!unit) return;
    if (Engine::Rigidbody2D* body = unit->Body())
        body->SetRotation(static_cast<float>(Engine::Random::Range(-180, 180)));
    if (startPoint) {
        const glm::vec3 p = startPoint->Position();
        unit->SetPosition(glm::vec2(p.x, p.y));
    }
    // A null start point clears the target but keeps the position; a walk in progress then falls
    // through to circling.
    pathPoint = Engine::Ref<Paths::PathPoint>(startPoint);
}

void UnitControllerAICreep::OnEnable() {
    if (!GetUnit()) return;
    StopCoroutine(_walk);  // one walk at a time, however the controller was switched off before
    _walk = StartCoroutine(MoveByPathRoutine());
}

Engine::Routine UnitControllerAICreep::MoveByPathRoutine() {
    Units::Unit* unit = GetUnit();
    // Covers a creep enabled without a point by asking the network for one at its position.
    if (!pathPoint && Paths::PathsController::IsInstanced())
        pathPoint = Engine::Ref<Paths::PathPoint>(
            Paths::PathsController::Instance()->GetPathPoint(glm::vec3(unit->Position(), 0)));

    while (Paths::PathPoint* point = pathPoint.Get()) {
        unit->MoveTarget = Engine::Ref<Engine::GameObject>(&point->gameObject());
        unit->pursuitPrediction = false;
        co_await Brimlark::WaitFor::Second();
        // The point may have changed meanwhile (Init of a recycled creep) or died.
        point = pathPoint.Get();
        if (!point) break;
        const glm::vec3 p = point->Position();
        const glm::vec2 d = glm::vec2(p.x, p.y) - unit->Position();
        // Compares squared lengths: an offset of (5, 4) gives 41 and counts as arrived, (5, 5)
        // gives 50 and does not.
        if (d.x * d.x + d.y * d.y < 50) {
            const bool turn = Engine::Random::Value() > Brimlark::Const::GoldenInv;
            pathPoint = Engine::Ref<Paths::PathPoint>(point->GetNext(unit->Forward(), turn));
            co_await Engine::Wait::NextFrame();
        }
    }
    // Circling never returns, so a point set from here on is taken up only when the controller is
    // enabled again.
    co_await MoveByCircleRoutine();
}

Engine::Routine UnitControllerAICreep::MoveByCircleRoutine() {
    Units::Unit* unit = GetUnit();
    const float phase = Engine::Random::Range(-3.1415927f, 3.1415927f);
    while (true) {
        const float t = Engine::Time::time();
        // With phase + t at 0 the heading is (0, 1); about 1.57 s later it is (1, 0).
        unit->SetMoveDirection(glm::vec2(std::sin(phase + t), std::cos(phase + t)));
        co_await Brimlark::WaitFor::PhysicsStep();
    }
}

}  // namespace Gameplay::Units
