#pragma once
// Bounding volumes and the view frustum used for culling.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

/// An axis-aligned box; empty until a point is added.
struct Bounds {
    glm::vec3 min{1e30f};
    glm::vec3 max{-1e30f};

    bool IsEmpty() const { return min.x > max.x; }
    void Encapsulate(const glm::vec3& p);
    void Encapsulate(const Bounds& other);
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    /// The box around this box transformed by `m` (empty stays empty).
    Bounds Transformed(const glm::mat4& m) const;
};

/// The six planes of a view volume, taken from a view-projection matrix; a point p is inside when
/// dot(plane.xyz, p) + plane.w >= 0 for every plane.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const glm::mat4& viewProjection);
    /// True when the box touches or lies inside the volume (conservative: a box near a corner may pass).
    bool Intersects(const Bounds& box) const;
    bool Contains(const glm::vec3& point) const;

private:
    std::array<glm::vec4, 6> _planes{};
};

}  // namespace Engine
