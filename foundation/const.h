#pragma once
// Shared numeric constants.
#include <glm/vec2.hpp>

namespace Brimlark {

/// An axis-aligned rectangle from min to max (viewport or world units).
struct Rect {
    glm::vec2 min{0};
    glm::vec2 max{0};
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
    glm::vec2 Size() const { return max - min; }
};

struct Const {
    static constexpr float Tiny = 1e-06f;
    static constexpr float Golden = 1.618034f;
    static constexpr float GoldenInv = 0.618034f;
    static constexpr float GoldenInvSq = 0.381966f;
    /// The whole viewport in viewport coordinates.
    static constexpr Rect UnitRect{{0, 0}, {1, 1}};
};

}  // namespace Brimlark
