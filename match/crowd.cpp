/*
 * Keeps a crowd's member list in step with the back-references in its units: `_crowd` names the
 * crowd and `_crowdSlot` the unit's position in `units`. Joining and leaving change the list and
 * slot first and then call SetCrowd, while teardown writes the unit's fields directly. The ability
 * runs as a coroutine on the controller, and the crowd keeps its handle.
 */
#include "match/crowd.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/rigidbody2d.h"
#include "match/crowd_controller.h"
#include "match/unit.h"

namespace Gameplay {

Crowd::Crowd(const PlayersController::Player* player, bool abilityCharged, CrowdController* controller, int index)
    : _player(player), _controller(controller), _index(index), _abilityCharge(abilityCharged ? 1.0f : 0.0f) {}

Crowd::~Crowd() {
    for (Units::Unit* unit : units) {
        unit->_crowd = nullptr;
        unit->_crowdSlot = -1;
    }
}

void Crowd::SetMaster(Units::Unit* unit) {
    _master = Engine::Ref<Units::Unit>(unit);
    if (unit) Add(unit);
}

void Crowd::Add(Units::Unit* unit) {
    if (!unit) return;
    // Only the old list is changed here, so the unit gets a single SetCrowd call, straight to the
    // new crowd. Re-adding a member moves it to the end.
    if (unit->_crowd) unit->_crowd->RemoveFromSet(unit);
    unit->_crowdSlot = static_cast<int>(units.size());
    units.push_back(unit);
    unit->SetCrowd(this);
}

void Crowd::Remove(Units::Unit* unit) {
    if (!unit || unit->_crowd != this) return;
    RemoveFromSet(unit);
    unit->SetCrowd(nullptr);
}

void Crowd::RemoveFromSet(Units::Unit* unit) {
    const int slot = unit->_crowdSlot;
    if (slot < 0 || slot >= Count() || units[static_cast<size_t>(slot)] != unit) return;
    // The last member fills the gap: removing A from [A, B, C] leaves [C, B] with C in slot 0.
    // When the unit is itself last, clearing its slot must come after this move.
    Units::Unit* last = units.back();
    units[static_cast<size_t>(slot)] = last;
    last->_crowdSlot = slot;
    units.pop_back();
    unit->_crowdSlot = -1;
}

void Crowd::ForgetMember(Units::Unit* unit) {
    RemoveFromSet(unit);
    unit->_crowd = nullptr;
}

bool Crowd::TryInteract(Crowd* other) {
    if (other) {
        if (other->InteractionsCountLimit < 1 || InteractionsCountLimit < 1) return false;
        other->InteractionsCountLimit -= 1;
        InteractionsCountLimit -= 1;
        return true;
    }
    if (InteractionsCountLimit < 1) return false;
    InteractionsCountLimit -= 1;
    return true;
}

glm::vec2 Crowd::CenterOfMass() const {
    if (units.empty()) return glm::vec2(0);
    glm::vec2 sum(0);
    for (const Units::Unit* unit : units) sum += unit->Position();
    return sum / static_cast<float>(units.size());
}

void Crowd::SetAbilityCharge(float value) { _abilityCharge = std::clamp(value, 0.0f, 1.0f); }

void Crowd::SetAbilityChargeReserve(float value) { _abilityChargeReserve = std::clamp(value, 0.0f, 1.0f); }

void Crowd::SetIsAbilityInUse(bool value) {
    // The sum is capped, so 0.7 with a reserve of 0.5 becomes 1 and the excess is lost.
    SetAbilityCharge(std::min(_abilityCharge + _abilityChargeReserve, 1.0f));
    SetAbilityChargeReserve(0);
    if (value) {
        if (abilityRoutine.IsRunning()) return;
        if (!_controller) {
            Engine::Log::Warning("Crowd ability cannot start: the crowd has no CrowdController.");
            return;
        }
        const AbilityPerk perk =
            _controller->hooks.abilityPerkOf ? _controller->hooks.abilityPerkOf(*this) : AbilityPerk{};
        abilityRoutine = _controller->StartCoroutine(_controller->PerkRoutine(perk, this));
    } else if (abilityRoutine.IsRunning()) {
        if (_controller) _controller->StopCoroutine(abilityRoutine);
        // Clearing the handle makes IsAbilityInUse false even without a controller.
        abilityRoutine = {};
    }
}

}  // namespace Gameplay
