#include "engine/core/component.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime_internal.h"

namespace Engine {

Component::~Component() = default;

void Component::Attach(GameObject* owner, uint8_t hooks) {
    _gameObject = owner;
    _hooks = hooks;
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    RefreshEnabledState();
}

void Component::RunAwakeIfNeeded() {
    if (_awoken || _destroyed || !_gameObject->activeInHierarchy()) return;
    _awoken = true;
    Awake();
}

void Component::RefreshEnabledState() {
    const bool want = isActiveAndEnabled() && _awoken;
    if (want == _enabledState) return;
    _enabledState = want;
    if (want) {
        Runtime::RegisterHooks(*this);
        if (!_started) Runtime::RequestStart(*this);
        OnEnable();
    } else {
        Runtime::UnregisterHooks(*this);
        OnDisable();
    }
}

void Component::RunDestroy() {
    if (_destroyed) return;
    if (_enabledState) {
        _enabledState = false;
        Runtime::UnregisterHooks(*this);
        OnDisable();
    }
    StopAllCoroutines();
    _destroyed = true;
    if (_awoken) OnDestroy();
    StopAllCoroutines();  // OnDestroy may not start routines that outlive the component
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!_gameObject || !_gameObject->activeInHierarchy() || _destroyed) {
        Log::Error(Str("Routine couldn't be started because the object '", _gameObject ? _gameObject->name() : "",
                       "' is inactive."));
        return {};
    }
    return RuntimeState::Get().routines.Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (RoutineTask* task = handle.Task(); task && task->owner == this) RuntimeState::Get().routines.Stop(task);
}

void Component::StopAllCoroutines() {
    // Stop works on a copy: finishing a routine removes it from the list. A component runs a few routines at most, so
    // the copy is kept on the stack (an object deactivated in a steady frame asks the heap for nothing).
    constexpr size_t kOnStack = 16;
    const size_t count = _routines.size();
    if (count == 0) return;
    if (count > kOnStack) {
        const std::vector<RoutineHandle> routines = _routines;
        for (const RoutineHandle& handle : routines) StopCoroutine(handle);
        return;
    }
    std::array<RoutineHandle, kOnStack> routines;
    std::copy(_routines.begin(), _routines.end(), routines.begin());
    for (size_t i = 0; i < count; ++i) StopCoroutine(routines[i]);
}

}  // namespace Engine
