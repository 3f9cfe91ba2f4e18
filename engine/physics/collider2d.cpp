/*
 * Ties a collider component to its Box2D fixture: enabling creates it, while disabling, destroying
 * or the destructor removes it. The fixture sits on the body of the object's Rigidbody2D or on a
 * static body the collider owns, and a null _rigidbody tells teardown which of the two it was.
 * Friction, bounciness and collision group are written to the live fixture, a new trigger state or
 * offset rebuilds it, and the overlap settings ask the world to filter its contacts again. Setters
 * store their value even without a fixture, so the next CreateFixture uses it.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit2d.h"
#include "engine/physics/rigidbody2d.h"

namespace Engine {

using PhysicsInternal::World;

GameObject& Collision2D::gameObject() const { return collider->gameObject(); }

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Collider2D::~Collider2D() {
    if (!_fixture) return;
    World& world = World::Get();
    world.silent = true;  // too late for callbacks: the object is going away
    DestroyFixture();
    world.silent = false;
}

// Anything marked for destruction counts as out even while still enabled, so a Rebuild during
// teardown removes the fixture without bringing it back.
bool Collider2D::WantsSimulation() const {
    return isActiveAndEnabled() && !IsDestroying() && !gameObject().IsDestroying();
}

void Collider2D::CreateFixture() {
    if (_fixture || !WantsSimulation()) return;
    World& world = World::Get();
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = gameObject().GetComponent<Rigidbody2D>();
    // A rigid body that is being destroyed, or that yields no body, is passed over; the collider
    // then gets a static body of its own.
    if (rigidbody && !rigidbody->IsDestroying()) body = rigidbody->EnsureBody();
    if (body) {
        _rigidbody = rigidbody;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        _ownBody.object = &gameObject();
        _ownBody.rigidbody = nullptr;
        body = world.CreateBody(def, _ownBody);
        if (!body) return;  // refused (see World::CreateBody): the collider stays out of the simulation
    }
    b2FixtureDef def;
    def.friction = _friction;
    def.restitution = _bounciness;
    def.density = _isTrigger ? 0.0f : 1.0f;  // triggers add no mass
    def.isSensor = _isTrigger;
    def.filter.groupIndex = static_cast<int16>(_group);
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _fixture = CreateShapeFixture(*body, def);
    world.Register(this);
    if (_rigidbody) {
        _rigidbody->AttachCollider(this);
        // ApplyMass comes last here and in DestroyFixture, once both the list of attached
        // colliders and the body's fixtures have changed.
        _rigidbody->ApplyMass();
    }
}

void Collider2D::DestroyFixture() {
    if (!_fixture) return;
    World& world = World::Get();
    b2Fixture* fixture = _fixture;
    _fixture = nullptr;  // from here on this side takes no callbacks
    world.Unregister(this);
    if (Rigidbody2D* rigidbody = _rigidbody) {
        _rigidbody = nullptr;
        rigidbody->DetachCollider(this);
        fixture->GetBody()->DestroyFixture(fixture);
        rigidbody->ApplyMass();
    } else {
        world.DestroyBody(_ownBody);
    }
    // Runs when the collider holds neither fixture nor rigid body, so whatever it sets off sees a
    // collider that has already left.
    world.FlushEndedContacts();
}

void Collider2D::Rebuild() {
    if (!_fixture) return;
    DestroyFixture();
    // Checks WantsSimulation again, so a collider disabled while its contacts were ending stays
    // out.
    CreateFixture();
}

void Collider2D::OnEnable() { CreateFixture(); }
void Collider2D::OnDisable() { DestroyFixture(); }
void Collider2D::OnDestroy() { DestroyFixture(); }

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    Rebuild();
}

void Collider2D::SetOffset(glm::vec2 offset) {
    if (offset == _offset) return;
    _offset = offset;
    Rebuild();
}

void Collider2D::SetCollisionGroup(int group) {
    // These bounds are the int16 range, so the casts to int16 lose nothing: 40000 is stored as
    // 32767, not wrapped to a negative group.
    _group = std::clamp(group, -32768, 32767);
    if (!_fixture) return;
    b2Filter filter = _fixture->GetFilterData();
    if (filter.groupIndex == _group) return;
    filter.groupIndex = static_cast<int16>(_group);
    _fixture->SetFilterData(filter);
    World::Get().Refilter(*_fixture);  // contacts the group now forbids end, and allowed ones begin, next step
}

void Collider2D::SetOverlapGroup(int group) {
    group = std::clamp(group, -32768, 32767);
    if (group == _overlapGroup) return;
    _overlapGroup = group;
    if (_fixture) World::Get().Refilter(*_fixture);  // as for a collision group: the change shows from the next step
}

void Collider2D::SetReachesGroupedOnly(bool groupedOnly) {
    if (groupedOnly == _reachesGroupedOnly) return;
    _reachesGroupedOnly = groupedOnly;
    if (_fixture) World::Get().Refilter(*_fixture);  // as for an overlap group
}

void Collider2D::SetFriction(float friction) {
    _friction = std::max(0.0f, friction);
    if (_fixture) _fixture->SetFriction(_friction);
}

void Collider2D::SetBounciness(float bounciness) {
    _bounciness = std::clamp(bounciness, 0.0f, 1.0f);
    if (_fixture) _fixture->SetRestitution(_bounciness);
}

bool Collider2D::OverlapPoint(glm::vec2 point) const {
    // A disabled Box2D body keeps its fixtures, so having a fixture does not yet mean being in the
    // simulation.
    return _fixture && _fixture->GetBody()->IsEnabled() && _fixture->TestPoint(b2Vec2(point.x, point.y));
}

}  // namespace Engine
