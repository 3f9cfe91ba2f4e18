#pragma once
// GameplayCameraObstacles: on the gameplay camera's object, makes every obstacle standing between the camera and the
// leader see-through. Every physics step it puts back the materials it replaced in the step before, casts a line on
// the plane from the camera to the leader, and gives every renderer of each obstacle hit (its object and children)
// the transparent material. An obstacle is therefore see-through exactly in the steps in which it lies on the line.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/raycast_hit2d.h"
#include "match/layers.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

namespace Gameplay {

class GameplayCamera;

class GameplayCameraObstacles : public Engine::Component {
public:
    /// A renderer made see-through in the current physics step, and the shared material it had before.
    struct OriginalMaterial {
        Engine::Ref<Engine::Renderer> renderer;
        std::shared_ptr<Engine::Material> material;
    };

    /// Layers whose colliders count as obstacles (bit per layer); the buildings' Default layer unless set.
    uint32_t obstaclesMask = Units::Layers::DefaultMask;
    /// Put on obstacle renderers while they hide the leader. Without one nothing is made see-through.
    std::shared_ptr<Engine::Material> transparentMaterial;

    /// The renderers replaced in the current physics step, in the order they were swapped (nearest obstacle first).
    std::span<const OriginalMaterial> OriginalMaterials() const { return originalMaterials; }

    /// Finds the gameplay camera on the same object.
    void Awake() override;
    /// Puts back last step's materials, then fades what lies on the line from the camera to the leader.
    void FixedUpdate() override;
    /// Puts every replaced material back, so that nothing stays see-through while the fader is off.
    void OnDisable() override;

private:
    void RestoreMaterials();

    std::vector<OriginalMaterial> originalMaterials;
    Engine::Ref<GameplayCamera> gameplayCamera;
    std::vector<Engine::RaycastHit2D> hits = std::vector<Engine::RaycastHit2D>(16);
    std::vector<Engine::Renderer*> renderers;
};

}  // namespace Gameplay
