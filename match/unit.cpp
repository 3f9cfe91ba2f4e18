#include "match/unit.h"

#include <cmath>
#include <typeinfo>

#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "match/crowd.h"
#include "match/crowd_controller.h"
#include "match/gameplay_controller.h"

namespace Gameplay::Units {

namespace {

constexpr float kRadToDeg = 57.29578f;

/// The shortest signed angle from `current` to `target`, in -180..180 degrees (both may be any number of turns).
float DeltaAngle(float current, float target) {
    float delta = std::fmod(target - current, 360.0f);
    if (delta < 0) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

bool MatchIsStarted() {
    GameplayController* gameplay = GameplayController::IsInstanced() ? GameplayController::Instance() : nullptr;
    return gameplay && gameplay->State() == GameState::Started;
}

void Play(const MatchHooks& hooks, std::string_view sound, float vibration) {
    if (hooks.playSound) hooks.playSound(sound);
    if (hooks.vibrate) hooks.vibrate(vibration);
}

/// The unit of a collider's object: the one the collider names as its owner, else the first Unit of the object (the
/// same answer, found by a search).
Unit* UnitOf(const Engine::Collider2D& collider) {
    Engine::Component* owner = collider.owner();
    if (owner && typeid(*owner) == typeid(Unit)) return static_cast<Unit*>(owner);
    return collider.gameObject().GetComponent<Unit>();
}

}  // namespace

Unit::~Unit() {
    if (_crowd) _crowd->ForgetMember(this);
}

void Unit::Awake() {
    _body = gameObject().GetComponent<Engine::Rigidbody2D>();
    colliders.clear();
    gameObject().GetComponents(colliders);
    // The contact handlers of other units find this one through its colliders (only the object's first Unit, the one
    // a search would find, names itself).
    if (gameObject().GetComponent<Unit>() == this)
        for (Engine::Collider2D* collider : colliders) collider->SetOwner(this);
    ApplyCollisionGroup();  // a unit starts neutral
    ApplyCollectingDiscs();
}

void Unit::OnEnable() {
    for (Engine::Collider2D* collider : colliders) collider->SetEnabled(!collider->isTrigger() || !_crowd);
    OnEnabled.Invoke(true);
}

void Unit::OnDisable() {
    for (Engine::Collider2D* collider : colliders) collider->SetEnabled(false);
    OnEnabled.Invoke(false);
}

void Unit::OnDestroy() {
    for (Engine::Collider2D* collider : colliders)
        if (collider->owner() == this) collider->SetOwner(nullptr);
    if (_crowd) _crowd->ForgetMember(this);
}

float Unit::MoveSpeed() const {
    if (_crowd)
        if (const Unit* master = _crowd->Master()) return master->_moveSpeed;
    return _moveSpeed;
}

glm::vec3 Unit::Forward() const { return transform().right(); }

void Unit::SetMoveDirection(glm::vec2 direction) {
    const float squared = direction.x * direction.x + direction.y * direction.y;
    if (squared <= 1e-6f) return;
    moveDirection = direction / std::sqrt(squared);
}

int Unit::CrowdSize() const { return _crowd ? _crowd->Count() : 0; }

bool Unit::IsMaster() const { return _crowd && _crowd->Master() == this; }

const PlayersController::Player* Unit::Player() const { return _crowd ? _crowd->Player() : nullptr; }

glm::vec2 Unit::Position() const {
    if (_body) return _body->position();
    const glm::vec3 p = transform().position();
    return glm::vec2(p.x, p.y);
}

void Unit::SetPosition(glm::vec2 position) {
    transform().SetPosition(glm::vec3(position, 0));
    if (_body) _body->SetPosition(position);
}

void Unit::Pursuit(Engine::GameObject* target, bool parsuitPrediction) {
    MoveTarget = Engine::Ref<Engine::GameObject>(target);
    pursuitPrediction = parsuitPrediction;
}

void Unit::SetCrowd(Gameplay::Crowd* crowd) {
    _crowd = crowd;
    ApplyCollisionGroup();
    ApplyCollectingDiscs();
    OnCrowdChanged.Invoke(crowd);
}

// Trigger contacts drive one rule: a crowd's unit collects a neutral unit it overlaps (trigger contacts with crowd
// units are ignored, and a neutral unit never takes). One trigger disc per such pair is enough, on either side, and
// the neutral side is the cheap one: neutral units walk the streets apart, while a crowd's members stand packed, where
// every member's disc would overlap its neighbours in the broad phase at every move. So only a neutral unit has its
// disc in the simulation, large enough (0.9) that over a crowd unit's solid disc (0.5) it reaches as far as two discs
// of 0.7 would. With Triggers grouping the disc reaches grouped colliders only, and so crowd units alone: other
// neutral units share its own group, and bonuses and buildings, which carry none, make no contacts with it.
void Unit::ApplyCollectingDiscs() {
    const bool alive = isActiveAndEnabled();
    for (Engine::Collider2D* collider : colliders) {
        if (!collider->isTrigger()) continue;
        collider->SetReachesGroupedOnly(RunCrowdGrouping() == CrowdGrouping::Triggers);
        if (_crowd)
            collider->SetEnabled(false);
        else if (alive)
            collider->SetEnabled(true);
    }
}

// Members of one crowd act on each other through no rule: Interact stops at once for two units of the same crowd,
// and trigger contacts with crowd units are ignored. So their trigger overlaps with each other are pure cost, and the
// crowd's overlap group removes them. Their solid contacts are what spreads a crowd out behind its leader (members
// head for the leader's position and would otherwise pile up on it), so by default those stay. Two neutral units act
// on each other through no rule either (a neutral unit never takes), so the neutral ones share an overlap group of
// their own, and the many wandering creeps make no trigger contacts with each other. Only units set the overlap groups
// of their colliders, so a collider's group names the crowd of its unit (kNeutralOverlapGroup: neutral, 0: not a
// unit's, or a crowd without an index).
//
// With Triggers grouping a unit's colliders carry the group of its crowd (or the neutral one), so a solid contact with
// a collider of the same group is one with a member of the same crowd or, for a neutral unit, with another neutral
// unit: HandleSolidContact does nothing with either, and the colliders are quiet for the stays of such contacts.
void Unit::ApplyCollisionGroup() {
    const CrowdGrouping grouping = RunCrowdGrouping();
    for (Engine::Collider2D* collider : colliders)
        collider->SetQuietStaysInOverlapGroup(grouping == CrowdGrouping::Triggers);
    if (grouping == CrowdGrouping::None) return;
    for (Engine::Collider2D* collider : colliders) {
        if (grouping == CrowdGrouping::AllColliders)
            collider->SetCollisionGroup(_crowd ? _crowd->CollisionGroup() : 0);
        else
            collider->SetOverlapGroup(_crowd ? _crowd->CollisionGroup() : kNeutralOverlapGroup);
    }
}

bool Unit::IsInACrowdByGroup(const Engine::Collider2D& other) const {
    return RunCrowdGrouping() == CrowdGrouping::Triggers && other.overlapGroup() != 0 &&
           other.overlapGroup() != kNeutralOverlapGroup;
}

bool Unit::IsInOwnCrowdByGroup(const Engine::Collider2D& other) const {
    return RunCrowdGrouping() == CrowdGrouping::Triggers && _crowd && other.overlapGroup() != 0 &&
           other.overlapGroup() == _crowd->CollisionGroup();
}

void Unit::FixedUpdate() {
    if (!_body) return;
    const float dt = Engine::Time::fixedDeltaTime();
    const glm::vec2 v = _body->velocity();
    if (Engine::GameObject* target = MoveTarget.Get()) {
        const glm::vec3 t = target->transform().position();
        SetMoveDirection(glm::vec2(t.x, t.y) - _body->position());
    }
    const float s = MoveSpeed();
    const glm::vec2 next = v + (moveDirection * s - v) * (dt * dampRatio) + accumulatedVelocity;
    accumulatedVelocity = glm::vec2(0);
    _body->SetVelocity(next);
    const float heading = std::atan2(next.y, next.x) * kRadToDeg;
    _body->SetAngularVelocity(DeltaAngle(_body->rotation(), heading) * dampRatio);
}

void Unit::OnCollisionEnter2D(const Engine::Collision2D& collision) { HandleSolidContact(collision); }
void Unit::OnCollisionStay2D(const Engine::Collision2D& collision) { HandleSolidContact(collision); }
void Unit::OnTriggerEnter2D(Engine::Collider2D& other) { HandleTriggerContact(other); }
void Unit::OnTriggerStay2D(Engine::Collider2D& other) { HandleTriggerContact(other); }

// A contact is handled while it begins and every step it lasts, so a transfer refused by the budget is tried again
// once the budget has refilled. Both units of a contact run their own handling; the rule lets at most one act.
// The early returns only skip the lookup of the other unit where Interact would stop anyway: a neutral unit never
// takes, and a member of the same crowd (told by the overlap group) is not taken.
void Unit::HandleSolidContact(const Engine::Collision2D& collision) {
    if (!collision.collider || !_crowd || IsInOwnCrowdByGroup(*collision.collider)) return;
    Interact(UnitOf(*collision.collider));
}

void Unit::HandleTriggerContact(Engine::Collider2D& other) {
    if (!_crowd || IsInACrowdByGroup(other)) return;
    Unit* unit = UnitOf(other);
    if (unit && !unit->_crowd) Interact(unit);
}

void Unit::Interact(Unit* other) {
    // 1-3: only a unit of a strictly larger crowd acts; a neutral unit counts as a crowd of 0.
    if (!other || !other->IsAlive() || other == this) return;
    Gameplay::Crowd* const own = _crowd;
    Gameplay::Crowd* const theirs = other->_crowd;
    if (own == theirs) return;
    const int a = theirs ? theirs->Count() : 0;
    const int b = own ? own->Count() : 0;
    if (a >= b) return;
    // 4: a leader can be taken only when it stands alone.
    const bool otherIsLeader = theirs && theirs->Master() == other;
    if (otherIsLeader && a > 1) return;
    // 5: the rate limit, on both crowds when taking from a crowd.
    if (!own->TryInteract(theirs)) return;

    CrowdController* controller = own->_controller;
    static const MatchHooks kNoHooks;
    const MatchHooks& hooks = controller ? controller->hooks : kNoHooks;

    // 6: statistics, reward, sounds and effects only while the match runs.
    if (MatchIsStarted()) {
        const PlayersController::Player* taker = own->Player();
        const PlayersController::Player* loser = theirs ? theirs->Player() : nullptr;
        const bool takerIsLocal = taker && taker->IsLocal;
        if (otherIsLeader) {
            // Logged before the transfer, so the detail still names the taken player's leader.
            if (hooks.logStatistic) {
                if (loser) hooks.logStatistic(*loser, TransferStat::Death, 1, nullptr);
                if (taker) hooks.logStatistic(*taker, TransferStat::Kill, 1, other);
            }
            const glm::vec2 rewardPoint = KillRewardPoint();
            GiveKillReward(hooks, rewardPoint);
            if (takerIsLocal) {
                Play(hooks, "POP_Brust_12", 0.5f);
                if (hooks.showScore) hooks.showScore(other->Position(), 1);
                if (hooks.explodePhysical) hooks.explodePhysical(rewardPoint, 10, 10);
                if (hooks.showScore) hooks.showScore(rewardPoint, 5);
            }
        } else {
            if (hooks.logStatistic && taker)
                hooks.logStatistic(*taker, theirs ? TransferStat::MobSteal : TransferStat::MobTaken, 1, other);
            if (takerIsLocal) {
                Play(hooks, "POP_Brust_02", 0.05f);
                if (hooks.showScore) hooks.showScore(other->Position(), 1);
            }
        }
        if (loser && loser->IsLocal) Play(hooks, "POP_Brust_02", 0.25f);
    }

    // 7-8: in every state the taken unit takes on this crowd's look and joins it.
    GiveLookTo(*other);
    own->Add(other);
}

glm::vec2 Unit::KillRewardPoint() const {
    const glm::vec2 self = Position();
    const int n = CrowdSize();
    const glm::vec2 away = self - _crowd->CenterOfMass();
    const float length = std::sqrt(away.x * away.x + away.y * away.y);
    if (length <= 0) return self;
    return self + away / length * std::sqrt(1.5f * static_cast<float>(n));
}

void Unit::GiveKillReward(const MatchHooks& hooks, glm::vec2 rewardPoint) {
    constexpr int kReward = 5;
    for (int i = 0; i < kReward; ++i) {
        Unit* creep = hooks.takeRewardCreep ? hooks.takeRewardCreep() : nullptr;
        if (!creep) {
            if (hooks.spawnCreeps) hooks.spawnCreeps(kReward - i, glm::vec3(rewardPoint, 0));
            return;
        }
        GiveLookTo(*creep);
        _crowd->Add(creep);
        creep->SetPosition(rewardPoint + Engine::Random::InsideUnitCircle());
    }
}

void Unit::GiveLookTo(Unit& other) const {
    Engine::GameObject* view = other.m_View.Get();
    Engine::GameObject* character = m_Character.Get();
    if (!view || !character) return;  // units without visuals (headless set-ups) keep what they have
    Engine::GameObject* copy = Engine::Templates::Clone(*character, &view->transform());
    if (!copy) return;  // a look built by hand has no template to copy
    for (Engine::Transform* child : view->transform().children())
        if (&child->gameObject() != copy) Engine::GameObject::Destroy(&child->gameObject());
    other.m_Character = Engine::Ref<Engine::GameObject>(copy);
}

}  // namespace Gameplay::Units
