#pragma once
// UnitControllerAICreep: drives a neutral creep along the street network, from point to point, now and then taking a
// side branch; a creep that never had a path point walks in circles.
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "match/path_point.h"
#include "match/unit_controller.h"

namespace Gameplay::Units {

class UnitControllerAICreep : public UnitController {
public:
    /// The point the creep is walking to; none before the first assignment.
    Engine::Ref<Paths::PathPoint> pathPoint;

    /// Places the creep on the start point with a random facing (a whole number of degrees, -180..179) and makes it
    /// the point to walk to. Called for new and recycled creeps.
    void Init(Paths::PathPoint* startPoint);

    /// Starts walking the network (also right after the controller is added, before Init).
    void OnEnable() override;

    /// Re-aims at the current point once a second; within about 7 world units of it, picks the next one (straight on,
    /// or a turn about 38% of the time). Without a point to walk to, circles for good.
    Engine::Routine MoveByPathRoutine();
    /// Turns the heading clockwise at 1 radian per second from a random phase, every physics step; never ends.
    Engine::Routine MoveByCircleRoutine();

private:
    Engine::RoutineHandle _walk;
};

}  // namespace Gameplay::Units
