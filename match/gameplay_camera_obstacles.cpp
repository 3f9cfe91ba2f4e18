/*
 * Swaps shared materials on renderers between camera and leader, using originalMaterials as the
 * record of what to undo. Each physics step with a target undoes the previous swaps, casts the
 * line, then records and replaces materials again. Disabling the component runs the same undo.
 */
#include "match/gameplay_camera_obstacles.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "match/gameplay_camera.h"
#include "match/unit.h"

namespace Gameplay {

void GameplayCameraObstacles::Awake() {
    gameplayCamera = Engine::Ref<GameplayCamera>(gameObject().GetComponent<GameplayCamera>());
    // Logging is enough here: without a camera, FixedUpdate finds no target and returns.
    if (!gameplayCamera)
        Engine::Log::Error("GameplayCameraObstacles: '" + gameObject().name() + "' has no GameplayCamera.");
    if (!transparentMaterial)
        Engine::Log::Warning("GameplayCameraObstacles: no transparent material; obstacles stay opaque.");
}

void GameplayCameraObstacles::RestoreMaterials() {
    for (OriginalMaterial& entry : originalMaterials)
        if (Engine::Renderer* renderer = entry.renderer.Get()) renderer->sharedMaterial = std::move(entry.material);
    originalMaterials.clear();
}

void GameplayCameraObstacles::FixedUpdate() {
    const GameplayCamera* camera = gameplayCamera.Get();
    const Units::Unit* target = camera ? camera->Target() : nullptr;
    if (!target) return;
    // Runs before the material check, so clearing transparentMaterial still undoes the last swap,
    // and before the new swaps, so they record original materials.
    RestoreMaterials();
    if (!transparentMaterial) return;

    const glm::vec3 from = transform().position();
    const glm::vec3 to = target->transform().position();
    // Every hit counts: a full buffer is doubled and the cast repeated.
    int count = 0;
    for (;;) {
        count = Engine::Physics2D::LinecastAll({from.x, from.y}, {to.x, to.y}, hits, obstaclesMask);
        // A count equal to the buffer size may mean hits were cut off: 16 of 16 grows it to 32 and
        // recasts, while 15 ends the loop. The larger buffer is kept for later steps.
        if (count < static_cast<int>(hits.size())) break;
        hits.resize(hits.size() * 2);
    }

    for (int i = 0; i < count; ++i) {
        const Engine::Collider2D* collider = hits[static_cast<size_t>(i)].collider;
        if (!collider) continue;
        renderers.clear();
        collider->gameObject().GetComponentsInChildren(renderers);
        for (Engine::Renderer* renderer : renderers) {
            // Overlapping hierarchies or several colliders on one object can yield a renderer
            // twice. A second entry would record the transparent material as the original, and
            // restoring in order would leave it applied.
            const bool swapped = std::any_of(originalMaterials.begin(), originalMaterials.end(),
                                             [renderer](const OriginalMaterial& e) { return e.renderer == renderer; });
            if (swapped) continue;
            originalMaterials.push_back({Engine::Ref<Engine::Renderer>(renderer), renderer->sharedMaterial});
            renderer->sharedMaterial = transparentMaterial;
        }
    }
}

void GameplayCameraObstacles::OnDisable() { RestoreMaterials(); }

}  // namespace Gameplay
