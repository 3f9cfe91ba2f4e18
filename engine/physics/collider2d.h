#pragma once
// The base of the 2D colliders (CircleCollider2D, BoxCollider2D). A collider attaches to the Rigidbody2D on its own
// object, or, when the object has none, to a static body of its own that follows the object's transform. Sizes are in
// world units; the transform's scale is not applied.
//
// Contacts. Colliders whose layers collide (Physics2D's matrix) and of which at least one is on a dynamic body touch.
// When either is a trigger, both objects get OnTriggerEnter2D / Stay2D / Exit2D(other collider); otherwise both get
// OnCollisionEnter2D / Stay2D / Exit2D(const Collision2D&). Enter comes in the step the contact begins, Stay in every
// later step while it lasts, Exit in the step it ends. Callbacks go to every enabled component of an active object that
// is not being destroyed; they run after the world's step, in the order of the colliders' ids. A collider that is
// disabled, or whose object is deactivated or destroyed, leaves its contacts at once: the other side gets Exit (with
// this collider as the partner), the leaving side gets nothing.
//
// Collision groups: colliders with the same negative group never touch, whatever their layers; colliders with the same
// positive group always touch; group 0 (the default) leaves it to the layers.
//
// Overlap groups: a pair of which at least one is a trigger makes no contact when both colliders share a non-zero
// overlap group; pairs of two solid colliders are not affected. The game gives every collider of a crowd's members the
// crowd's overlap group: members still push each other apart, but their trigger discs, which drive no rule inside a
// crowd, cost nothing.
//
// A trigger may also be told to reach grouped colliders only: it then makes contacts only with colliders of a non-zero
// overlap group (other than its own, as above), and none with colliders of group 0 (static obstacles, pick-ups). The
// game's neutral units carry the discs that crowd units collect them by, and nothing else those discs overlap
// drives a rule.
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/physics/body_link.h"

class b2Fixture;
struct b2FixtureDef;

namespace Engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    /// A trigger reports overlaps (OnTrigger*) but does not push.
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    /// Centre of the shape relative to the object, in the object's rotated frame (world units).
    glm::vec2 offset() const { return _offset; }
    void SetOffset(glm::vec2 offset);
    /// Collision group, -32768..32767 (values outside are clamped); see the header comment.
    int collisionGroup() const { return _group; }
    void SetCollisionGroup(int group);
    /// Overlap group, -32768..32767 (values outside are clamped); 0 (the default) for none. See the header comment.
    int overlapGroup() const { return _overlapGroup; }
    void SetOverlapGroup(int group);
    /// For a trigger: when set, it makes contacts only with colliders of a non-zero overlap group (off by default:
    /// any, as the layers and overlap groups allow). Ignored on a solid collider. See the header comment.
    bool reachesGroupedOnly() const { return _reachesGroupedOnly; }
    void SetReachesGroupedOnly(bool groupedOnly);
    /// When set, solid contacts with a collider of the same non-zero overlap group send this collider's object no
    /// OnCollisionStay2D (Enter and Exit still come, and the two still push each other apart). Off by default. For
    /// objects whose handlers do nothing with such contacts (members of one crowd touching), it saves the callbacks
    /// of every such contact on every step.
    bool quietStaysInOverlapGroup() const { return _quietStaysInOverlapGroup; }
    void SetQuietStaysInOverlapGroup(bool quiet) { _quietStaysInOverlapGroup = quiet; }
    /// The component that answers for this collider in contacts, set by the game (a unit sets itself on its colliders),
    /// so that a handler finds it without searching the other object's components; nullptr by default. The setter
    /// clears it before it goes away.
    Component* owner() const { return _owner; }
    void SetOwner(Component* owner) { _owner = owner; }
    /// Friction coefficient, usually 0..1 (0.4 by default).
    float friction() const { return _friction; }
    void SetFriction(float friction);
    /// Restitution 0..1 (0 by default: no bounce).
    float bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    /// The rigid body this collider is attached to, or nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const { return _rigidbody; }
    /// True when the collider is in the simulation and the world point lies inside its shape.
    bool OverlapPoint(glm::vec2 point) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Collider2D() override;

protected:
    /// Adds the shape to the body as a fixture built from `def` (filled in except for the shape) and returns it.
    virtual b2Fixture* CreateShapeFixture(b2Body& body, b2FixtureDef& def) const = 0;
    /// Rebuilds the fixture after a change of shape or settings (no-op while not in the simulation).
    void Rebuild();

private:
    friend class Rigidbody2D;
    friend class Physics2D;
    friend class PhysicsInternal::World;

    void CreateFixture();
    /// Removes the fixture (and the own static body); its touching contacts end at once.
    void DestroyFixture();
    bool WantsSimulation() const;

    b2Fixture* _fixture = nullptr;
    Rigidbody2D* _rigidbody = nullptr;
    PhysicsInternal::BodyLink _ownBody;  // used when there is no rigid body
    glm::vec2 _offset{0};
    float _friction = 0.4f;
    float _bounciness = 0;
    int _group = 0;
    int _overlapGroup = 0;
    bool _isTrigger = false;
    bool _quietStaysInOverlapGroup = false;
    bool _reachesGroupedOnly = false;
    Component* _owner = nullptr;
    int _registryIndex = -1;
};

}  // namespace Engine
