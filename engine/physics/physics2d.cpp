/*
 * Puts the 2D physics world behind static calls: the step hook, the layer table and the spatial
 * queries. A query clears the world's shared scratch buffers, lets a Box2D callback class filter
 * fixtures through World::Accepts and collect them, then sorts the result and copies what fits
 * into the caller's span. Because the buffers are shared, hits have to be copied out before the
 * next query starts. Collider ids break ties, so Box2D's reporting order does not decide the
 * outcome.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/box2d_heap.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider3d.h"
#include "engine/physics/physics_world.h"

namespace Engine {

using PhysicsInternal::World;

namespace {

void OnLayerChanged(GameObject& object) { World::Get().RefilterObject(object); }

bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

/// Collects the hits of a ray: either the nearest one or all of them into the world's scratch buffer.
class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(World& world, uint32_t mask, bool all, float length)
        : _world(world), _mask(mask), _all(all), _length(length) {}

    // Box2D reports fixtures in no particular order and steers the cast by the returned value: -1
    // skips this fixture, 1 keeps the whole line, and a fraction cuts the line there. After a hit
    // at 0.6 is returned, one at 0.3 can still replace it, while one at 0.8 is beyond the cut.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* collider = World::ColliderOf(fixture);
        if (!_world.Accepts(*collider, _mask)) return -1;  // ignore and go on
        RaycastHit2D hit;
        hit.collider = collider;
        hit.point = glm::vec2(point.x, point.y);
        hit.normal = glm::vec2(normal.x, normal.y);
        hit.fraction = fraction;
        hit.distance = fraction * _length;
        if (_all) {
            _world.castScratch.push_back(hit);
            return 1;  // the whole line
        }
        // On equal fractions the lower collider id wins, whichever fixture was reported first.
        if (!best || fraction < best.fraction || (fraction == best.fraction && collider->Id() < best.collider->Id()))
            best = hit;
        return fraction;  // only nearer hits from now on
    }

    RaycastHit2D best;

private:
    World& _world;
    uint32_t _mask;
    bool _all;
    float _length;
};

/// Colliders containing a point: a cast that starts inside a collider hits it at distance 0.
class PointCollector final : public b2QueryCallback {
public:
    PointCollector(World& world, uint32_t mask, b2Vec2 point) : _world(world), _mask(mask), _point(point) {}
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = World::ColliderOf(fixture);
        // The box query yields candidates by bounding box, so the exact point test decides.
        // Returning true afterwards keeps the query going.
        if (_world.Accepts(*collider, _mask) && fixture->TestPoint(_point)) _world.overlapScratch.push_back(collider);
        return true;
    }

private:
    World& _world;
    uint32_t _mask;
    b2Vec2 _point;
};

// Tests candidates against a circle held at its own origin and moved into place by the transform,
// as b2TestOverlap expects a shape and a transform for each side. Child index 0 is enough, since
// circles and polygons have a single child.
class CircleCollector final : public b2QueryCallback {
public:
    CircleCollector(World& world, uint32_t mask, glm::vec2 centre, float radius) : _world(world), _mask(mask) {
        _circle.m_radius = radius;
        _circle.m_p.SetZero();
        _transform.Set(b2Vec2(centre.x, centre.y), 0);
    }
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = World::ColliderOf(fixture);
        if (!_world.Accepts(*collider, _mask)) return true;
        if (b2TestOverlap(&_circle, 0, fixture->GetShape(), 0, _transform, fixture->GetBody()->GetTransform()))
            _world.overlapScratch.push_back(collider);
        return true;
    }

private:
    World& _world;
    uint32_t _mask;
    b2CircleShape _circle;
    b2Transform _transform;
};

bool ById(const Collider2D* a, const Collider2D* b) { return a->Id() < b->Id(); }

/// Casts from start to end; the nearest hit, or every hit (sorted) in the world's scratch buffer.
RaycastHit2D Cast(glm::vec2 start, glm::vec2 end, uint32_t mask, bool all) {
    World& world = World::Get();
    world.castScratch.clear();
    const glm::vec2 delta = end - start;
    const float length = glm::length(delta);
    // A line of no length has no direction; (1, 0) stands in to avoid dividing by zero and to keep
    // the reported normal a unit vector.
    const glm::vec2 direction = length > 0 ? delta / length : glm::vec2(1, 0);

    // Colliders holding the start point, which Box2D's ray cast leaves out.
    world.overlapScratch.clear();
    PointCollector inside(world, mask, b2Vec2(start.x, start.y));
    b2AABB box;
    box.lowerBound.Set(start.x - 0.001f, start.y - 0.001f);
    box.upperBound.Set(start.x + 0.001f, start.y + 0.001f);
    world.box2d().QueryAABB(&inside, box);
    std::sort(world.overlapScratch.begin(), world.overlapScratch.end(), ById);
    for (Collider2D* collider : world.overlapScratch) {
        RaycastHit2D hit;
        hit.collider = collider;
        hit.point = start;
        // No surface is crossed at the start point, so the normal simply faces back along the
        // line.
        hit.normal = -direction;
        world.castScratch.push_back(hit);
        if (!all) return hit;  // lowest id among those holding the start
    }

    RayCollector collector(world, mask, all, length);
    // Box2D asserts that a ray has some length, so for a line this short the colliders holding the
    // start are the whole answer.
    if (length > 1e-6f) world.box2d().RayCast(&collector, b2Vec2(start.x, start.y), b2Vec2(end.x, end.y));
    if (!all) return collector.best;
    std::sort(world.castScratch.begin(), world.castScratch.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->Id() < b.collider->Id();
    });
    // In this mode the hits stay in castScratch, where the callers fetch them with CopyHits.
    return {};
}

// Hits beyond the span are dropped. As Cast has sorted them, the nearest survive: 12 hits into a
// span of 8 copies the 8 nearest and returns 8.
int CopyHits(std::span<RaycastHit2D> results) {
    const auto& hits = World::Get().castScratch;
    const size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int>(count);
}

glm::vec2 RayEnd(glm::vec2 origin, glm::vec2 direction, float distance) {
    const float length = glm::length(direction);
    // Written as a negated comparison so that a NaN length is caught too. Returning the origin
    // turns the cast into a test of that one point.
    if (!(length > 1e-9f)) return origin;
    // A negative distance becomes 0, and an infinite one becomes the maximum, which keeps the end
    // point finite.
    distance = std::clamp(distance, 0.0f, Physics2D::kMaxCastDistance);
    // Direction (3, 4) has length 5, so a distance of 10 moves the end by (6, 8); callers need not
    // normalise.
    return origin + direction / length * distance;
}

}  // namespace

void Physics2D::Install() {
    World::Get();
    // The 3D pass follows the 2D step, so its volumes are tested where that step left their
    // objects.
    Runtime::SetPhysicsStepper([](float seconds) {
        World::Get().Step(seconds);
        Physics3D::Step();
    });
    SetLayerChangedHook(&OnLayerChanged);
}

void Physics2D::Reset() { World::Get().Reset(); }

void Physics2D::ConfigureLayers(const LayerSettings& layers) { World::Get().ConfigureLayers(layers); }

// Advances the 2D world alone; the 3D trigger pass that the installed stepper adds does not run
// here.
void Physics2D::Simulate(float seconds) { World::Get().Step(seconds); }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error(Str("Physics2D::IgnoreLayerCollision: layers must be 0..31, got ", layerA, " and ", layerB, "."));
        return;
    }
    World& world = World::Get();
    // Refiltering touches everything in the world, so a call that changes nothing stops here.
    if (GetIgnoreLayerCollision(layerA, layerB) == ignore) return;
    world.SetCollides(layerA, layerB, !ignore);
    world.RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    // A set bit means the layers collide, so the answer is its inverse: with row 0b0101, layer 1
    // has a clear bit and is reported as ignored. The range check above keeps the shift below 32.
    return ((World::Get().CollisionRow(layerA) >> layerB) & 1u) == 0;
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    return ValidLayer(layer) ? World::Get().CollisionRow(layer) : 0u;
}

bool Physics2D::queriesHitTriggers() { return World::Get().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { World::Get().queriesHitTriggers = hit; }

RaycastHit2D Physics2D::Linecast(glm::vec2 start, glm::vec2 end, uint32_t layerMask) {
    return Cast(start, end, layerMask, false);
}

int Physics2D::LinecastAll(glm::vec2 start, glm::vec2 end, std::span<RaycastHit2D> results, uint32_t layerMask) {
    Cast(start, end, layerMask, true);
    return CopyHits(results);
}

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t layerMask) {
    return Cast(origin, RayEnd(origin, direction, distance), layerMask, false);
}

int Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, std::span<RaycastHit2D> results,
                          uint32_t layerMask) {
    Cast(origin, RayEnd(origin, direction, distance), layerMask, true);
    return CopyHits(results);
}

int Physics2D::OverlapCircle(glm::vec2 centre, float radius, std::span<Collider2D*> results, uint32_t layerMask) {
    World& world = World::Get();
    world.overlapScratch.clear();
    // The negated test turns away NaN as well as zero and negative radii.
    if (!(radius > 0)) return 0;
    CircleCollector collector(world, layerMask, centre, radius);
    // This square only narrows the candidates. With radius 1, a point at (0.9, 0.9) from the
    // centre is inside the square but about 1.27 away, so CircleCollector rejects it.
    b2AABB box;
    box.lowerBound.Set(centre.x - radius, centre.y - radius);
    box.upperBound.Set(centre.x + radius, centre.y + radius);
    world.box2d().QueryAABB(&collector, box);
    auto& found = world.overlapScratch;
    // Sorted before the copy, so a span that is too short receives the lowest ids, not the nearest
    // colliders.
    std::sort(found.begin(), found.end(), ById);
    const size_t count = std::min(found.size(), results.size());
    std::copy_n(found.begin(), count, results.begin());
    return static_cast<int>(count);
}

int Physics2D::TouchingContactCount() {
    int count = 0;
    // Box2D's contact list also holds pairs whose bounding boxes overlap while their shapes do
    // not, hence the touching test.
    for (b2Contact* contact = World::Get().box2d().GetContactList(); contact; contact = contact->GetNext())
        if (contact->IsTouching()) ++count;
    return count;
}

int Physics2D::BodyCount() { return World::Get().box2d().GetBodyCount(); }

Physics2D::HeapCounts Physics2D::Box2dHeapCounts() {
    const PhysicsInternal::Box2dHeapTally tally = PhysicsInternal::ReadBox2dHeapTally();
    return {tally.requests, tally.fromHeap};
}

}  // namespace Engine
