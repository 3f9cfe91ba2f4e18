#pragma once
// A rigid body on the 2D physics plane (x-y). The body follows its object: the transform's position (x, y) and its
// rotation about z are copied to the object after every physics step (z is left alone), and a transform moved by
// anyone else teleports the body before the next step. Colliders on the same object attach to it; colliders on an
// object without a Rigidbody2D are static. A body whose object is inactive, or whose component is disabled, is taken
// out of the simulation.
//
// Units: world units, seconds, degrees (rotation, angular velocity in degrees per second), mass in kilograms.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/physics/body_link.h"

namespace Engine {

class Collider2D;

enum class RigidbodyType2D {
    Dynamic,    // moved by velocity, forces and contacts
    Kinematic,  // moved only by its velocity or by teleports; pushes dynamic bodies, is not pushed
    Static,     // does not move
};

enum class ForceMode2D {
    Force,    // newtons, applied over the next step
    Impulse,  // newton-seconds, an instant change of momentum
};

class Rigidbody2D final : public Component {
public:
    RigidbodyType2D bodyType() const { return _type; }
    void SetBodyType(RigidbodyType2D type);

    /// World position of the body (x, y).
    glm::vec2 position() const;
    /// Teleports body and object to the position at once (z of the object is kept); velocity is kept.
    void SetPosition(glm::vec2 position);
    /// Rotation about z in degrees (not wrapped: it keeps counting past 360).
    float rotation() const;
    /// Teleports the body (and the object's rotation) to the angle in degrees.
    void SetRotation(float degrees);
    /// Moves the body to the position over the next physics step, sweeping through contacts on the way (its velocity
    /// for that one step is what reaches the point; the previous velocity is restored after the step).
    void MovePosition(glm::vec2 position);

    /// Linear velocity, world units per second. A body moves at most 2 world units per step (100 per second at 0.02 s).
    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 velocity);
    /// Angular velocity in degrees per second, counter-clockwise (from +x toward +y) positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// Linear damping per second (0 by default): velocity shrinks by the factor 1 / (1 + dt * damping) each step.
    float linearDamping() const { return _linearDamping; }
    void SetLinearDamping(float damping);
    /// Angular damping per second (0.05 by default).
    float angularDamping() const { return _angularDamping; }
    void SetAngularDamping(float damping);

    /// Mass in kilograms (1 by default), whatever the colliders' sizes; values below 0.0001 are clamped there.
    float mass() const { return _mass; }
    void SetMass(float mass);
    /// When true, contacts and torques never turn the body (its angular velocity and rotation can still be set).
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);

    /// Applies a force (or impulse) at the centre of mass. Wakes the body. Ignored by kinematic and static bodies.
    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Applies a force (or impulse) at a world point, which also turns the body.
    void AddForceAtPosition(glm::vec2 force, glm::vec2 point, ForceMode2D mode = ForceMode2D::Force);

    /// False while the body sleeps (at rest for a while); contacts and forces wake it.
    bool IsAwake() const;
    void WakeUp();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Rigidbody2D() override;

private:
    friend class Collider2D;
    friend class Physics2D;
    friend class PhysicsInternal::World;

    /// Creates the body if the object is active and it does not exist yet; returns it (or nullptr).
    b2Body* EnsureBody();
    void DestroyBody();
    void AttachCollider(Collider2D* collider);
    void DetachCollider(Collider2D* collider);
    /// Sets the body's mass data from `_mass`, keeping the shape of the colliders' inertia.
    void ApplyMass();
    /// Copies the body's velocities into the fields kept while there is no body.
    void KeepStateOfBody();
    bool WantsSimulation() const;

    PhysicsInternal::BodyLink _link;
    std::vector<Collider2D*> _colliders;  // attached colliders, in attach order
    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    // Values kept while there is no body, and applied when it is created.
    glm::vec2 _velocity{0};
    float _angularVelocity = 0;
    float _linearDamping = 0;
    float _angularDamping = 0.05f;
    float _mass = 1;
    bool _freezeRotation = false;
    // MovePosition: the target for the next step.
    bool _hasMoveTarget = false;
    glm::vec2 _moveTarget{0};
    glm::vec2 _velocityBeforeMove{0};
    int _pendingMoveIndex = -1;
    int _registryIndex = -1;
};

}  // namespace Engine
