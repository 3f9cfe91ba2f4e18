/*
 * Steers a unit only until it joins a crowd led by another: Awake subscribes to the unit's crowd
 * event, and the handler turns the unit into a follower.
 */
#include "match/unit_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "match/crowd.h"
#include "match/unit.h"

namespace Gameplay::Units {

void UnitController::Awake() {
    _unit = gameObject().GetComponent<Units::Unit>();
    if (!_unit) {
        Engine::Log::Warning("UnitController on '" + gameObject().name() + "' has no Unit to steer.");
        return;
    }
    _crowdChanged = _unit->OnCrowdChanged.AddListener([this](Crowd* crowd) { OnCrowdChanged(crowd); });
}

void UnitController::OnCrowdChanged(Crowd* crowd) {
    if (!crowd || !_unit) return;
    Units::Unit* leader = crowd->Master();
    if (leader == _unit) return;
    // A crowd without a leader clears the target, so the unit does not keep chasing an old one.
    _unit->MoveTarget = leader ? Engine::Ref<Engine::GameObject>(&leader->gameObject()) : nullptr;
    _unit->pursuitPrediction = true;
    StopAllCoroutines();
    SetEnabled(false);
}

}  // namespace Gameplay::Units
