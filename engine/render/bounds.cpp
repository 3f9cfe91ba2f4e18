#include "engine/render/bounds.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Engine {

void Bounds::Encapsulate(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::Encapsulate(const Bounds& other) {
    if (other.IsEmpty()) return;
    Encapsulate(other.min);
    Encapsulate(other.max);
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
    if (IsEmpty()) return *this;
    // Arvo's method: the transformed centre plus the absolute matrix applied to the extents.
    const glm::vec3 c = glm::vec3(m * glm::vec4(Center(), 1));
    const glm::vec3 e = Extents();
    glm::vec3 r(0);
    for (int row = 0; row < 3; ++row)
        r[row] = std::abs(m[0][row]) * e.x + std::abs(m[1][row]) * e.y + std::abs(m[2][row]) * e.z;
    Bounds out;
    out.min = c - r;
    out.max = c + r;
    return out;
}

Frustum::Frustum(const glm::mat4& vp) {
    // Gribb and Hartmann: each plane is the fourth row plus or minus one of the first three (GLM is column major).
    auto row = [&](int i) { return glm::vec4(vp[0][i], vp[1][i], vp[2][i], vp[3][i]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    _planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& p : _planes) {
        const float len = glm::length(glm::vec3(p));
        if (len > 0) p /= len;
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    if (box.IsEmpty()) return false;
    const glm::vec3 c = box.Center(), e = box.Extents();
    for (const auto& p : _planes) {
        const float radius = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
        if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
    }
    return true;
}

bool Frustum::Contains(const glm::vec3& point) const {
    for (const auto& p : _planes)
        if (glm::dot(glm::vec3(p), point) + p.w < 0) return false;
    return true;
}

}  // namespace Engine
