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
#include "foundation/game_state.h"
#include "foundation/type_name.h"

namespace Brimlark {

/// What a run knows of T's one instance: a slot of the game state, so a new run starts with none.
template <class T>
struct SingletonSlot {
    Engine::Ref<T> instance;
    /// Set when the application quits; from then on no lookup creates anything.
    bool applicationQuit = false;
    Event<T*> onInstanceChanged;
    bool IsFresh() const { return !instance && !applicationQuit && onInstanceChanged.ListenerCount() == 0; }
};

template <class T>
class SingletonBehaviour : public Engine::Component {
public:
    /// Fired with the new value every time the instance is assigned, also when it is cleared to none. Its listeners
    /// belong to the run: a new run starts with none.
    static Event<T*>& OnInstanceChanged() { return Slot().onInstanceChanged; }
    /// The application has quit; from then on no lookup creates anything.
    static bool ApplicationQuit() { return Slot().applicationQuit; }

    /// The resource path of T: its full type name with "/" for ".".
    static std::string AssetPath() { return ResourcePathOf<T>(); }

    /// The instance: the one held, else one found in the loaded scenes, else a copy of the template at AssetPath,
    /// else a new object made for it. Returns nullptr only during application quit or when nothing can be created.
    static T* Instance() {
        SingletonSlot<T>& slot = Slot();
        if (T* held = slot.instance.Get()) return held;
        SetInstance(Engine::SceneManager::FindObjectOfType<T>());
        if (slot.applicationQuit || Engine::Runtime::IsQuitting()) return slot.instance.Get();
        Engine::Ref<T>& _instance = slot.instance;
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
        SingletonSlot<T>& slot = Slot();
        slot.instance = Engine::Ref<T>(value);
        slot.onInstanceChanged.Invoke(value);
    }
    /// An instance is held and still alive. Never runs the lookup.
    static bool IsInstanced() { return static_cast<bool>(Slot().instance); }

    /// True when the component lives and dies with its scene.
    virtual bool Destroyable() const { return false; }

    /// The creation hook. A class with creation work of its own overrides Awake and starts with
    /// `if (!SingletonAwake()) return;`.
    void Awake() override { SingletonAwake(); }
    void OnDestroy() override {
        if (Slot().instance.Get() == static_cast<T*>(this)) SetInstance(nullptr);
    }
    void OnApplicationQuit() override { Slot().applicationQuit = true; }

protected:
    /// Registers this component as the instance; false when another instance exists, in which case this component's
    /// object is being removed and the caller stops.
    bool SingletonAwake() {
        T* self = static_cast<T*>(this);
        const Engine::Ref<T>& _instance = Slot().instance;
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
    static SingletonSlot<T>& Slot() { return GameSlot<SingletonSlot<T>>(); }
};

}  // namespace Brimlark
