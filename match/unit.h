#pragma once
// Unit: the moving body of every character on the map — a crowd's leader, a member, or a neutral creep. It moves on
// the physics plane with a damped velocity toward a direction or a target, faces where it moves, belongs to at most
// one crowd, and on contact with another unit decides whether it takes that unit into its own crowd (Interact).
// Controllers steer a unit by setting MoveDirection or MoveTarget.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "foundation/event.h"
#include "match/crowd_grouping.h"
#include "match/match_hooks.h"
#include "match/players_controller.h"

namespace Engine {
class Collider2D;
class Rigidbody2D;
}  // namespace Engine

namespace Gameplay {
class Crowd;
class CrowdController;
}  // namespace Gameplay

namespace Gameplay::Units {

class Unit : public Engine::Component {
public:
    /// How fast velocity and facing converge on their goals, 1..30 (default 10): per second, the share of the gap
    /// closed is about dampRatio times the step.
    float dampRatio = 10;
    /// The child object that holds the unit's visuals.
    Engine::Ref<Engine::GameObject> m_View;
    /// The current character visual, a child of m_View; it carries the look of the unit's crowd.
    Engine::Ref<Engine::GameObject> m_Character;
    /// Extra velocity collected by Move, added once at the next physics step and then cleared.
    glm::vec2 accumulatedVelocity{0};
    /// Fired with the new crowd (or nullptr) on every assignment of the crowd, also when it did not change.
    Brimlark::Event<Gameplay::Crowd*> OnCrowdChanged;
    /// Fired with true when the unit becomes enabled (component on, object active), false when it stops being so.
    Brimlark::Event<bool> OnEnabled;
    /// Stored by Pursuit and by controllers; movement does not read it.
    bool pursuitPrediction = false;
    /// When set and alive, the unit heads for this object's position every physics step.
    Engine::Ref<Engine::GameObject> MoveTarget;

    ~Unit() override;

    /// Every 2D collider on the unit's own object, captured when the unit is created.
    const std::vector<Engine::Collider2D*>& Colliders() const { return colliders; }
    /// The rigid body on the unit's own object (captured when the unit is created), or nullptr.
    Engine::Rigidbody2D* Body() const { return _body; }

    /// The leader's own top speed for a crowd member (all members move at their leader's speed), else the unit's own;
    /// world units per second, typically 5.
    float MoveSpeed() const;
    /// Sets the unit's own top speed (world units per second, 1..20).
    void SetMoveSpeed(float speed) { _moveSpeed = speed; }
    /// The unit's own top speed, whatever its crowd.
    float OwnMoveSpeed() const { return _moveSpeed; }

    /// The facing: the object's local x axis in world space.
    glm::vec3 Forward() const;
    /// The wanted heading, of unit length once set (zero before).
    glm::vec2 MoveDirection() const { return moveDirection; }
    /// Stores the direction normalised; a vector of squared length at most 1e-6 is ignored (the old one stays).
    void SetMoveDirection(glm::vec2 direction);

    /// The crowd the unit belongs to, or nullptr for a neutral unit.
    Gameplay::Crowd* Crowd() const { return _crowd; }
    /// Member count of the unit's crowd; 0 when it has none.
    int CrowdSize() const;
    /// True when the unit has a crowd and is its leader.
    bool IsMaster() const;
    /// The player of the unit's crowd, or nullptr.
    const PlayersController::Player* Player() const;

    /// The rigid body's position on the plane.
    glm::vec2 Position() const;
    /// Teleports the unit: its object goes to (x, y, 0) at once and the body follows.
    void SetPosition(glm::vec2 position);

    /// Adds a velocity (world units per second) that is applied once at the next physics step.
    void Move(glm::vec2 velocity) { accumulatedVelocity += velocity; }
    /// Heads for the target from now on; the flag is stored in pursuitPrediction.
    void Pursuit(Engine::GameObject* target, bool parsuitPrediction);

    /// The transfer rule: takes `other` into this unit's crowd when this crowd is strictly larger than other's (a
    /// neutral unit counts as a crowd of 0), other is not the leader of a crowd of more than one, and the budgets
    /// allow. While the match runs it logs statistics, plays sounds and effects, and a lone leader taken is a kill
    /// with a reward of five units. Called by the unit's own contact handling.
    void Interact(Unit* other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// The damped movement toward MoveDirection (or MoveTarget) and the turn toward the heading.
    void FixedUpdate() override;

    /// The contact handlers look only at the other unit, never at the contact points.
    static constexpr bool kReadsContactPoints = false;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    void OnCollisionStay2D(const Engine::Collision2D& collision) override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;

    /// How crowd members are kept from contacts with each other; the run chooses it (match/crowd_grouping.h).
    using CrowdGrouping = Units::CrowdGrouping;
    /// With Triggers grouping, the overlap group of a neutral unit's colliders: neutral units make no trigger contacts
    /// with each other. Crowds' groups are negative, so this one is apart from all of them.
    static constexpr int kNeutralOverlapGroup = 1;

private:
    friend class Gameplay::Crowd;
    /// Only Crowd::Add and Crowd::Remove assign the crowd.
    void SetCrowd(Gameplay::Crowd* crowd);
    void ApplyCollisionGroup();
    /// The trigger discs are in the simulation only while the unit is enabled and neutral; see unit.cpp.
    void ApplyCollectingDiscs();
    /// By the overlap group of `other` (Triggers grouping only): its unit belongs to some crowd / to this unit's crowd.
    bool IsInACrowdByGroup(const Engine::Collider2D& other) const;
    bool IsInOwnCrowdByGroup(const Engine::Collider2D& other) const;
    void HandleSolidContact(const Engine::Collision2D& collision);
    void HandleTriggerContact(Engine::Collider2D& other);
    /// Gives `other` this unit's look: a copy of m_Character under other's m_View, in place of what was there.
    void GiveLookTo(Unit& other) const;
    /// Where the kill reward appears: just outside the crowd, on the far side of this unit from the crowd's centre.
    glm::vec2 KillRewardPoint() const;
    /// Up to five spare neutral units join this crowd at the point; new creeps are spawned there for the rest.
    void GiveKillReward(const MatchHooks& hooks, glm::vec2 rewardPoint);

    float _moveSpeed = 5;
    glm::vec2 moveDirection{0};
    Gameplay::Crowd* _crowd = nullptr;
    int _crowdSlot = -1;
    std::vector<Engine::Collider2D*> colliders;
    Engine::Rigidbody2D* _body = nullptr;
};

}  // namespace Gameplay::Units
