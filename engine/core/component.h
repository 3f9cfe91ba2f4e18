#pragma once
// A component: behaviour attached to a game object. The lifecycle, in the order the hooks run, is written down once
// here and tested in tests/engine/lifecycle_test.cpp:
//
//   Awake       once, at once when the component is added to an object that is active in the hierarchy, otherwise at
//               the object's first activation. Runs before anything else of the component.
//   OnEnable    each time the component becomes enabled while its object is active in the hierarchy (right after
//               Awake the first time).
//   Start       once, before the component's first FixedUpdate or Update, when it is enabled and active.
//   FixedUpdate every physics step, then the physics callbacks (OnCollision* and OnTrigger*).
//   Update      every frame, then the routines waiting for a frame, seconds or a condition.
//   LateUpdate  every frame after all Updates.
//   OnDisable   when the component is disabled or its object stops being active in the hierarchy, and before
//               destruction when it was enabled.
//   OnDestroy   once, at the end of the frame in which destruction was requested (only if Awake ran).
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit  when the application changes state.
//
// Routines (see routine.h) started by a component stop when its object is deactivated or destroyed; disabling the
// component alone does not stop them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace Engine {

class GameObject;
class Transform;
class Collider3D;
class Collider2D;
struct Collision2D;

struct CoreAccess;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    /// Enables or disables the component; OnEnable/OnDisable run when the effective state changes.
    void SetEnabled(bool value);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a routine owned by this component. It runs at once until its first wait. A routine cannot start on an
    /// object that is not active in the hierarchy: an error is logged and an empty handle returned.
    RoutineHandle StartCoroutine(Routine routine);
    /// Stops one routine of this component (no-op for an empty or finished handle).
    void StopCoroutine(const RoutineHandle& handle);
    /// Stops every routine of this component.
    void StopAllCoroutines();

    // Lifecycle hooks. Overriding a per-frame or per-step hook is what registers the component for it, so empty
    // overrides cost nothing where they are absent.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics callbacks, sent to every component of both objects of a contact.
    /// Whether the class's solid contact callbacks read the contact points (Collision2D::contacts and contactCount).
    /// A class that never does says false (static constexpr bool kReadsContactPoints = false;): the physics world then
    /// builds no points for a contact when neither of its objects has a component that reads them (the callbacks see
    /// contactCount 0). A reader added during a step's callbacks gets points from the next step's contacts on.
    static constexpr bool kReadsContactPoints = true;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // 3D trigger volumes (engine/physics/collider3d.h), sent to every component of both objects.
    virtual void OnTriggerEnter3D(Collider3D& /*other*/) {}
    virtual void OnTriggerExit3D(Collider3D& /*other*/) {}

    // Visibility callbacks from the renderer's view frustum (headless: from the virtual camera).
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    /// Which of the per-frame hooks a class overrides, and whether it overrides any contact callback; computed when
    /// the component is added.
    enum Hook : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kContacts = 8, kContactPoints = 16 };
    /// True when the class overrides one of the six contact callbacks; the physics world sends contacts only to those.
    bool HasContactHooks() const { return (_hooks & kContacts) != 0; }
    /// True when the class overrides a solid contact callback and reads its points (kReadsContactPoints).
    bool ReadsContactPoints() const { return (_hooks & kContactPoints) != 0; }

private:
    friend class GameObject;
    friend class Runtime;
    friend class HookList;
    friend class RoutineScheduler;
    friend struct CoreAccess;

    void Attach(GameObject* owner, uint8_t hooks);
    /// Brings OnEnable/OnDisable and the hook lists in line with isActiveAndEnabled.
    void RefreshEnabledState();
    void RunAwakeIfNeeded();
    void RunDestroy();

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledState = false;  // OnEnable ran and OnDisable has not since
    bool _destroyed = false;
    uint8_t _hooks = 0;
    int _hookIndex[3] = {-1, -1, -1};
    bool _pendingStart = false;
    std::vector<RoutineHandle> _routines;
};

/// Hook mask of a component class: a hook counts when the class (or a base below Component) overrides it.
template <class T>
constexpr uint8_t HookMaskOf() {
    uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= Component::kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= Component::kLateUpdate;
    using Solid = void (Component::*)(const Collision2D&);
    using Trigger = void (Component::*)(Collider2D&);
    constexpr bool solid = !std::is_same_v<decltype(&T::OnCollisionEnter2D), Solid> ||
                           !std::is_same_v<decltype(&T::OnCollisionStay2D), Solid> ||
                           !std::is_same_v<decltype(&T::OnCollisionExit2D), Solid>;
    if constexpr (solid && T::kReadsContactPoints) mask |= Component::kContactPoints;
    if constexpr (solid || !std::is_same_v<decltype(&T::OnTriggerEnter2D), Trigger> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay2D), Trigger> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit2D), Trigger>)
        mask |= Component::kContacts;
    return mask;
}

}  // namespace Engine
