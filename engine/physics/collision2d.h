#pragma once
// What a solid contact callback receives (OnCollisionEnter2D / Stay2D / Exit2D). Unlike triggers, solid contacts carry
// their contact points. A Collision2D is built for each receiving object and is valid only during the callback.
#include <glm/vec2.hpp>

namespace Engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// One point of a solid contact.
struct ContactPoint2D {
    /// World position of the point.
    glm::vec2 point{0};
    /// Unit normal pointing from the other collider toward the receiving one (the way the receiver is pushed).
    glm::vec2 normal{0};
    /// Negative when the shapes overlap (world units).
    float separation = 0;
};

struct Collision2D {
    /// The other object's collider (the one the receiver touched).
    Collider2D* collider = nullptr;
    /// The receiving object's own collider.
    Collider2D* otherCollider = nullptr;
    /// The other collider's rigid body, or nullptr when it is static.
    Rigidbody2D* rigidbody = nullptr;
    /// The receiver's own rigid body, or nullptr when it is static.
    Rigidbody2D* otherRigidbody = nullptr;
    /// Velocity of the other body minus the receiver's, world units per second.
    glm::vec2 relativeVelocity{0};
    /// Number of valid entries in `contacts`: 1 or 2 while touching, 0 in OnCollisionExit2D, and 0 when no component
    /// of either object reads the points (Component::kReadsContactPoints).
    int contactCount = 0;
    ContactPoint2D contacts[2];

    /// The other object (the one holding `collider`).
    GameObject& gameObject() const;
};

}  // namespace Engine
