#pragma once
// The 2D physics plane: one Box2D world on x-y, without gravity, stepped once per fixed step (0.02 s by default) by
// the runtime. Install() hooks it into the runtime; every physics step then
//   1. teleports bodies whose objects were moved since the last step,
//   2. advances the world (8 velocity, 3 position iterations),
//   3. copies body positions and rotations to their objects,
//   4. sends the contact and trigger callbacks (see collider2d.h) in the order of the colliders' ids.
// The world is locked during 2: nothing reaches game code until the step is over.
//
// Queries take a layer mask (bit i for layer i, LayerMask) and see only colliders in the simulation on those layers;
// triggers count unless SetQueriesHitTriggers(false). Results are ordered by distance, then by collider id; buffers
// are the caller's, so queries allocate nothing once warm.
#include <cstdint>
#include <span>

#include <glm/vec2.hpp>

#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit2d.h"

#include "engine/physics/layer_settings.h"

namespace Engine {

class Collider2D;

class Physics2D {
public:
    /// Hooks the world into the runtime's physics step and layer changes. Call at program start and in tests after
    /// Runtime::Reset (which unhooks every phase). Idempotent.
    static void Install();
    /// Empties the world and restores the configured collision matrix (ConfigureLayers) and default settings.
    /// Components still alive are rebuilt in the new world. Tests call it between cases.
    static void Reset();
    /// Makes `layers` the project's layer names and collision matrix, applied at once to every collider and restored
    /// by each Reset. The game calls it at start-up; Engine::EngineContext::Reset goes back to the engine's default
    /// (only "Default" named, every pair colliding).
    static void ConfigureLayers(const LayerSettings& layers);
    /// Advances the world by `seconds` (typically 0.02) and sends the callbacks. The runtime calls it; tests and
    /// benchmarks may call it directly. Not to be called from a physics callback.
    static void Simulate(float seconds);

    /// Makes layers a and b ignore each other (or collide again). Touching contacts between them end in the next step;
    /// new ones can begin in the next step.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    /// True when layers a and b do not collide.
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// The layers that `layer` collides with, as a mask.
    static uint32_t GetLayerCollisionMask(int layer);

    /// Whether queries report trigger colliders (true by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// The first collider on the line from start to end (empty hit when there is none).
    static RaycastHit2D Linecast(glm::vec2 start, glm::vec2 end, uint32_t layerMask = LayerMask::kAll);
    /// Every collider on the line, nearest first, into `results`; returns how many were stored (at most its size).
    static int LinecastAll(glm::vec2 start, glm::vec2 end, std::span<RaycastHit2D> results,
                           uint32_t layerMask = LayerMask::kAll);
    /// The first collider on the ray from origin along direction (normalised here) up to `distance` world units.
    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = kMaxCastDistance,
                                uint32_t layerMask = LayerMask::kAll);
    /// Every collider on the ray, nearest first, into `results`; returns how many were stored.
    static int RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, std::span<RaycastHit2D> results,
                          uint32_t layerMask = LayerMask::kAll);
    /// The colliders overlapping the circle, by collider id, into `results`; returns how many were stored (when more
    /// overlap than fit, the ones with the lowest ids are kept).
    static int OverlapCircle(glm::vec2 centre, float radius, std::span<Collider2D*> results,
                             uint32_t layerMask = LayerMask::kAll);

    /// Number of touching contacts (solid and trigger) after the last step. For tests and benchmarks.
    static int TouchingContactCount();
    /// Number of bodies in the world (static colliders' own bodies included). For tests and benchmarks.
    static int BodyCount();
    /// The blocks Box2D asked of the heap since the program started, and how many of them the system heap gave (Box2D
    /// asks in a step whose islands outgrow its fixed per-step stack). For tests and benchmarks.
    struct HeapCounts {
        uint64_t requests = 0;
        uint64_t fromHeap = 0;
    };
    static HeapCounts Box2dHeapCounts();

    /// Longest cast distance; longer casts are cut to it (world units).
    static constexpr float kMaxCastDistance = 100000.0f;
};

}  // namespace Engine
