#pragma once
// The result of a line or ray cast: the collider hit and where.
#include <glm/vec2.hpp>

namespace Engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    /// The collider hit, or nullptr when nothing was hit.
    Collider2D* collider = nullptr;
    /// World position where the line enters the collider (the start point when it starts inside).
    glm::vec2 point{0};
    /// Surface normal at `point`, unit length (the reverse of the cast direction when the line starts inside).
    glm::vec2 normal{0};
    /// World units from the start of the cast to `point`.
    float distance = 0;
    /// `distance` as a fraction 0..1 of the cast's length.
    float fraction = 0;

    /// The rigid body of the collider hit, or nullptr (nothing hit, or a static collider).
    Rigidbody2D* rigidbody() const;
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace Engine
