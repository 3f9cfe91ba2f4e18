#pragma once
// Game objects and their transforms. A scene owns its objects; everything else refers to them through Ref<T> or plain
// pointers that do not outlive the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Engine {

class Scene;
class GameObject;

/// Position, rotation and scale relative to the parent, and the ordered children. The play plane is x-y (z = 0) and up
/// is -z.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    GameObject& gameObject() const { return _owner; }
    Transform* parent() const { return _parent; }
    const std::vector<Transform*>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    /// The child at `index` (0 .. childCount() - 1); nullptr, after a broken contract, for any other index.
    Transform* GetChild(int index) const;
    /// The direct child with this name, or nullptr.
    Transform* FindChild(std::string_view name) const;
    /// Index among the parent's children (or 0 for a root).
    int GetSiblingIndex() const;

    /// Re-parents; keeps the world position when worldPositionStays, else keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    const glm::vec3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p) {
        _localPosition = p;
        Changed();
    }
    const glm::quat& localRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& r) {
        _localRotation = r;
        Changed();
    }
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s) {
        _localScale = s;
        Changed();
    }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;

    /// Unit vectors of the object's local axes in world space.
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    /// The local-to-world matrix: the parent's matrix × translation × rotation × scale. It is kept until this
    /// transform or one above it changes, so an object that did not move costs a walk up its parents (the city's
    /// buildings every frame, units in the frames without a physics step). Valid until the next change.
    const glm::mat4& localToWorldMatrix() const;

private:
    friend class GameObject;
    friend struct CoreAccess;
    /// Every change of a local value or of the parent takes a fresh stamp; a kept matrix is current while no
    /// transform on the way up has a later stamp than the one it was made at.
    void Changed() { _changeStamp = ++s_changeCount; }
    static inline uint64_t s_changeCount = 0;

    GameObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1};
    uint64_t _changeStamp = ++s_changeCount;
    mutable uint64_t _matrixStamp = 0;  // 0: no matrix kept yet
    mutable glm::mat4 _localToWorld{1};
};

class GameObject : public Object {
public:
    /// Creates an empty active object at the root of the active scene. The scene owns it.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// Requests destruction of the object and its children at the end of the frame (OnDisable, OnDestroy).
    static void Destroy(GameObject* object);
    /// Requests destruction of one component at the end of the frame.
    static void Destroy(Component* component);
    /// Marks a root object (and its children) to survive scene loads. A child is made a root first.
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    /// Physics layer 0..31.
    int layer() const { return _layer; }
    /// Moves the object to `layer` (0..31); any other value is a broken contract and the object keeps its layer.
    void SetLayer(int layer);
    /// The template this object was instantiated from ("" when built by hand).
    const std::string& templateName() const { return _templateName; }
    void SetTemplateName(std::string name) { _templateName = std::move(name); }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Activates or deactivates; OnEnable/OnDisable spread through the children whose effective state changes, and
    /// deactivation stops the routines of every component below.
    void SetActive(bool active);

    /// Adds a component of type T, built with the given arguments. Awake and OnEnable run at once when the object is
    /// active in the hierarchy.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component), HookMaskOf<T>());
        return raw;
    }

    /// The first component of type T (or derived), or nullptr. Components waiting for destruction still answer.
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    /// Components of type T on this object and its descendants, depth first.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (Transform* child : _transform.children())
            child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        GetComponentsInChildren(found, includeInactive);
        return found.empty() ? nullptr : found.front();
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    /// True when one of the components (destroyed ones included until they leave the list) overrides a contact
    /// callback; the physics world skips the objects that have none without walking their components.
    bool HasContactHooks() const { return _contactHookComponents > 0; }
    /// True when one of the components (likewise) reads the points of solid contacts; the physics world builds the
    /// points of a contact only when one of its two objects has such a component.
    bool ReadsContactPoints() const { return _contactPointReaders > 0; }

    /// Sends every component the application hooks.
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);
    void BroadcastApplicationQuit();

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class Runtime;
    friend struct CoreAccess;

    GameObject(std::string name, Scene* scene);
    void AttachComponent(std::unique_ptr<Component> component, uint8_t hooks);
    /// Recomputes activeInHierarchy below this object and runs the hooks of what changed.
    void RefreshHierarchyActive();
    void MarkDestroyingTree();
    void MoveToScene(Scene* scene);

    std::string _name;
    std::string _tag = "Untagged";
    std::string _templateName;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    Scene* _scene = nullptr;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    int _contactHookComponents = 0;  // components in _components that override a contact callback
    int _contactPointReaders = 0;    // of those, the ones that read the points of solid contacts
    size_t _sceneIndex = 0;
};

inline Transform& Component::transform() const { return _gameObject->transform(); }

/// Called when an object's layer changes (the physics world refilters its fixtures). Set by the physics facade for
/// the run (Physics2D::Install); a new run starts without it.
using LayerChangedHook = void (*)(GameObject&);
void SetLayerChangedHook(LayerChangedHook hook);

}  // namespace Engine
