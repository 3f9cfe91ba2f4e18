#pragma once
// Materials of the flat-shaded look: a colour, and whether it is drawn opaque or blended (the transparent variant
// lets the player see through a building standing between the camera and the leader).
#include <memory>
#include <string>

#include <glm/vec4.hpp>

namespace Engine {

class Material {
public:
    /// A shared material; renderers hold it by shared pointer.
    static std::shared_ptr<Material> Create(std::string name, const glm::vec4& color, bool transparent = false);

    /// The same colour blended with alpha `alpha` (0..1), named "<name> (Transparent)".
    std::shared_ptr<Material> TransparentVariant(float alpha = 0.35f) const;

    /// Name, for logs.
    std::string name = "Material";
    /// Base colour, RGBA 0..1; multiplied with the renderer's colour. Alpha only counts when transparent.
    glm::vec4 color{1, 1, 1, 1};
    /// Drawn after every opaque object, back to front, blended, without writing depth.
    bool transparent = false;
    /// Lit by the scene light (true) or drawn in its flat colour (false: markers, effects).
    bool lit = true;
};

}  // namespace Engine
