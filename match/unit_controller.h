#pragma once
// UnitController: the base of every controller that steers a unit, and by itself the controller of a crowd member:
// as soon as its unit joins a crowd as an ordinary member, it makes the unit follow the crowd's leader and switches
// itself off.
#include "engine/core/component.h"
#include "foundation/event.h"

namespace Gameplay {
class Crowd;
}

namespace Gameplay::Units {

class Unit;

class UnitController : public Engine::Component {
public:
    /// The Unit on the same object, found when the controller is created; nullptr when there is none.
    Units::Unit* GetUnit() const { return _unit; }

    /// Takes the unit and follows its crowd changes. Subclasses with creation work of their own call this first.
    void Awake() override;

    /// For a crowd that the unit joins as an ordinary member: head for the leader (MoveTarget, pursuitPrediction on),
    /// stop this controller's routines and disable it. Nothing for none or when the unit leads that crowd.
    virtual void OnCrowdChanged(Crowd* crowd);

private:
    Units::Unit* _unit = nullptr;
    Brimlark::ScopedConnection _crowdChanged;
};

}  // namespace Gameplay::Units
