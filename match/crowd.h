#pragma once
// Crowd: one player's leader and the units it has gathered, with the crowd's transfer budget and ability charge.
// CrowdController holds the crowds (CrowdController::Crowd names this class) and refills and charges them.
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "match/players_controller.h"

namespace Gameplay {

class CrowdController;
namespace Units {
class Unit;
}

class Crowd {
public:
    /// An empty crowd of `player`, with a full ability charge when `abilityCharged`, no budget, no reserve and no
    /// leader. `controller` owns the crowd's ability routine; `index` is the crowd's place in creation order (it names
    /// the crowd's collision group; -1 gives none).
    Crowd(const PlayersController::Player* player, bool abilityCharged, CrowdController* controller = nullptr,
          int index = -1);
    /// Members left in the crowd become neutral without events (only at teardown).
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    /// The owner; set at creation.
    const PlayersController::Player* Player() const { return _player; }
    /// The crowd's place in creation order (0 for the local crowd), or -1.
    int Index() const { return _index; }
    /// Group of the crowd's members (the overlap group of their colliders, see Unit): -(index + 1), or 0 for a crowd
    /// without index.
    int CollisionGroup() const { return _index < 0 ? 0 : -(_index + 1); }

    /// The leader, or nullptr. A taken lone leader stays named here although it now belongs to the taker.
    Units::Unit* Master() const { return _master.Get(); }
    /// Stores the unit as the leader and adds it to the crowd.
    void SetMaster(Units::Unit* unit);

    /// The members, the leader included, in no particular (but reproducible) order.
    std::span<Units::Unit* const> Units() const { return units; }
    /// Number of members; constant time.
    int Count() const { return static_cast<int>(units.size()); }

    /// Takes the unit out of its old crowd (whose leader reference stays as it was), adds it here and assigns this
    /// crowd to it, which fires its OnCrowdChanged. Constant time.
    void Add(Units::Unit* unit);
    /// Only when the unit belongs to this crowd: removes it and makes it neutral (OnCrowdChanged fires with none).
    void Remove(Units::Unit* unit);

    /// Spends the transfer budget for one transfer into this crowd from `other` (nullptr for a neutral unit): taking
    /// from a crowd needs at least 1 on both sides and costs 1 on each; taking a neutral unit needs and costs 1 here.
    /// Returns whether the transfer may happen; a refusal changes nothing.
    bool TryInteract(Crowd* other);

    /// Transfer budget: 0 at creation, refilled every physics step up to 2; 1 is spent per transfer.
    float InteractionsCountLimit = 0;

    /// Mean of the members' body positions; zero for an empty crowd.
    glm::vec2 CenterOfMass() const;

    /// The ability charge, 0..1 (assigning clamps).
    float AbilityCharge() const { return _abilityCharge; }
    void SetAbilityCharge(float value);
    /// A second, stored charge 0..1 (assigning clamps): a recharge received while the ability runs waits here.
    float AbilityChargeReserve() const { return _abilityChargeReserve; }
    void SetAbilityChargeReserve(float value);
    /// Charge and reserve together make a full charge.
    bool IsAbilityCanUse() const { return _abilityCharge + _abilityChargeReserve > 0.999999f; }
    /// True while the ability routine runs.
    bool IsAbilityInUse() const { return abilityRoutine.IsRunning(); }
    /// Always folds the reserve into the charge first. True starts the ability (the perk of the crowd's skin) unless
    /// it runs already; false stops a running one. Callers check IsAbilityCanUse before firing.
    void SetIsAbilityInUse(bool value);

private:
    friend class CrowdController;
    /// Forgets a dying member without events (the unit's own teardown).
    void ForgetMember(Units::Unit* unit);
    void RemoveFromSet(Units::Unit* unit);

    const PlayersController::Player* _player;
    CrowdController* _controller;
    int _index;
    Engine::Ref<Units::Unit> _master;
    std::vector<Units::Unit*> units;
    float _abilityChargeReserve = 0;
    float _abilityCharge = 0;
    Engine::RoutineHandle abilityRoutine;

    friend class Units::Unit;
};

}  // namespace Gameplay
