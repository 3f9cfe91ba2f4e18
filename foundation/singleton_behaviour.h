#pragma once
// SingletonBehaviour<T>: the base of a scene component of which one instance is wanted (every match controller, the
// HUD, the scene loader). `Instance` finds it in the loaded scenes, else builds it from the template at its resource
// path, else creates it from scratch. A Destroyable singleton lives and dies with its scene; one that is not survives
// every scene load, and a copy of it in a newly loaded scene removes itself.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "foundation/event.h"
#include "foundation/type_name.h"

namespace Brimlark {

/// The applicationQuit flags that a quit has set, one per singleton class.
inline std::vector<bool*>& SingletonQuitFlags() {
    static std::vector<bool*> flags;
    return flags;
}
/// Clears every applicationQuit flag a quit has set (tests, so that a case after a quit starts as a fresh program).
inline void ClearSingletonQuitFlags() {
    for (bool* flag : SingletonQuitFlags()) *flag = false;
    SingletonQuitFlags().clear();
}

template <class T>
class SingletonBehaviour : public Engine::Component {
public:
    /// Fired with the new value every time the instance is assigned, also when it is cleared to none.
    static inline Event<T*> OnInstanceChanged;
    /// Set when the application quits; from then on no lookup creates anything.
    static inline bool applicationQuit = false;

    /// The resource path of T: its full type name with "/" for ".".
    static std::string AssetPath() { return ResourcePathOf<T>(); }

    /// The instance: the one held, else one found in the loaded scenes, else a copy of the template at AssetPath,
    /// else a new object made for it. Returns nullptr only during application quit or when nothing can be created.
    static T* Instance() {
        if (T* held = _instance.Get()) return held;
        SetInstance(Engine::SceneManager::FindObjectOfType<T>());
        if (applicationQuit || Engine::Runtime::IsQuitting()) return _instance.Get();
        const std::string shortName = ShortTypeName<T>();
        if (!_instance) {
            if (Engine::GameObject* copy = Engine::Templates::Instantiate(AssetPath())) {
                if (T* component = copy->GetComponent<T>()) {
                    if (_instance.Get() != component) SetInstance(component);
                    Engine::Log::Info(shortName + " instanced from resource.");
                }
            }
        }
        if (!_instance) {
            Engine::GameObject* object = Engine::GameObject::Create(shortName);
            T* component = object->AddComponent<T>();
            if (_instance.Get() != component) SetInstance(component);
            Engine::Log::Info(shortName + " instanced from scratch.");
        }
        if (T* instance = _instance.Get())
            instance->gameObject().SetName(shortName);
        else
            Engine::Log::Error(shortName + " cannot be instanced.");
        return _instance.Get();
    }
    /// Stores the value and fires OnInstanceChanged with it.
    static void SetInstance(T* value) {
        _instance = Engine::Ref<T>(value);
        OnInstanceChanged.Invoke(value);
    }
    /// An instance is held and still alive. Never runs the lookup.
    static bool IsInstanced() { return static_cast<bool>(_instance); }

    /// True when the component lives and dies with its scene.
    virtual bool Destroyable() const { return false; }

    /// The creation hook. A class with creation work of its own overrides Awake and starts with
    /// `if (!SingletonAwake()) return;`.
    void Awake() override { SingletonAwake(); }
    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) SetInstance(nullptr);
    }
    void OnApplicationQuit() override {
        applicationQuit = true;
        SingletonQuitFlags().push_back(&applicationQuit);
    }

protected:
    /// Registers this component as the instance; false when another instance exists, in which case this component's
    /// object is being removed and the caller stops.
    bool SingletonAwake() {
        T* self = static_cast<T*>(this);
        // A held instance that is being destroyed (or gone) no longer counts.
        if (T* held = _instance.Get(); held && held != self) {
            Engine::Log::Warning(ShortTypeName<T>() + " instance duplication.");
            Engine::GameObject::Destroy(&gameObject());
            return false;
        }
        if (_instance.Get() == self) return true;
        SetInstance(self);
        if (!Destroyable()) {
            transform().SetParent(nullptr);
            Engine::GameObject::DontDestroyOnLoad(&gameObject());
        }
        return true;
    }

private:
    static inline Engine::Ref<T> _instance;
};

}  // namespace Brimlark
