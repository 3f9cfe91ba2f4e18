#pragma once
// Internal: the tie between one Box2D body and the game object it follows. Held by Rigidbody2D (its body) and by a
// collider that has no rigid body (its own static body). Not for use outside engine/physics.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

class b2Body;

namespace Engine {

class GameObject;
class Rigidbody2D;

namespace PhysicsInternal {

class World;

struct BodyLink {
    b2Body* body = nullptr;
    GameObject* object = nullptr;
    /// The rigid body component owning the body; nullptr for a static collider's own body.
    Rigidbody2D* rigidbody = nullptr;
    /// The transform's world position (x, y) and rotation when body and transform last agreed. A transform that differs
    /// from these before a step was moved by someone else, and the body is teleported to it.
    glm::vec2 syncedPosition{0};
    glm::quat syncedRotation{1, 0, 0, 0};
    /// The body's angle (radians) when last synced, to skip bodies that did not turn or move.
    float syncedAngle = 0;
};

}  // namespace PhysicsInternal
}  // namespace Engine
