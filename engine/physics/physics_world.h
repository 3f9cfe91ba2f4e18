#pragma once
// Internal to engine/physics: the one Box2D world behind Physics2D and the components, its contact filter and
// listener, the buffered contact events and their dispatch. Nothing outside engine/physics includes this but the
// engine state (engine/platform/engine_state.cpp), which builds and destroys the world with the other areas.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include "engine/physics/layer_settings.h"

#include "engine/physics/body_link.h"
#include "engine/physics/raycast_hit2d.h"

namespace Engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace Engine

namespace Engine::PhysicsInternal {

enum class ContactKind : uint8_t { Enter, Stay, Exit };

/// One contact event or one touching contact, with the collider of the lower id first.
struct ContactRecord {
    Collider2D* first = nullptr;
    Collider2D* second = nullptr;
    uint64_t firstId = 0;
    uint64_t secondId = 0;
    uint32_t sequence = 0;  // recording order within a step, so one pair's enter and exit keep their order
    ContactKind kind = ContactKind::Enter;
    bool trigger = false;
    uint8_t pointCount = 0;
    glm::vec2 normal{0};  // from first toward second
    glm::vec2 points[2]{};
    float separations[2]{};
};

class World final : public b2ContactListener, public b2ContactFilter {
public:
    /// The current run's world (a member of the engine state, engine/core/engine_state.h). It goes after the runtime's
    /// objects, so components dying with them can still leave it.
    static World& Get();
    /// An empty world with the engine's own layers; one per engine state.
    World();
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    b2World& box2d() { return *_world; }

    /// Creates a body for `link` from `def` (its pose is taken from the object's transform) and records the pose.
    /// Not while Box2D steps (from the contact filter or listener): that breaks the contract and answers nullptr.
    b2Body* CreateBody(b2BodyDef& def, BodyLink& link);
    /// Destroys the body of `link` (with its fixtures); touching contacts end at once. Not while Box2D steps: that
    /// breaks the contract and the body stays, still linked.
    void DestroyBody(BodyLink& link);

    void Register(Rigidbody2D* body);
    void Unregister(Rigidbody2D* body);
    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    void AddPendingMove(Rigidbody2D* body);
    void RemovePendingMove(Rigidbody2D* body);

    /// Sends the exits of contacts that ended outside a step (a collider disabled, an object deactivated, ...), unless
    /// a dispatch is running, which sends them when it ends. Called after every operation that can end contacts.
    void FlushEndedContacts();
    /// While true, contact events are dropped (world teardown, component destructors).
    bool silent = false;

    void Step(float seconds);
    void Reset();
    /// Every member, written out (bodies, colliders and events by count, the Box2D world by its bodies, contacts and
    /// gravity): two worlds with the same digest are alike.
    std::string Digest() const;

    /// Re-runs the contact filter on a fixture's pairs (after a change of layer, group or matrix).
    void Refilter(b2Fixture& fixture);
    void RefilterObject(GameObject& object);
    void RefilterAll();
    uint32_t CollisionRow(int layer) const { return _matrix[static_cast<size_t>(layer)]; }
    void SetCollides(int a, int b, bool collides);
    /// The configured layers: Reset restores their matrix; ConfigureLayers applies a new table at once.
    const LayerSettings& Layers() const { return _layers; }
    void ConfigureLayers(const LayerSettings& layers);
    bool queriesHitTriggers = true;

    /// True when a query with this mask reports the collider.
    bool Accepts(const Collider2D& collider, uint32_t layerMask) const;
    /// Scratch buffers of the queries (kept, so that warm queries allocate nothing).
    std::vector<RaycastHit2D> castScratch;
    std::vector<Collider2D*> overlapScratch;

    static Collider2D* ColliderOf(b2Fixture* fixture);
    static BodyLink* LinkOf(b2Body* body);
    /// Rotation about z (radians) of a world rotation.
    static float ZAngle(const glm::quat& rotation);

    // b2ContactFilter and b2ContactListener.
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    void CreateBox2dWorld();
    void Record(b2Contact* contact, ContactKind kind);
    void FillRecord(b2Contact* contact, ContactKind kind, ContactRecord& record) const;
    void SyncTransformsToBodies();
    void SyncBodiesToTransforms();
    void StartPendingMoves(float seconds);
    void EndPendingMoves();
    void Dispatch();
    void CollectStays();
    /// Orders _stayOrder by the pair of collider ids (never by pointer), `highestId` the largest id among them.
    void SortStays(uint64_t highestId);
    bool HadEventThisStep(uint64_t firstId, uint64_t secondId) const;
    void Deliver(const ContactRecord& record);
    void DeliverTo(const ContactRecord& record, Collider2D& receiver, Collider2D& other, float normalSign);

    std::unique_ptr<b2World> _world;
    LayerSettings _layers;
    std::array<uint32_t, 32> _matrix = _layers.collides;
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _colliders;
    std::vector<Rigidbody2D*> _pendingMoves;

    /// A touching contact's place in _stays and its sort key: the pair's ids packed, the first above the second.
    struct StayKey {
        uint64_t key;
        uint32_t index;
    };
    std::vector<ContactRecord> _stepEvents;  // begun and ended during the step
    std::vector<ContactRecord> _stays;       // touching after the step, not begun in it
    std::vector<StayKey> _stayOrder;
    std::vector<StayKey> _stayScratch;  // the other buffer of the radix sort
    std::vector<ContactRecord> _ended;  // ended outside a step, waiting to be sent
    uint32_t _sequence = 0;
    bool _dispatching = false;
    bool _flushing = false;
};

}  // namespace Engine::PhysicsInternal
