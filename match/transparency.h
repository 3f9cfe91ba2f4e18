#pragma once
// Transparency: a 3D trigger zone that makes the meshes entering it see-through. A mesh renderer on the object of a
// volume that enters takes the zone's material m_Mat (unlit and transparent, set by the scene); when it leaves, it
// gets back the very material it had when it entered (each renderer its own, however many were in the zone). The
// zone's object needs a trigger Collider3D; the meshes' objects need a Collider3D of their own.
//
// In the match the zone rides with the camera toward the leader (SightZone) and fades the scenery beyond the walls
// that stands in the way, where the camera's obstacle fader (which looks at the play plane's colliders) does not reach.
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Engine {
class Material;
class MeshRenderer;
class Collider3D;
}  // namespace Engine

class Transparency : public Engine::Component {
public:
    /// The material put on entering meshes. Without one nothing changes.
    std::shared_ptr<Engine::Material> m_Mat;
    /// The colour (RGBA 0..1) of the material of the last mesh that entered; white until one does. For display only:
    /// a leaving mesh gets its own material back, not this colour.
    glm::vec4 currentTexture{1, 1, 1, 1};

    struct Swapped {
        Engine::Ref<Engine::MeshRenderer> renderer;
        std::shared_ptr<Engine::Material> material;  ///< what the renderer had before it entered
    };
    /// The renderers in the zone now, in the order they entered, with their own materials.
    const std::vector<Swapped>& Inside() const { return _inside; }

    void Awake() override;
    /// Remembers the entering mesh's material and gives it m_Mat.
    void OnTriggerEnter3D(Engine::Collider3D& other) override;
    /// Gives the leaving mesh its own material back.
    void OnTriggerExit3D(Engine::Collider3D& other) override;
    /// Gives every mesh still in the zone its own material back.
    void OnDisable() override;

private:
    std::vector<Swapped> _inside;
};
