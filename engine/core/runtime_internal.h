#pragma once
// Internals of the runtime shared by the core's own .cpp files. Nothing outside engine/core includes this but the
// engine state (engine/platform/engine_state.cpp), which builds and destroys the runtime's state with the others.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace Engine {

/// Components registered for one per-frame hook, in registration order. Removal during a pass leaves a hole that is
/// closed after the pass, so a pass never skips or repeats a component.
class HookList {
public:
    explicit HookList(int slot) : _slot(slot) {}
    void Add(Component* c);
    void Remove(Component* c);
    template <class Fn>
    void Run(Fn&& fn) {
        ++_running;
        const size_t count = _items.size();
        for (size_t i = 0; i < count; ++i)
            if (Component* c = _items[i]) fn(*c);
        if (--_running == 0 && _holes) Compact();
    }
    size_t Size() const { return _items.size() - _holes; }
    void Clear();
    /// Every member, written out: two lists with the same digest are alike.
    std::string Digest() const;

private:
    void Compact();
    int _slot;
    int _running = 0;
    size_t _holes = 0;
    std::vector<Component*> _items;
};

class RoutineScheduler {
public:
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineTask* task);
    void Enqueue(RoutineTask* task);
    void ResumePhysicsStep();
    void ResumeFrame();
    void ResumeEndOfFrame();
    void Clear();
    size_t RunningCount() const { return _running; }
    /// Every member, written out (the tasks by count): two schedulers with the same digest are alike.
    std::string Digest() const;

private:
    struct Entry {
        RoutineTask* task;
        uint64_t id;
    };
    void Resume(RoutineTask* task);
    void Finish(RoutineTask* task);
    RoutineTask* Allocate();
    void ResumeQueue(std::vector<Entry>& queue, std::vector<Entry>& scratch, bool (*due)(const RoutineTask&));

    std::vector<std::unique_ptr<RoutineTask>> _pool;
    std::vector<RoutineTask*> _free;
    std::vector<Entry> _physics, _frame, _endOfFrame, _scratch;
    std::vector<RoutineTask*> _active;  // tasks being resumed right now, innermost last
    uint64_t _nextId = 1;
    size_t _running = 0;
};

struct RuntimeState {
    HookList fixedUpdates{0};
    HookList updates{1};
    HookList lateUpdates{2};
    std::vector<Ref<Component>> pendingStart;
    /// Targets waiting for the end of the frame; the token tells whether a target is still there.
    template <class T>
    struct Doomed {
        T* target;
        std::shared_ptr<Object::Life> life;
    };
    std::vector<Doomed<GameObject>> destroyObjects;
    std::vector<Doomed<Component>> destroyComponents;
    RoutineScheduler routines;
    Runtime::Phase inputPump;
    Runtime::PhysicsStepper physicsStepper;
    Runtime::Phase renderer;
    /// Told of every object's change of layer; the physics facade sets it with the physics stepper.
    LayerChangedHook layerChanged = nullptr;
    bool quitting = false;

    std::unique_ptr<Scene> activeScene = std::make_unique<Scene>("Untitled");
    std::unique_ptr<Scene> persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
    std::unordered_map<std::string, SceneManager::Builder> sceneBuilders;
    std::shared_ptr<AsyncOperation> pendingLoad;
    std::vector<std::pair<int, std::function<void(Scene&)>>> sceneLoadedListeners;
    int nextListenerId = 1;

    /// The current run's runtime state (a member of the engine state, engine/core/engine_state.h).
    static RuntimeState& Get();
    /// Every member, written out (objects, hooks and tasks by count, functions by whether they are set): two runtime
    /// states with the same digest are alike.
    std::string Digest() const;
};

/// The core's own access to the private parts of objects, components and scenes.
struct CoreAccess {
    static void RunPendingStarts(RuntimeState& state);
    static void DestroyObjectNow(GameObject* object);
    static void ProcessDestroyQueue(RuntimeState& state);
    static void DestroyAll(std::vector<std::unique_ptr<GameObject>>& dying);
    /// Destroys every object of both scenes now, the scenes themselves staying.
    static void DestroyScenesObjects(RuntimeState& state);
};

}  // namespace Engine
