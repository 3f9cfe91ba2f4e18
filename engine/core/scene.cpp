/*
 * Owns the objects of a scene and swaps the active scene for another. Each object stores its own
 * index in the scene's list, which Add and Remove must keep in step. A load by name starts in
 * LoadSceneAsync, which only leaves a pending operation in RuntimeState; LoadSceneNow does the
 * swap: it destroys the old scene, runs the registered builder, then tells the listeners.
 */
#include "engine/core/scene.h"

#include "engine/core/log.h"
#include "engine/core/runtime_internal.h"
#include "engine/core/time.h"

namespace Engine {

Scene::~Scene() { DestroyAllNow(); }

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& object : _objects)
        if (!object->transform().parent()) roots.push_back(object.get());
    return roots;
}

void Scene::Add(std::unique_ptr<GameObject> object) {
    object->_sceneIndex = _objects.size();
    object->_scene = this;
    _objects.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Remove(GameObject* object) {
    // The object must belong to this scene, since its stored index is trusted without a search.
    // Removing B from [A, B, C, D] moves C to index 1 and D to 2, so the indices after the gap are
    // rewritten. Dropping the returned owner deletes the object.
    const size_t index = object->_sceneIndex;
    std::unique_ptr<GameObject> owned = std::move(_objects[index]);
    // Keep the order of the others: lookups that pick "the first" stay stable across removals.
    _objects.erase(_objects.begin() + static_cast<long>(index));
    for (size_t i = index; i < _objects.size(); ++i) _objects[i]->_sceneIndex = i;
    return owned;
}

// Works in passes over the whole group: all are marked before the first hook runs, and the parent
// and child links are cut only after the last one. Hooks therefore still find every object of the
// group allocated; the caller's vector frees them.
void CoreAccess::DestroyAll(std::vector<std::unique_ptr<GameObject>>& dying) {
    for (auto& object : dying) object->MarkDestroying();
    for (auto& object : dying)
        for (size_t i = 0; i < object->_components.size(); ++i) object->_components[i]->RunDestroy();
    for (auto& object : dying) {
        object->_transform._parent = nullptr;
        object->_transform._children.clear();
    }
}

void Scene::DestroyAllNow() {
    // Hooks may create objects while the scene goes; repeat until nothing is left.
    while (!_objects.empty()) {
        std::vector<std::unique_ptr<GameObject>> dying;
        // The swap leaves the scene's list empty, so objects added by hooks collect there for the
        // next round.
        dying.swap(_objects);
        CoreAccess::DestroyAll(dying);
    }
}

// --- SceneManager ---

void SceneManager::Register(const std::string& name, Builder builder) {
    RuntimeState::Get().sceneBuilders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) { return RuntimeState::Get().sceneBuilders.count(name) != 0; }

void SceneManager::UnregisterAll() { RuntimeState::Get().sceneBuilders.clear(); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto& state = RuntimeState::Get();
    if (!IsRegistered(name)) {
        Log::Error(Str("Scene '", name, "' couldn't be loaded because it is not registered."));
        return nullptr;
    }
    // Replaces a load that is still pending; holders of the earlier operation keep it, but it
    // makes no more progress.
    state.pendingLoad = std::make_shared<AsyncOperation>();
    state.pendingLoad->sceneName = name;
    return state.pendingLoad;
}

Scene& SceneManager::ActiveScene() { return *RuntimeState::Get().activeScene; }
Scene& SceneManager::PersistentScene() { return *RuntimeState::Get().persistentScene; }

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    auto& state = RuntimeState::Get();
    state.sceneLoadedListeners.emplace_back(state.nextListenerId, std::move(listener));
    return state.nextListenerId++;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    auto& listeners = RuntimeState::Get().sceneLoadedListeners;
    for (size_t i = 0; i < listeners.size(); ++i)
        if (listeners[i].first == id) {
            listeners.erase(listeners.begin() + static_cast<long>(i));
            return;
        }
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    auto& state = RuntimeState::Get();
    auto it = state.sceneBuilders.find(name);
    // Checked before anything is torn down, so an unknown name leaves the old scene running.
    if (it == state.sceneBuilders.end()) {
        Log::Error(Str("Scene '", name, "' couldn't be loaded because it is not registered."));
        return false;
    }
    // A copy, because the builder may register or forget scenes while it runs, which could destroy
    // the stored function.
    Builder builder = it->second;
    {
        // The old scene goes first, with its hooks, so singletons of the new one register cleanly.
        auto old = std::move(state.activeScene);
        // Installed before the old scene's hooks run, so ActiveScene() is valid during them and
        // already names the new scene.
        state.activeScene = std::make_unique<Scene>(name);
        old->DestroyAllNow();
    }
    Time::State().sceneLoadTime = Time::State().time;
    builder();
    auto listeners = state.sceneLoadedListeners;  // a listener may add or remove listeners
    for (auto& [id, listener] : listeners) listener(*state.activeScene);
    return true;
}

}  // namespace Engine
