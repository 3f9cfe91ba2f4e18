/*
 * Keeps at most one spawned provider, replacing it at creation and on each index event. The old
 * object is let go before anything that can fail, so a failed spawn leaves no provider instead of
 * the previous one.
 */
#include "input/input_ui_spawner.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "input/input_controller.h"

namespace InputWrapper {

void InputUISpawner::Awake() {
    InputController* controller = InputController::Instance();
    if (!controller) return;
    _indexChanged = controller->OnDirectionProviderIndexChanged.AddListener(
        [this](int index) { OnDirectionProviderChanged(index); });
    // The event reports only later changes, so the index already stored is applied once here.
    OnDirectionProviderChanged(controller->DirectionProviderIndex());
}

void InputUISpawner::OnDestroy() { _indexChanged.Disconnect(); }

void InputUISpawner::OnDirectionProviderChanged(int index) {
    if (Engine::GameObject* old = _spawned.Get()) Engine::GameObject::Destroy(old);
    _spawned.Reset();
    directionProvider.Reset();
    InputController* controller = InputController::Instance();
    if (!controller) return;
    const std::string& path = controller->GetDirectionProviderPrefab(index);
    if (path.empty()) return;
    if (!Engine::Templates::Exists(path)) {
        Engine::Log::Warning(Engine::Str("InputUISpawner: there is no template '", path, "'; no provider spawned."));
        return;
    }
    Engine::GameObject* instance = Engine::Templates::Instantiate(path, &transform());
    if (!instance) return;
    // Recorded before the provider is looked up, so even an instance that holds none is destroyed
    // at the next change.
    _spawned = Engine::Ref<Engine::GameObject>(instance);
    directionProvider =
        Engine::Ref<InputDirectionProvider>(instance->GetComponentInChildren<InputDirectionProvider>(true));
    if (!directionProvider)
        Engine::Log::Warning(Engine::Str("InputUISpawner: template '", path, "' holds no direction provider."));
}

}  // namespace InputWrapper
