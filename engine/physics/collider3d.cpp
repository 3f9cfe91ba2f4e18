/*
 * Finds which enabled 3D volumes overlap and reports what changed since the last step. OnEnable
 * and OnDisable maintain the volume list in the engine state; Step gathers the pairs of each
 * trigger, sorts them by id and compares them with the previous step's pairs. A pair that is gone
 * sends exits, a new one sends enters. Callbacks may disable or destroy volumes midway, so pairs
 * are kept as references plus ids and checked again before each send.
 */
#include "engine/physics/collider3d.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/engine_state.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider3d_state.h"

namespace Engine {
namespace {

using Overlap = Collider3DState::Overlap;

Collider3DState& Get() { return *CurrentEngineState().colliders3d; }

// Orders by trigger id, then by the other id. Step's sort and its binary searches must share this
// order, or lookups would miss pairs.
bool Before(const Overlap& a, const Overlap& b) {
    return a.triggerId != b.triggerId ? a.triggerId < b.triggerId : a.otherId < b.otherId;
}

/// Sends one event to every component of `object`; the list is copied first, so a callback may add components.
void Send(Collider3D& self, Collider3D& other, bool enter) {
    Collider3DState& s = Get();
    s.receivers.clear();
    for (const auto& c : self.gameObject().components()) s.receivers.push_back(c.get());
    for (Component* c : s.receivers) {
        if (enter)
            c->OnTriggerEnter3D(other);
        else
            c->OnTriggerExit3D(other);
    }
    s.receivers.clear();  // the buffer keeps its capacity and no pointer to what may die before the next event
}

}  // namespace

glm::vec3 Collider3D::WorldCenter() const { return transform().TransformPoint(center); }

glm::vec3 Collider3D::WorldHalfExtents() const {
    if (shape == Shape::Sphere) return glm::vec3(WorldRadius());
    // The absolute value keeps extents positive under a mirroring (negative) scale. Size (4, 40,
    // 30) at scale 1 gives (2, 20, 15).
    return glm::abs(size * transform().lossyScale()) * 0.5f;
}

float Collider3D::WorldRadius() const {
    if (shape != Shape::Sphere) return 0;
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 at scale
    // (1, -3, 2) gives 1.5.
    return std::abs(radius) * std::max({scale.x, scale.y, scale.z});
}

bool Collider3D::Overlaps(const Collider3D& other) const {
    const glm::vec3 a = WorldCenter(), b = other.WorldCenter();
    if (shape == Shape::Sphere && other.shape == Shape::Sphere) {
        const float r = WorldRadius() + other.WorldRadius();
        return glm::dot(a - b, a - b) <= r * r;
    }
    if (shape == Shape::Box && other.shape == Shape::Box) {
        const glm::vec3 d = glm::abs(a - b), reach = WorldHalfExtents() + other.WorldHalfExtents();
        return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
    }
    // A sphere and a box: the box's point nearest the sphere's centre.
    const Collider3D& sphere = shape == Shape::Sphere ? *this : other;
    // Pairs of the same shape have returned above, so exactly one of the two is the sphere.
    const Collider3D& box = shape == Shape::Sphere ? other : *this;
    const glm::vec3 c = sphere.WorldCenter(), centre = box.WorldCenter(), half = box.WorldHalfExtents();
    // A centre inside the box is its own nearest point, which gives distance 0 and an overlap. For
    // a box from -1 to 1 and a centre at x = 3, the nearest x is 1, so a radius of 2 just touches.
    const glm::vec3 nearest = glm::clamp(c, centre - half, centre + half);
    const float r = sphere.WorldRadius();
    return glm::dot(c - nearest, c - nearest) <= r * r;
}

void Collider3D::OnEnable() { Get().volumes.push_back(this); }

void Collider3D::OnDisable() {
    auto& v = Get().volumes;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void Physics3D::Step() {
    Collider3DState& s = Get();
    s.current.clear();
    // No callback runs while pairs are gathered, so the volume list cannot change under these
    // loops.
    for (Collider3D* trigger : s.volumes) {
        if (!trigger->isTrigger) continue;
        for (Collider3D* other : s.volumes)
            if (other != trigger && &other->gameObject() != &trigger->gameObject() && trigger->Overlaps(*other))
                s.current.push_back({Ref<Collider3D>(trigger), Ref<Collider3D>(other), trigger->Id(), other->Id()});
    }
    std::sort(s.current.begin(), s.current.end(), Before);
    // Exits first (in id order), then enters, both only between volumes that are still there and enabled.
    const auto live = [&](const Overlap& o) {
        Collider3D* t = o.trigger.Get();
        Collider3D* c = o.other.Get();
        const auto enabled = [&](Collider3D* v) {
            // A volume can be disabled and still exist, so a valid reference is not enough; it
            // must also be in the enabled list.
            return v && std::find(s.volumes.begin(), s.volumes.end(), v) != s.volumes.end();
        };
        return enabled(t) && enabled(c);
    };
    std::vector<Overlap> previous;
    previous.swap(s.previous);
    // With previous pairs (1,5), (2,5) and current pairs (2,5), (3,5), this loop sends the exit of
    // (1,5), the next one the enter of (3,5), and (2,5) sends nothing.
    for (const Overlap& o : previous)
        if (!std::binary_search(s.current.begin(), s.current.end(), o, Before) && live(o)) {
            Send(*o.trigger.Get(), *o.other.Get(), false);
            // The first callback may have disabled or destroyed either volume, so the pair is
            // checked again before the other side hears of it.
            if (live(o)) Send(*o.other.Get(), *o.trigger.Get(), false);
        }
    for (const Overlap& o : s.current)
        if (!std::binary_search(previous.begin(), previous.end(), o, Before) && live(o)) {
            Send(*o.trigger.Get(), *o.other.Get(), true);
            if (live(o)) Send(*o.other.Get(), *o.trigger.Get(), true);
        }
    s.previous.swap(s.current);
    previous.swap(s.current);  // keeps both buffers' capacity
    s.current.clear();
}

const std::vector<Collider3D*>& Physics3D::Volumes() { return Get().volumes; }

}  // namespace Engine
