/*
 * Drives the engine's frames and keeps the lists each frame works through: components with
 * per-frame hooks, components awaiting Start and targets awaiting destruction. Runtime's functions
 * work on one shared RuntimeState, fetched through CurrentEngineState. Work comes in through
 * RegisterHooks, RequestStart and QueueDestroy; Frame then runs its phases in a fixed order and
 * empties the destroy queue after the last hooks and routines. Hooks may add or remove components
 * while a list is being walked, because HookList leaves holes and closes them once no pass is
 * running.
 */
#include "engine/core/runtime.h"

#include <cmath>

#include "engine/core/engine_state.h"
#include "engine/core/log.h"
#include "engine/core/runtime_internal.h"
#include "engine/core/time.h"

namespace Engine {

RuntimeState& RuntimeState::Get() { return *CurrentEngineState().runtime; }

std::string RuntimeState::Digest() const {
    std::string scenes;
    for (const Scene* scene : {activeScene.get(), persistentScene.get()})
        scenes += scene ? Str(scene->name(), " with ", scene->ObjectCount(), " objects; ") : std::string("none; ");
    std::string builders;
    for (const auto& [name, builder] : sceneBuilders) builders += Str(name, builder ? "" : " (empty)", ", ");
    return Str("hooks ", fixedUpdates.Digest(), " / ", updates.Digest(), " / ", lateUpdates.Digest(), "; starts ",
               pendingStart.size(), "; doomed ", destroyObjects.size(), " objects, ", destroyComponents.size(),
               " components; routines ", routines.Digest(), "; input pump ", inputPump != nullptr, ", physics stepper ",
               physicsStepper != nullptr, ", layer hook ", layerChanged != nullptr, ", renderer ", renderer != nullptr,
               "; quitting ", quitting, "; scenes ", scenes, "builders ", builders, "; pending load ",
               pendingLoad != nullptr, "; scene listeners ", sceneLoadedListeners.size(), ", next ", nextListenerId);
}

std::string HookList::Digest() const {
    return Str("slot ", _slot, ": ", _items.size(), " items, ", _holes, " holes, ", _running, " running");
}

// --- HookList ---

void HookList::Add(Component* c) {
    // A component's _hookIndex for this slot is its place in _items, negative when it isn't
    // listed, so adding twice does nothing. One added during a pass lands beyond the count Run
    // took at its start and is first called in the next pass.
    if (c->_hookIndex[_slot] >= 0) return;
    c->_hookIndex[_slot] = static_cast<int>(_items.size());
    _items.push_back(c);
}

void HookList::Remove(Component* c) {
    const int index = c->_hookIndex[_slot];
    if (index < 0) return;
    c->_hookIndex[_slot] = -1;
    // Run walks by index, so entries must keep their places during a pass: if A removes B from [A,
    // B, C], the list becomes [A, null, C] and C is still called. Compact later moves C from 2 to
    // 1.
    _items[static_cast<size_t>(index)] = nullptr;
    ++_holes;
    if (_running == 0) Compact();
}

void HookList::Compact() {
    size_t out = 0;
    for (Component* c : _items)
        if (c) {
            c->_hookIndex[_slot] = static_cast<int>(out);
            _items[out++] = c;
        }
    _items.resize(out);
    _holes = 0;
}

void HookList::Clear() {
    // Without this, a component that outlives the clearing would keep a stale index: Add would
    // ignore it and Remove would write into an empty list.
    for (Component* c : _items)
        if (c) c->_hookIndex[_slot] = -1;
    _items.clear();
    _holes = 0;
}

// --- Runtime ---

void CoreAccess::DestroyScenesObjects(RuntimeState& state) {
    state.activeScene->DestroyAllNow();
    state.persistentScene->DestroyAllNow();
}

void CoreAccess::RunPendingStarts(RuntimeState& state) {
    if (state.pendingStart.empty()) return;
    // Start may enable further components; they join the list and start in this same pass.
    for (size_t i = 0; i < state.pendingStart.size(); ++i) {
        Component* c = state.pendingStart[i].Get();
        if (!c || c->_started) continue;
        c->_pendingStart = false;
        if (!c->isActiveAndEnabled()) continue;  // asks again when it is enabled again
        // Set before the call, so that a further entry for this component, added while Start runs,
        // is skipped by the check above.
        c->_started = true;
        c->Start();
    }
    state.pendingStart.clear();
}

void CoreAccess::DestroyObjectNow(GameObject* object) {
    // Children go first, depth first. The loop walks a copy because each child erases itself from
    // this object's _children as it is destroyed.
    for (Transform* child : std::vector<Transform*>(object->transform().children()))
        DestroyObjectNow(&child->gameObject());
    for (size_t i = 0; i < object->components().size(); ++i) object->components()[i]->RunDestroy();
    if (Transform* parent = object->transform().parent()) {
        std::erase(parent->_children, &object->transform());
    }
    object->scene()->Remove(object);  // the returned owner deletes it here
}

void CoreAccess::ProcessDestroyQueue(RuntimeState& state) {
    // Hooks run by the destruction may queue more targets, so this repeats until both queues are
    // empty. Each round moves a queue into a local first; entries added meanwhile go to the
    // state's list and can't disturb the loop.
    while (!state.destroyComponents.empty() || !state.destroyObjects.empty()) {
        auto components = std::move(state.destroyComponents);
        state.destroyComponents.clear();
        for (auto& doomed : components) {
            // A target may be queued twice or already have gone with its object; its token
            // outlives it and tells so without touching the target.
            if (!doomed.life->alive) continue;
            Component* c = doomed.target;
            c->RunDestroy();
            GameObject& owner = c->gameObject();
            const bool contactHooks = c->HasContactHooks();  // read before the erase frees it
            const bool pointReader = c->ReadsContactPoints();
            if (std::erase_if(owner._components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; })) {
                if (contactHooks) --owner._contactHookComponents;
                if (pointReader) --owner._contactPointReaders;
            }
        }
        auto objects = std::move(state.destroyObjects);
        state.destroyObjects.clear();
        for (auto& doomed : objects)
            if (doomed.life->alive) DestroyObjectNow(doomed.target);
    }
}

void Runtime::RegisterHooks(Component& c) {
    auto& state = RuntimeState::Get();
    if (c._hooks & Component::kFixedUpdate) state.fixedUpdates.Add(&c);
    if (c._hooks & Component::kUpdate) state.updates.Add(&c);
    if (c._hooks & Component::kLateUpdate) state.lateUpdates.Add(&c);
}

// Takes the component out of all three lists whatever its _hooks say, since Remove does nothing
// where it isn't listed.
void Runtime::UnregisterHooks(Component& c) {
    auto& state = RuntimeState::Get();
    state.fixedUpdates.Remove(&c);
    state.updates.Remove(&c);
    state.lateUpdates.Remove(&c);
}

void Runtime::RequestStart(Component& c) {
    if (c._pendingStart) return;
    c._pendingStart = true;
    // The flag keeps a component to one waiting entry until RunPendingStarts takes it up and
    // clears the flag.
    RuntimeState::Get().pendingStart.emplace_back(&c);
}

void Runtime::Frame(float realDeltaSeconds) {
    auto& state = RuntimeState::Get();
    auto& time = Time::State();
    time.frameCount++;
    time.unscaledDeltaTime = realDeltaSeconds;
    time.unscaledTime += realDeltaSeconds;
    // The cap applies before the scale: with a maximum of 0.1 and a timeScale of 0.5, a 0.3 s
    // frame moves game time by 0.05, while unscaledTime gets the full 0.3.
    time.deltaTime = std::min(realDeltaSeconds, time.maximumDeltaTime) * time.timeScale;
    time.time += time.deltaTime;

    if (state.inputPump) state.inputPump();

    time.fixedAccumulator += time.deltaTime;
    // A tiny tolerance keeps 1/60 frames and 0.02 steps from drifting a step late.
    while (time.fixedAccumulator + 1e-9 >= time.fixedDeltaTime) {
        // What is left carries over to the next frame: 0.05 accumulated with steps of 0.02 gives
        // two steps and leaves 0.01. The tolerance can leave a tiny negative rest, which the next
        // frame makes up.
        time.fixedAccumulator -= time.fixedDeltaTime;
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        CoreAccess::RunPendingStarts(state);
        state.fixedUpdates.Run([](Component& c) { c.FixedUpdate(); });
        if (state.physicsStepper) state.physicsStepper(time.fixedDeltaTime);
        state.routines.ResumePhysicsStep();
        time.inFixedStep = false;
    }

    // Needed again here, as a frame may have no physics step at all, and the last step may itself
    // have enabled components.
    CoreAccess::RunPendingStarts(state);
    state.updates.Run([](Component& c) { c.Update(); });
    state.routines.ResumeFrame();
    state.lateUpdates.Run([](Component& c) { c.LateUpdate(); });
    if (state.renderer) state.renderer();
    state.routines.ResumeEndOfFrame();
    CoreAccess::ProcessDestroyQueue(state);

    // Progress goes 0.3, 0.6, 0.9, so the scene is activated on the third frame at the earliest,
    // or on a later one once allowSceneActivation is true. The local pointer keeps the operation
    // alive after the reset, which comes first so that a pendingLoad set during LoadSceneNow isn't
    // wiped.
    if (auto load = state.pendingLoad) {
        load->framesLoaded++;
        load->progress = std::min(0.9f, 0.3f * static_cast<float>(load->framesLoaded));
        if (load->progress >= 0.9f && load->allowSceneActivation) {
            state.pendingLoad.reset();
            SceneManager::LoadSceneNow(load->sceneName);
            load->progress = 1;
            load->isDone = true;
        }
    }
}

void Runtime::Advance(float seconds, float frameSeconds) {
    // Rounds to the nearest whole frame: 0.11 s in frames of 0.04 is 2.75, so three frames run and
    // 0.12 s pass.
    const long frames = std::lround(seconds / frameSeconds);
    for (long i = 0; i < frames; ++i) Frame(frameSeconds);
}

void Runtime::SetInputPump(Phase pump) { RuntimeState::Get().inputPump = std::move(pump); }
void Runtime::SetPhysicsStepper(PhysicsStepper stepper) { RuntimeState::Get().physicsStepper = std::move(stepper); }
void Runtime::SetRenderer(Phase render) { RuntimeState::Get().renderer = std::move(render); }

namespace {
template <class Fn>
void ForEachObject(Fn&& fn) {
    auto& state = RuntimeState::Get();
    for (Scene* scene : {state.activeScene.get(), state.persistentScene.get()}) {
        // A snapshot of references, since fn may create or destroy objects: those destroyed
        // meanwhile are skipped, and those added to this scene meanwhile aren't visited.
        std::vector<Ref<GameObject>> objects;
        for (auto& o : scene->objects()) objects.emplace_back(o.get());
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) fn(*o);
    }
}
}  // namespace

void Runtime::SendApplicationPause(bool paused) {
    ForEachObject([&](GameObject& o) { o.BroadcastApplicationPause(paused); });
}
void Runtime::SendApplicationFocus(bool focused) {
    ForEachObject([&](GameObject& o) { o.BroadcastApplicationFocus(focused); });
}
void Runtime::Quit() {
    ForEachObject([](GameObject& o) { o.BroadcastApplicationQuit(); });
    // Set after the broadcast, so during a first Quit the OnApplicationQuit hooks still see
    // IsQuitting() as false.
    RuntimeState::Get().quitting = true;
}
bool Runtime::IsQuitting() { return RuntimeState::Get().quitting; }

void Runtime::Reset() {
    auto& state = RuntimeState::Get();
    state.pendingLoad.reset();
    // Destruction runs hooks that may still fill the lists below, so these are cleared afterwards.
    // quitting is also reset later, so after a Quit those hooks see it as true. sceneBuilders and
    // nextListenerId are kept.
    state.activeScene->DestroyAllNow();
    state.persistentScene->DestroyAllNow();
    state.activeScene = std::make_unique<Scene>("Untitled");
    state.persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
    state.routines.Clear();
    state.fixedUpdates.Clear();
    state.updates.Clear();
    state.lateUpdates.Clear();
    state.pendingStart.clear();
    state.destroyObjects.clear();
    state.destroyComponents.clear();
    state.inputPump = nullptr;
    state.physicsStepper = nullptr;
    state.layerChanged = nullptr;
    state.renderer = nullptr;
    state.sceneLoadedListeners.clear();
    state.quitting = false;
    Time::State() = TimeState{};
}

size_t Runtime::RunningRoutineCount() { return RuntimeState::Get().routines.RunningCount(); }

void Runtime::QueueDestroy(GameObject* object) {
    RuntimeState::Get().destroyObjects.push_back({object, object->LifeToken()});
}
void Runtime::QueueDestroy(Component* component) {
    RuntimeState::Get().destroyComponents.push_back({component, component->LifeToken()});
}

}  // namespace Engine
