#include "engine/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "engine/core/contract.h"
#include "engine/core/engine_state.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"

namespace Engine::PhysicsInternal {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Buffers sized for a full match (1000 units with trigger circles); they grow if ever needed and never shrink.
constexpr size_t kReservedEvents = 4096;
constexpr size_t kReservedStays = 16384;

bool ByPair(uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) { return a1 != a2 ? a1 < a2 : b1 < b2; }

/// The rotation about z of a body, from the cosine and sine Box2D keeps: the half-angle formulas give the same
/// rotation as angleAxis(angle, z) without another sine and cosine per body and step (the quaternion may be the
/// negated one, which is the same rotation).
glm::quat RotationAboutZ(const b2Rot& q) {
    const float w = std::sqrt(std::max(0.0f, 0.5f * (1 + q.c)));
    const float z = std::copysign(std::sqrt(std::max(0.0f, 0.5f * (1 - q.c))), q.s);
    return glm::quat(w, 0, 0, z);
}

}  // namespace

World& World::Get() { return *CurrentEngineState().physics; }

World::~World() = default;

std::string World::Digest() const {
    std::string layers;
    for (size_t layer = 0; layer < _layers.names.size(); ++layer)
        layers += Str(_layers.names[layer], ":", _layers.collides[layer], "/", _matrix[layer], " ");
    const b2Vec2 gravity = _world->GetGravity();
    return Str("box2d ", _world->GetBodyCount(), " bodies, ", _world->GetContactCount(), " contacts, gravity ",
               gravity.x, ",", gravity.y, "; ", _bodies.size(), " bodies, ", _colliders.size(), " colliders, ",
               _pendingMoves.size(), " pending moves; events ", _stepEvents.size(), " / ", _stays.size(), " / ",
               _stayOrder.size(), " / ", _stayScratch.size(), " / ", _ended.size(), ", sequence ", _sequence,
               "; silent ", silent, ", dispatching ", _dispatching, ", flushing ", _flushing, "; triggers hit ",
               queriesHitTriggers, "; scratch ", castScratch.size(), " / ", overlapScratch.size(), "; layers ", layers);
}

World::World() {
    _stepEvents.reserve(kReservedEvents);
    _ended.reserve(kReservedEvents);
    _stays.reserve(kReservedStays);
    _stayOrder.reserve(kReservedStays);
    _stayScratch.reserve(kReservedStays);
    _pendingMoves.reserve(256);
    castScratch.reserve(64);
    overlapScratch.reserve(256);
    CreateBox2dWorld();
}

void World::CreateBox2dWorld() {
    _world = std::make_unique<b2World>(b2Vec2(0, 0));
    _world->SetContactListener(this);
    _world->SetContactFilter(this);
    _world->SetAllowSleeping(true);
    // No continuous collision: the fastest unit covers about 0.3 world units in a 0.02 s step, against discs of 0.5
    // radius and buildings several units across, so nothing can pass through an obstacle between two steps, and the
    // time-of-impact pass (which walks every contact once per impact it finds) was the dearest part of a step.
    _world->SetContinuousPhysics(false);
}

Collider2D* World::ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

BodyLink* World::LinkOf(b2Body* body) { return reinterpret_cast<BodyLink*>(body->GetUserData().pointer); }

float World::ZAngle(const glm::quat& rotation) {
    const glm::vec3 x = rotation * glm::vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

// --- bodies and registries ---

b2Body* World::CreateBody(b2BodyDef& def, BodyLink& link) {
    CROWD_EXPECT_OR_RETURN(!_world->IsLocked(), nullptr,
                           "World::CreateBody: called while Box2D steps (from the contact filter or listener), so "
                           "no body is made; make bodies after the step, never from those callbacks");
    const Transform& transform = link.object->transform();
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();
    def.position.Set(position.x, position.y);
    def.angle = ZAngle(rotation);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&link);
    link.body = _world->CreateBody(&def);
    link.syncedPosition = glm::vec2(position);
    link.syncedRotation = rotation;
    link.syncedAngle = def.angle;
    return link.body;
}

void World::DestroyBody(BodyLink& link) {
    if (!link.body) return;
    CROWD_EXPECT(!_world->IsLocked(),
                 "World::DestroyBody: called while Box2D steps (from the contact filter or listener), so the body "
                 "stays, still linked; destroy bodies after the step, never from those callbacks");
    b2Body* body = link.body;
    link.body = nullptr;
    _world->DestroyBody(body);
}

namespace {
// Registries keep each member's index in it, so removal is a swap with the last entry.
template <class T>
void AddIndexed(std::vector<T*>& list, T* item, int& index) {
    if (index >= 0) return;
    index = static_cast<int>(list.size());
    list.push_back(item);
}
template <class T>
T* RemoveIndexed(std::vector<T*>& list, int& index) {
    if (index < 0) return nullptr;
    const size_t at = static_cast<size_t>(index);
    T* moved = list.back();
    list[at] = moved;
    list.pop_back();
    index = -1;
    return at < list.size() ? moved : nullptr;  // the entry that took the slot, whose index must be updated
}
}  // namespace

void World::Register(Rigidbody2D* body) { AddIndexed(_bodies, body, body->_registryIndex); }
void World::Unregister(Rigidbody2D* body) {
    const int at = body->_registryIndex;
    if (Rigidbody2D* moved = RemoveIndexed(_bodies, body->_registryIndex)) moved->_registryIndex = at;
}
void World::Register(Collider2D* collider) { AddIndexed(_colliders, collider, collider->_registryIndex); }
void World::Unregister(Collider2D* collider) {
    const int at = collider->_registryIndex;
    if (Collider2D* moved = RemoveIndexed(_colliders, collider->_registryIndex)) moved->_registryIndex = at;
}

void World::AddPendingMove(Rigidbody2D* body) {
    if (body->_pendingMoveIndex >= 0) return;
    body->_pendingMoveIndex = static_cast<int>(_pendingMoves.size());
    _pendingMoves.push_back(body);
}

void World::RemovePendingMove(Rigidbody2D* body) {
    const int index = body->_pendingMoveIndex;
    if (index < 0) return;
    _pendingMoves[static_cast<size_t>(index)] = _pendingMoves.back();
    _pendingMoves[static_cast<size_t>(index)]->_pendingMoveIndex = index;
    _pendingMoves.pop_back();
    body->_pendingMoveIndex = -1;
    body->_hasMoveTarget = false;
}

// --- filtering ---

bool World::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const b2Filter& a = fixtureA->GetFilterData();
    const b2Filter& b = fixtureB->GetFilterData();
    if (a.groupIndex == b.groupIndex && a.groupIndex != 0) return a.groupIndex > 0;
    const Collider2D* colliderA = ColliderOf(fixtureA);
    const Collider2D* colliderB = ColliderOf(fixtureB);
    const bool sensorA = fixtureA->IsSensor(), sensorB = fixtureB->IsSensor();
    if ((sensorA || sensorB) && colliderA->_overlapGroup != 0 && colliderA->_overlapGroup == colliderB->_overlapGroup)
        return false;
    if ((sensorA && colliderA->_reachesGroupedOnly && colliderB->_overlapGroup == 0) ||
        (sensorB && colliderB->_reachesGroupedOnly && colliderA->_overlapGroup == 0))
        return false;
    const int layerA = colliderA->gameObject().layer();
    const int layerB = colliderB->gameObject().layer();
    return (_matrix[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

void World::SetCollides(int a, int b, bool collides) {
    auto set = [&](int row, int bit) {
        if (collides)
            _matrix[static_cast<size_t>(row)] |= 1u << bit;
        else
            _matrix[static_cast<size_t>(row)] &= ~(1u << bit);
    };
    set(a, b);
    set(b, a);
}

void World::ConfigureLayers(const LayerSettings& layers) {
    _layers = layers;
    _matrix = _layers.collides;
    RefilterAll();
}

void World::Refilter(b2Fixture& fixture) {
    fixture.Refilter();
    // Refilter ends contacts the filter now forbids, but Box2D looks for pairs it now allows only when told that
    // something moved; a teleport to the same place tells it, so they begin in the next step.
    b2Body* body = fixture.GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

void World::RefilterObject(GameObject& object) {
    for (const auto& component : object.components())
        if (auto* collider = dynamic_cast<Collider2D*>(component.get()); collider && collider->_fixture)
            Refilter(*collider->_fixture);
}

void World::RefilterAll() {
    for (Collider2D* collider : _colliders)
        if (collider->_fixture) Refilter(*collider->_fixture);
}

bool World::Accepts(const Collider2D& collider, uint32_t layerMask) const {
    if (!collider._fixture || collider.IsDestroying() || collider.gameObject().IsDestroying()) return false;
    if (!queriesHitTriggers && collider.isTrigger()) return false;
    return (layerMask >> collider.gameObject().layer()) & 1u;
}

// --- contact events ---

void World::FillRecord(b2Contact* contact, ContactKind kind, ContactRecord& record) const {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    const bool swapped = b->Id() < a->Id();
    record.first = swapped ? b : a;
    record.second = swapped ? a : b;
    record.firstId = record.first->Id();
    record.secondId = record.second->Id();
    record.kind = kind;
    record.trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
    record.pointCount = 0;
    if (record.trigger || kind == ContactKind::Exit) return;
    // The points cost a world manifold per contact and step; they are built only when a callback will read them.
    if (!a->gameObject().ReadsContactPoints() && !b->gameObject().ReadsContactPoints()) return;
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    const int count = contact->GetManifold()->pointCount;
    const float sign = swapped ? -1.0f : 1.0f;  // Box2D's normal points from A to B
    record.normal = glm::vec2(world.normal.x, world.normal.y) * sign;
    record.pointCount = static_cast<uint8_t>(std::clamp(count, 0, 2));
    for (int i = 0; i < record.pointCount; ++i) {
        record.points[i] = glm::vec2(world.points[i].x, world.points[i].y);
        record.separations[i] = world.separations[i];
    }
}

void World::BeginContact(b2Contact* contact) { Record(contact, ContactKind::Enter); }
void World::EndContact(b2Contact* contact) { Record(contact, ContactKind::Exit); }

void World::Record(b2Contact* contact, ContactKind kind) {
    if (silent) return;
    // Inside a step the event waits for the dispatch after it. Outside a step a contact ends because a fixture or body
    // is going away right now; Box2D is in the middle of that operation, so the exit is only queued here and sent by
    // FlushEndedContacts once the operation is over.
    std::vector<ContactRecord>& queue = _world->IsLocked() ? _stepEvents : _ended;
    queue.emplace_back();
    FillRecord(contact, kind, queue.back());
    queue.back().sequence = _sequence++;
}

void World::FlushEndedContacts() {
    if (_dispatching || _flushing || _ended.empty()) return;
    _flushing = true;
    // Exits sent here may end further contacts (a callback disables a collider); they join the queue and go out in
    // this same pass.
    for (size_t i = 0; i < _ended.size(); ++i) {
        const ContactRecord record = _ended[i];
        Deliver(record);
    }
    _ended.clear();
    _flushing = false;
}

bool World::HadEventThisStep(uint64_t firstId, uint64_t secondId) const {
    auto it = std::lower_bound(_stepEvents.begin(), _stepEvents.end(), std::pair{firstId, secondId},
                               [](const ContactRecord& r, const std::pair<uint64_t, uint64_t>& key) {
                                   return ByPair(r.firstId, r.secondId, key.first, key.second);
                               });
    return it != _stepEvents.end() && it->firstId == firstId && it->secondId == secondId;
}

void World::CollectStays() {
    _stays.clear();
    _stayOrder.clear();
    uint64_t highestId = 0;
    for (b2Contact* contact = _world->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        const uint64_t idA = ColliderOf(contact->GetFixtureA())->Id();
        const uint64_t idB = ColliderOf(contact->GetFixtureB())->Id();
        const uint64_t first = std::min(idA, idB), second = std::max(idA, idB);
        if (HadEventThisStep(first, second)) continue;  // Enter (or Exit) was its callback this step
        highestId = std::max(highestId, second);
        _stayOrder.push_back({second, static_cast<uint32_t>(_stays.size())});
        _stays.emplace_back();
        FillRecord(contact, ContactKind::Stay, _stays.back());
    }
    SortStays(highestId);
}

void World::SortStays(uint64_t highestId) {
    const int idBits = static_cast<int>(std::bit_width(highestId));
    if (2 * idBits > 64) {  // ids beyond 32 bits: no packed key, compare the pairs
        std::sort(_stayOrder.begin(), _stayOrder.end(), [this](const StayKey& x, const StayKey& y) {
            const ContactRecord& a = _stays[x.index];
            const ContactRecord& b = _stays[y.index];
            return ByPair(a.firstId, a.secondId, b.firstId, b.secondId);
        });
        return;
    }
    // Both ids of a pair packed in one key (the first above the second) keep the pair order, and a radix sort on the
    // key bytes orders the few thousand touching contacts of a match in a handful of linear passes.
    for (StayKey& key : _stayOrder) key.key |= _stays[key.index].firstId << idBits;
    const int bytes = (2 * idBits + 7) / 8;
    std::array<std::array<uint32_t, 256>, 8> counts{};
    for (const StayKey& key : _stayOrder)
        for (int b = 0; b < bytes; ++b) ++counts[static_cast<size_t>(b)][(key.key >> (8 * b)) & 0xFF];
    _stayScratch.resize(_stayOrder.size());
    const auto n = static_cast<uint32_t>(_stayOrder.size());
    for (int b = 0; b < bytes; ++b) {
        std::array<uint32_t, 256>& count = counts[static_cast<size_t>(b)];
        if (n == 0 || count[(_stayOrder.front().key >> (8 * b)) & 0xFF] == n) continue;  // one value: nothing moves
        uint32_t offset = 0;
        for (uint32_t& c : count) offset += std::exchange(c, offset);
        for (const StayKey& key : _stayOrder) _stayScratch[count[(key.key >> (8 * b)) & 0xFF]++] = key;
        _stayOrder.swap(_stayScratch);
    }
}

void World::Dispatch() {
    _dispatching = true;
    std::sort(_stepEvents.begin(), _stepEvents.end(), [](const ContactRecord& x, const ContactRecord& y) {
        if (x.firstId != y.firstId || x.secondId != y.secondId)
            return ByPair(x.firstId, x.secondId, y.firstId, y.secondId);
        return x.sequence < y.sequence;
    });
    // Colliders are not freed before the end of the frame, so the records' pointers stay valid throughout; callbacks
    // that disable colliders are caught by the receiver checks in DeliverTo.
    for (const ContactRecord& record : _stepEvents) Deliver(record);
    CollectStays();
    for (const StayKey& key : _stayOrder) Deliver(_stays[key.index]);
    _stepEvents.clear();
    _stays.clear();
    _stayOrder.clear();
    _sequence = 0;
    _dispatching = false;
    FlushEndedContacts();
}

void World::Deliver(const ContactRecord& record) {
    DeliverTo(record, *record.first, *record.second, -1.0f);
    DeliverTo(record, *record.second, *record.first, 1.0f);
}

namespace {

/// The receiving side of a contact takes callbacks while its collider is in the simulation and its object is active
/// and not being destroyed.
bool CanReceive(const Collider2D& receiver, const b2Fixture* fixture) {
    if (!fixture || !fixture->GetBody()->IsEnabled()) return false;
    if (receiver.IsDestroying() || !receiver.isActiveAndEnabled()) return false;
    return !receiver.gameObject().IsDestroying();
}

glm::vec2 VelocityOf(const Collider2D& collider) {
    const Rigidbody2D* body = collider.attachedRigidbody();
    return body ? body->velocity() : glm::vec2(0);
}

}  // namespace

void World::DeliverTo(const ContactRecord& record, Collider2D& receiver, Collider2D& other, float normalSign) {
    // Most objects in a contact have one listener at most (a unit), many none (a building): skip them before any work.
    if (!receiver.gameObject().HasContactHooks()) return;
    // A receiver quiet within its overlap group hears no stays of solid contacts inside it. The groups are read now,
    // not when the contact was collected: a callback earlier in this dispatch may have moved a unit to another group.
    if (record.kind == ContactKind::Stay && !record.trigger && receiver._quietStaysInOverlapGroup &&
        receiver._overlapGroup != 0 && receiver._overlapGroup == other._overlapGroup)
        return;
    if (!CanReceive(receiver, receiver._fixture)) return;
    const auto& components = receiver.gameObject().components();
    Collision2D collision;
    if (!record.trigger) {
        collision.collider = &other;
        collision.otherCollider = &receiver;
        collision.rigidbody = other.attachedRigidbody();
        collision.otherRigidbody = receiver.attachedRigidbody();
        collision.relativeVelocity = VelocityOf(other) - VelocityOf(receiver);
        collision.contactCount = record.pointCount;
        for (int i = 0; i < record.pointCount; ++i)
            collision.contacts[i] = {record.points[i], record.normal * normalSign, record.separations[i]};
    }
    const size_t count = components.size();  // components added by a callback wait for the next contact
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.HasContactHooks()) continue;
        if (!CanReceive(receiver, receiver._fixture)) return;  // a callback took the receiver out
        if (c.IsDestroying() || !c.isActiveAndEnabled()) continue;
        switch (record.kind) {
            case ContactKind::Enter:
                record.trigger ? c.OnTriggerEnter2D(other) : c.OnCollisionEnter2D(collision);
                break;
            case ContactKind::Stay: record.trigger ? c.OnTriggerStay2D(other) : c.OnCollisionStay2D(collision); break;
            case ContactKind::Exit: record.trigger ? c.OnTriggerExit2D(other) : c.OnCollisionExit2D(collision); break;
        }
    }
}

// --- the step ---

void World::SyncTransformsToBodies() {
    for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;
        BodyLink& link = *LinkOf(body);
        const Transform& transform = link.object->transform();
        const glm::vec3 position = transform.position();
        const glm::quat rotation = transform.rotation();
        if (position.x == link.syncedPosition.x && position.y == link.syncedPosition.y &&
            rotation == link.syncedRotation)
            continue;
        const float angle = rotation == link.syncedRotation ? body->GetAngle() : ZAngle(rotation);
        body->SetTransform(b2Vec2(position.x, position.y), angle);
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
        link.syncedPosition = glm::vec2(position);
        link.syncedRotation = rotation;
        link.syncedAngle = angle;
    }
}

void World::SyncBodiesToTransforms() {
    for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        BodyLink& link = *LinkOf(body);
        const b2Vec2& p = body->GetPosition();
        const float angle = body->GetAngle();
        if (p.x == link.syncedPosition.x && p.y == link.syncedPosition.y && angle == link.syncedAngle) continue;
        Transform& transform = link.object->transform();
        glm::vec3 position = transform.position();
        position.x = p.x;
        position.y = p.y;
        transform.SetPosition(position);
        if (angle != link.syncedAngle) transform.SetRotation(RotationAboutZ(body->GetTransform().q));
        // Read back what the transform holds (a parent's transform may round it), so the next step sees no change.
        link.syncedPosition = glm::vec2(transform.position());
        link.syncedRotation = transform.rotation();
        link.syncedAngle = angle;
    }
}

void World::StartPendingMoves(float seconds) {
    for (Rigidbody2D* rigidbody : _pendingMoves) {
        b2Body* body = rigidbody->_link.body;
        if (!body || !body->IsEnabled()) continue;
        const b2Vec2 velocity = body->GetLinearVelocity();
        rigidbody->_velocityBeforeMove = glm::vec2(velocity.x, velocity.y);
        const b2Vec2 target(rigidbody->_moveTarget.x, rigidbody->_moveTarget.y);
        body->SetLinearVelocity((1.0f / seconds) * (target - body->GetPosition()));
        body->SetAwake(true);
    }
}

void World::EndPendingMoves() {
    for (Rigidbody2D* rigidbody : _pendingMoves) {
        if (b2Body* body = rigidbody->_link.body)
            body->SetLinearVelocity(b2Vec2(rigidbody->_velocityBeforeMove.x, rigidbody->_velocityBeforeMove.y));
        rigidbody->_hasMoveTarget = false;
        rigidbody->_pendingMoveIndex = -1;
    }
    _pendingMoves.clear();
}

void World::Step(float seconds) {
    if (_dispatching || _flushing) {
        Log::Error("Physics2D::Simulate was called from a physics callback; the step is skipped.");
        return;
    }
    if (!(seconds > 0)) return;
    FlushEndedContacts();
    SyncTransformsToBodies();
    StartPendingMoves(seconds);
    _sequence = 0;
    _world->Step(seconds, kVelocityIterations, kPositionIterations);
    EndPendingMoves();
    SyncBodiesToTransforms();
    Dispatch();
}

void World::Reset() {
    silent = true;
    // Components still alive lose their Box2D objects with the old world and get new ones below.
    const std::vector<Rigidbody2D*> bodies = _bodies;
    const std::vector<Collider2D*> colliders = _colliders;
    for (Rigidbody2D* rigidbody : bodies) {
        rigidbody->KeepStateOfBody();
        rigidbody->_link.body = nullptr;
        rigidbody->_colliders.clear();
        rigidbody->_registryIndex = -1;
        rigidbody->_pendingMoveIndex = -1;
        rigidbody->_hasMoveTarget = false;
    }
    for (Collider2D* collider : colliders) {
        collider->_fixture = nullptr;
        collider->_rigidbody = nullptr;
        collider->_ownBody.body = nullptr;
        collider->_registryIndex = -1;
    }
    _bodies.clear();
    _colliders.clear();
    _pendingMoves.clear();
    _stepEvents.clear();
    _stays.clear();
    _stayOrder.clear();
    _ended.clear();
    _sequence = 0;
    CreateBox2dWorld();
    _matrix = _layers.collides;
    queriesHitTriggers = true;
    silent = false;
    for (Rigidbody2D* rigidbody : bodies) rigidbody->EnsureBody();
    for (Collider2D* collider : colliders) collider->CreateFixture();
}

}  // namespace Engine::PhysicsInternal
