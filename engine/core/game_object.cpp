/*
 * Implements the transform tree and the life of the game objects that hang on it. Transforms store
 * local values only; world values are worked out by recursing through the parents, and change
 * stamps tell when a kept matrix is out of date. Each object, child or root, is owned by its
 * scene, while the tree links are plain pointers, so re-parenting must also keep scene and active
 * state in line with the new parent. Active changes spread down the tree and run component hooks
 * on the way; destruction only marks objects and queues them with the runtime.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/contract.h"
#include "engine/core/log.h"
#include "engine/core/runtime_internal.h"
#include "engine/core/scene.h"

namespace Engine {

void SetLayerChangedHook(LayerChangedHook hook) { RuntimeState::Get().layerChanged = hook; }

// --- Transform ---

Transform* Transform::GetChild(int index) const {
    CROWD_EXPECT_OR_RETURN(
        index >= 0 && index < childCount(), nullptr,
        "Transform::GetChild: the index is past the children of \"" + _owner.name() + "\"; ask childCount() first");
    return _children[static_cast<size_t>(index)];
}

Transform* Transform::FindChild(std::string_view name) const {
    for (Transform* child : _children)
        if (child->gameObject().name() == name) return child;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

glm::vec3 Transform::position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(const glm::vec3& world) {
    // The stored position is in the parent's space, so a world position has to go back through
    // every ancestor first.
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
    Changed();
}

glm::quat Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(const glm::quat& world) {
    // World rotation is parent times local, so the parent's inverse is multiplied on the left;
    // quaternion order matters.
    _localRotation = _parent ? glm::inverse(_parent->rotation()) * world : world;
    Changed();
}

// Scales are multiplied axis by axis and rotations between the levels are ignored, so under a
// rotated, unevenly scaled parent this is an approximation.
glm::vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    // Scale, then rotate, then translate: with scale 2, no rotation and position (10, 0, 0), the
    // local point (1, 0, 0) becomes (12, 0, 0) in the parent's space. The parent then applies its
    // own step.
    glm::vec3 p = _localRotation * (local * _localScale) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    glm::vec3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in the opposite order, after the ancestors have been undone: subtract
    // the position, rotate back, divide by the scale.
    return (glm::inverse(_localRotation) * (p - _localPosition)) / _localScale;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    uint64_t latest = 0;
    // Setters stamp only their own transform, so a moved ancestor is found by this walk. If a
    // matrix was made at stamp 5 and the parent then moves and takes stamp 9, latest is 9 and the
    // matrix is rebuilt. Stamps start at 1, so a kept stamp of 0 always leads to a first build.
    for (const Transform* t = this; t; t = t->_parent) latest = std::max(latest, t->_changeStamp);
    if (_matrixStamp >= latest) return _localToWorld;
    glm::mat4 local = glm::translate(glm::mat4(1), _localPosition) * glm::mat4_cast(_localRotation);
    local = glm::scale(local, _localScale);
    _localToWorld = _parent ? _parent->localToWorldMatrix() * local : local;
    _matrixStamp = latest;
    return _localToWorld;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // Walks up from the new parent; meeting this transform there would close a loop, and every
    // recursion through the parents would then never end.
    for (Transform* t = newParent; t; t = t->_parent)
        if (t == this) {
            Log::Error(Str("Cannot parent '", _owner.name(), "' under its own child."));
            return;
        }
    // Both are read before the links change, because they are computed through the current parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    _parent = newParent;
    Changed();
    if (_parent) {
        _parent->_children.push_back(this);
        // A child lives in its parent's scene.
        if (_parent->_owner.scene() != _owner.scene()) _owner.MoveToScene(_parent->_owner.scene());
    }
    // Only position and rotation are restored. The local scale stays, so an object of scale 1
    // moved under a parent of scale 2 ends with a world scale of 2.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    // Comes last, so that hooks run by a change of active state see the final parent, scene and
    // position.
    _owner.RefreshHierarchyActive();
}

// --- GameObject ---

GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene), _transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject().scene() : RuntimeState::Get().activeScene.get();
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* raw = object.get();
    scene->Add(std::move(object));
    if (parent) {
        // The links are set directly rather than through SetParent: the object is already in the
        // parent's scene, keeps its default local values and has no components whose hooks would
        // need to run.
        raw->_transform._parent = parent;
        raw->_transform.Changed();
        parent->_children.push_back(&raw->_transform);
        raw->_activeInHierarchy = parent->gameObject().activeInHierarchy();
    }
    return raw;
}

void GameObject::SetLayer(int layer) {
    CROWD_EXPECT(layer >= 0 && layer <= 31,
                 "GameObject::SetLayer: a layer is 0..31, so the object keeps its layer; "
                 "pass a layer's index (LayerMask::NameToLayer gives it for a name)");
    if (layer == _layer) return;
    _layer = layer;
    // Runs after the new layer is stored, so the hook reads the new value; setting the same layer
    // again never gets here.
    if (const LayerChangedHook hook = RuntimeState::Get().layerChanged) hook(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, uint8_t hooks) {
    Component* raw = component.get();
    raw->Attach(this, hooks);
    // The component joins the list before its hooks run, so an Awake that looks it up on the
    // object finds it. On an inactive object Awake waits until RefreshHierarchyActive turns the
    // object on.
    _components.push_back(std::move(component));
    if (raw->HasContactHooks()) ++_contactHookComponents;
    if (raw->ReadsContactPoints()) ++_contactPointReaders;
    if (_activeInHierarchy && !IsDestroying()) {
        raw->RunAwakeIfNeeded();
        raw->RefreshEnabledState();
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshHierarchyActive();
}

void GameObject::RefreshHierarchyActive() {
    const bool parentActive = !_transform._parent || _transform._parent->gameObject()._activeInHierarchy;
    const bool now = _activeSelf && parentActive;
    // An unchanged state ends the spread here: a child switched off by itself stays inactive when
    // its parent is switched on, and nothing below it is visited.
    if (now == _activeInHierarchy) return;
    // Must be stored before the hooks and the recursion, since the children compute their own
    // state from this flag.
    _activeInHierarchy = now;
    // Index loops: a hook may add components or children while the change spreads.
    if (now) {
        for (size_t i = 0; i < _components.size(); ++i) {
            _components[i]->RunAwakeIfNeeded();
            _components[i]->RefreshEnabledState();
        }
    } else {
        for (size_t i = 0; i < _components.size(); ++i) {
            _components[i]->RefreshEnabledState();
            _components[i]->StopAllCoroutines();
        }
    }
    for (size_t i = 0; i < _transform._children.size(); ++i) _transform._children[i]->_owner.RefreshHierarchyActive();
}

void GameObject::MarkDestroyingTree() {
    MarkDestroying();
    for (Transform* child : _transform._children) child->_owner.MarkDestroyingTree();
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->IsDestroying() || !object->_life->alive) return;
    // The whole subtree is marked at once, so a later Destroy of this object or of a child in the
    // same frame does nothing and is not queued twice.
    object->MarkDestroyingTree();
    Runtime::QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->IsDestroying()) return;
    component->MarkDestroying();
    Runtime::QueueDestroy(component);
}

void GameObject::MoveToScene(Scene* scene) {
    if (_scene == scene) return;
    // Remove hands over the ownership and Add takes it, so the object itself stays at the same
    // address. The children are owned by the scene one by one and have to be moved as well.
    scene->Add(_scene->Remove(this));
    _scene = scene;
    for (Transform* child : _transform._children) child->_owner.MoveToScene(scene);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // A child left under its parent would be in another scene than that parent, so it is detached
    // first, keeping its world position.
    if (object->_transform._parent) object->_transform.SetParent(nullptr);
    object->MoveToScene(RuntimeState::Get().persistentScene.get());
}

void GameObject::BroadcastApplicationPause(bool paused) {
    // Goes by index because a hook may add components, which can reallocate the list.
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->OnApplicationPause(paused);
}
void GameObject::BroadcastApplicationFocus(bool focused) {
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->OnApplicationFocus(focused);
}
void GameObject::BroadcastApplicationQuit() {
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->OnApplicationQuit();
}

}  // namespace Engine
