#pragma once
// Circle: a position and a radius that is never negative; the optional search area of the unit finder.
#include <algorithm>

#include <glm/vec2.hpp>

namespace Brimlark {

struct Circle {
    static constexpr float Pi = 3.1415927f;

    Circle() = default;
    Circle(glm::vec2 centre, float r) : position(centre), radius(std::max(0.0f, r)) {}
    Circle(float x, float y, float r) : Circle(glm::vec2(x, y), r) {}

    glm::vec2 position{0};
    float radius = 0;

    float Radius() const { return radius; }
    void SetRadius(float r) { radius = std::max(0.0f, r); }
    /// The area, pi r^2.
    float Magnitude() const { return Pi * radius * radius; }
    /// Half the circumference, pi r (not 2 pi r).
    float Length() const { return Pi * radius; }
    /// Strictly inside.
    bool Overlap(glm::vec2 point) const {
        const glm::vec2 d = point - position;
        return d.x * d.x + d.y * d.y < radius * radius;
    }
    bool Overlap(const Circle& other) const {
        const glm::vec2 d = other.position - position;
        const float r = radius + other.radius;
        return d.x * d.x + d.y * d.y < r * r;
    }
};

}  // namespace Brimlark
