/*
 * Drives a Box2D body for a game object and keeps working while there is none. Setters for type,
 * velocity, damping, mass and freezing store the value in a field and pass it on when a body
 * exists, and EnsureBody builds a later body from those fields. Creating the body draws in the
 * object's colliders; DestroyBody saves the velocities and hands the colliders back as static
 * ones. Teleports move transform and body together and record the result in the link, which
 * OnEnable compares to learn whether the object turned meanwhile.
 */
#include "engine/physics/rigidbody2d.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"

namespace Engine {
namespace {

using PhysicsInternal::World;

constexpr float kDegrees = 57.29578f;
constexpr float kRadians = 0.017453292f;

b2BodyType ToBox2d(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

b2Vec2 ToB2(glm::vec2 v) { return b2Vec2(v.x, v.y); }
glm::vec2 ToGlm(const b2Vec2& v) { return glm::vec2(v.x, v.y); }

}  // namespace

// Unlike DestroyBody, this builds no static fixtures for the colliders; it only clears their
// pointers, which would dangle once the body is gone.
Rigidbody2D::~Rigidbody2D() {
    if (!_link.body) return;
    World& world = World::Get();
    world.silent = true;  // too late for callbacks: the object is going away
    for (Collider2D* collider : _colliders) {
        collider->_fixture = nullptr;
        collider->_rigidbody = nullptr;
        world.Unregister(collider);
    }
    world.RemovePendingMove(this);
    world.DestroyBody(_link);
    world.Unregister(this);
    world.silent = false;
}

bool Rigidbody2D::WantsSimulation() const { return isActiveAndEnabled(); }

b2Body* Rigidbody2D::EnsureBody() {
    if (_link.body) return _link.body;
    if (IsDestroying() || !gameObject().activeInHierarchy()) return nullptr;
    World& world = World::Get();
    b2BodyDef def;
    def.type = ToBox2d(_type);
    def.linearVelocity = ToB2(_velocity);
    def.angularVelocity = _angularVelocity * kRadians;
    def.linearDamping = _linearDamping;
    def.angularDamping = _angularDamping;
    def.fixedRotation = _freezeRotation;
    // A disabled component on an active object still gets a body, created outside the simulation,
    // which OnEnable enables later.
    def.enabled = WantsSimulation();
    _link.object = &gameObject();
    _link.rigidbody = this;
    if (!world.CreateBody(def, _link)) return nullptr;  // refused (see World::CreateBody): no body, no registration
    world.Register(this);
    // Colliders that came first made static bodies of their own; they move onto this body.
    for (const auto& component : gameObject().components())
        if (auto* collider = dynamic_cast<Collider2D*>(component.get());
            collider && collider->_fixture && !collider->_rigidbody)
            collider->Rebuild();
    // Box2D recomputes mass from densities as fixtures are added, so the set mass goes in after
    // the colliders.
    ApplyMass();
    return _link.body;
}

void Rigidbody2D::KeepStateOfBody() {
    if (!_link.body) return;
    _velocity = ToGlm(_link.body->GetLinearVelocity());
    _angularVelocity = _link.body->GetAngularVelocity() * kDegrees;
}

void Rigidbody2D::DestroyBody() {
    if (!_link.body) return;
    World& world = World::Get();
    KeepStateOfBody();
    // Walking a local list keeps both loops valid even if a collider calls AttachCollider or
    // DetachCollider meanwhile; clear makes the moved-from member surely empty.
    const std::vector<Collider2D*> colliders = std::move(_colliders);
    _colliders.clear();
    for (Collider2D* collider : colliders) {
        collider->_fixture = nullptr;  // the fixtures go with the body
        collider->_rigidbody = nullptr;
        world.Unregister(collider);
    }
    world.RemovePendingMove(this);
    world.DestroyBody(_link);
    world.Unregister(this);
    // Colliders that stay in play become static.
    for (Collider2D* collider : colliders) collider->CreateFixture();
    world.FlushEndedContacts();
}

void Rigidbody2D::AttachCollider(Collider2D* collider) { _colliders.push_back(collider); }

void Rigidbody2D::DetachCollider(Collider2D* collider) { std::erase(_colliders, collider); }

// Box2D derives mass and inertia from the fixtures, then both are scaled by one ratio: colliders
// weighing 4 with inertia 8 and a set mass of 1 give inertia 8 * 1 / 4 = 2. When the colliders
// weigh nothing the division is skipped.
void Rigidbody2D::ApplyMass() {
    b2Body* body = _link.body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    // Keep the distribution of the colliders (centre, inertia) but scale it to the set mass.
    if (data.mass > 0) data.I *= _mass / data.mass;
    data.mass = _mass;
    body->SetMassData(&data);
}

void Rigidbody2D::Awake() { EnsureBody(); }

void Rigidbody2D::OnEnable() {
    b2Body* body = EnsureBody();
    if (!body || body->IsEnabled()) return;
    // The object may have moved while it was out of the simulation.
    const Transform& t = transform();
    const glm::vec3 p = t.position();
    const glm::quat r = t.rotation();
    // A quaternion cannot count turns (730 and 10 degrees give the same one), so the body's own
    // angle is kept unless the object was turned.
    const float angle = r == _link.syncedRotation ? body->GetAngle() : World::ZAngle(r);
    body->SetTransform(b2Vec2(p.x, p.y), angle);
    _link.syncedPosition = glm::vec2(p);
    _link.syncedRotation = r;
    _link.syncedAngle = angle;
    // Enabled last, so that Box2D looks for contacts at the new place and not at the old one.
    body->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
    if (!_link.body) return;
    World& world = World::Get();
    // The body itself stays, with its fixtures and velocities, but a queued move must not reach it
    // while it is disabled.
    world.RemovePendingMove(this);
    _link.body->SetEnabled(false);
    world.FlushEndedContacts();
}

void Rigidbody2D::OnDestroy() { DestroyBody(); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == _type) return;
    _type = type;
    if (!_link.body) return;
    _link.body->SetType(ToBox2d(type));
    // SetType makes Box2D recompute the mass from the fixtures, which would lose the set mass.
    ApplyMass();
    World::Get().FlushEndedContacts();
}

glm::vec2 Rigidbody2D::position() const {
    if (_link.body) return ToGlm(_link.body->GetPosition());
    return glm::vec2(transform().position());
}

void Rigidbody2D::SetPosition(glm::vec2 position) {
    Transform& t = transform();
    glm::vec3 p = t.position();
    p.x = position.x;
    p.y = position.y;
    t.SetPosition(p);
    if (b2Body* body = _link.body) {
        body->SetTransform(ToB2(position), body->GetAngle());
        // SetTransform does not wake a sleeping body, which would then ignore its new
        // surroundings.
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
        _link.syncedPosition = glm::vec2(t.position());
        _link.syncedRotation = t.rotation();
    }
}

float Rigidbody2D::rotation() const {
    if (_link.body) return _link.body->GetAngle() * kDegrees;
    // Without a body the angle comes from the quaternion, so full turns are not counted here.
    return World::ZAngle(transform().rotation()) * kDegrees;
}

void Rigidbody2D::SetRotation(float degrees) {
    const float angle = degrees * kRadians;
    Transform& t = transform();
    // This replaces the whole rotation, so a tilt about x or y is lost.
    t.SetRotation(glm::angleAxis(angle, glm::vec3(0, 0, 1)));
    if (b2Body* body = _link.body) {
        body->SetTransform(body->GetPosition(), angle);
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
        _link.syncedPosition = glm::vec2(t.position());
        _link.syncedRotation = t.rotation();
        _link.syncedAngle = angle;
    }
}

void Rigidbody2D::MovePosition(glm::vec2 position) {
    // With no simulated body there is no step to sweep through, so the move becomes a teleport.
    // Otherwise a second call before the step overwrites the target and the last one wins.
    if (!_link.body || !_link.body->IsEnabled()) {
        SetPosition(position);
        return;
    }
    _moveTarget = position;
    _hasMoveTarget = true;
    World::Get().AddPendingMove(this);
}

// While a body exists the field may lag behind it, as contacts and forces change only the body;
// KeepStateOfBody catches it up.
glm::vec2 Rigidbody2D::velocity() const { return _link.body ? ToGlm(_link.body->GetLinearVelocity()) : _velocity; }

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    _velocity = velocity;
    if (_link.body) _link.body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return _link.body ? _link.body->GetAngularVelocity() * kDegrees : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (_link.body) _link.body->SetAngularVelocity(degreesPerSecond * kRadians);
}

void Rigidbody2D::SetLinearDamping(float damping) {
    _linearDamping = std::max(0.0f, damping);
    if (_link.body) _link.body->SetLinearDamping(_linearDamping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    _angularDamping = std::max(0.0f, damping);
    if (_link.body) _link.body->SetAngularDamping(_angularDamping);
}

void Rigidbody2D::SetMass(float mass) {
    // Box2D turns a mass of 0 into 1 kg, so 0 and negative values become 0.0001 instead.
    _mass = std::max(0.0001f, mass);
    ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    if (!_link.body) return;
    _link.body->SetFixedRotation(freeze);
    // SetFixedRotation also recomputes the mass from the fixtures, so the set mass is applied
    // again.
    ApplyMass();
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    b2Body* body = _link.body;
    // A force on a missing or disabled body is dropped, not stored for later.
    if (!body || !body->IsEnabled()) return;
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body->ApplyForceToCenter(ToB2(force), true);
}

// The turn comes from the lever arm to the centre of mass: a force of (0, 10) applied 2 units to
// its right gives a torque of 20.
void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 point, ForceMode2D mode) {
    b2Body* body = _link.body;
    if (!body || !body->IsEnabled()) return;
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulse(ToB2(force), ToB2(point), true);
    else
        body->ApplyForce(ToB2(force), ToB2(point), true);
}

bool Rigidbody2D::IsAwake() const { return _link.body && _link.body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (_link.body) _link.body->SetAwake(true);
}

}  // namespace Engine
