#pragma once
// Transparency: a trigger zone on the plane that makes the meshes entering it see-through. A mesh renderer on an
// entering collider's object takes the zone's material m_Mat; when it leaves, it gets an opaque copy of the material
// it then has, and m_Mat takes the colour of the last mesh that entered (our flat materials carry a colour where a
// texture would be). The zone needs a trigger collider on its object; the meshes' objects need a rigid body.
#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace Engine {
class Material;
class Collider2D;
}  // namespace Engine

class Transparency : public Engine::Component {
  public:
    /// The material put on entering meshes (a transparent one, set by the scene). Without one nothing changes.
    std::shared_ptr<Engine::Material> m_Mat;
    /// The colour (RGBA 0..1) of the material of the last mesh that entered; white until one does.
    glm::vec4 currentTexture{1, 1, 1, 1};

    /// True for a material drawn the opaque way the city's own materials are (opaque and lit); a missing material
    /// draws opaque white and counts as such.
    static bool IsOpaque(const Engine::Material* material);

    void Awake() override;
    /// Remembers the entering mesh's colour and gives it m_Mat.
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    /// Gives the leaving mesh an opaque copy of its material; a see-through one first hands m_Mat the remembered
    /// colour.
    void OnTriggerExit2D(Engine::Collider2D& other) override;
};
