#pragma once
// Scenes: one active scene at a time, replaced by loading another by name over several frames, plus the persistent set
// of objects that survive loads. Scenes are registered by name with the function that builds their objects.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace Engine {

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return _name; }
    /// Every object of the scene, roots and children, in a stable order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }
    std::vector<GameObject*> RootObjects() const;
    /// Number of objects, children included.
    size_t ObjectCount() const { return _objects.size(); }

    /// Components of type T in this scene; only those on active objects unless includeInactive.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& object : _objects) {
            if (object->IsDestroying() || (!includeInactive && !object->activeInHierarchy())) continue;
            object->GetComponents(out);
        }
    }

private:
    friend class GameObject;
    friend class Runtime;
    friend class SceneManager;
    friend struct CoreAccess;
    void Add(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Remove(GameObject* object);
    /// Destroys every object at once, running their OnDisable and OnDestroy hooks.
    void DestroyAllNow();

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

/// The progress of a scene load: `progress` runs to 0.9 while loading and is 1 once the new scene is active.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    /// While false the load stops at 0.9 and the old scene stays.
    bool allowSceneActivation = true;
    int framesLoaded = 0;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    /// Registers a scene: the builder creates its objects in the new active scene.
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    /// Forgets every registered scene (tests, so that each case starts with what a fresh program has). Not while a
    /// load is pending.
    static void UnregisterAll();
    /// Starts loading a scene; it replaces the active one over the next frames. Returns nullptr (and logs an error)
    /// for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Replaces the active scene at once. Not to be called from inside a frame's hooks.
    static bool LoadSceneNow(const std::string& name);
    static Scene& ActiveScene();
    /// The objects that survive scene loads.
    static Scene& PersistentScene();

    /// Listeners of the scene-loaded notification; returns an id for RemoveSceneLoadedListener.
    static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    static void RemoveSceneLoadedListener(int id);

    /// One component of type T on an active object of the loaded scenes (active scene first), or nullptr.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        std::vector<T*> found;
        ActiveScene().FindObjectsOfType(found, includeInactive);
        if (found.empty()) PersistentScene().FindObjectsOfType(found, includeInactive);
        return found.empty() ? nullptr : found.front();
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        ActiveScene().FindObjectsOfType(found, includeInactive);
        PersistentScene().FindObjectsOfType(found, includeInactive);
        return found;
    }
};

}  // namespace Engine
