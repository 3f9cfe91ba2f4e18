/*
 * Carries a scene change from request to finished initialisation, turning two separate progress
 * sources into one bar. GoTo marks the load as busy and starts LoadRoutine, which covers the
 * engine's share; the initializer's events then drive the rest through OnSceneInitProgress and
 * OnSceneInitialized, which clears the mark.
 */
#include "foundation/scenes_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/profile_saver.h"
#include "foundation/save_prefs.h"

namespace Scenes {

void ScenesController::Awake() {
    if (!SingletonAwake()) return;
    _startLog = OnLoadingStart.AddListener(
        [](const std::string& scene) { Engine::Log::Info(Engine::Str("Loading '", scene, "' Start")); });
    _finishLog = OnLoadingFinish.AddListener(
        [](const std::string& scene) { Engine::Log::Info(Engine::Str("Loading '", scene, "' Finish")); });
    StartWatching();
    Brimlark::SavePrefs::Init();
}

// Does nothing while no watch is set. FinishLoadsWith calls this again on a live loader, so it may
// come before or after Awake.
void ScenesController::StartWatching() {
    if (Watch()) _watchConnection = Watch()(*this);
}

void ScenesController::GoTo(const std::string& sceneName) {
    if (IsLoading()) return;
    if (!Engine::SceneManager::IsRegistered(sceneName)) {
        // Starting it would leave the loader waiting for an initializer that never comes, and drop every later load.
        Engine::Log::Error(Engine::Str("Scene '", sceneName, "' is not registered; the load is skipped."));
        return;
    }
    if (!gameObject().activeInHierarchy()) {
        Engine::Log::Error(Engine::Str("ScenesController is inactive; the load of '", sceneName, "' is skipped."));
        return;
    }
    // Marked as loading before the routine runs its first part, so a listener of OnLoadingStart cannot start another.
    loadRoutine.emplace();
    const Engine::RoutineHandle handle = StartCoroutine(LoadRoutine(sceneName));
    // A listener may already have ended the load inside StartCoroutine; storing the handle then
    // would write to an empty optional.
    if (loadRoutine) *loadRoutine = handle;
}

void ScenesController::Restart() { GoTo(Engine::SceneManager::ActiveScene().name()); }

// The name is taken by value because the coroutine outlives the caller's string; a reference could
// dangle after the first wait.
Engine::Routine ScenesController::LoadRoutine(std::string levelSceneName) {
    OnLoadingStart.Invoke(levelSceneName);
    OnLoadingProgress.Invoke(0);
    const std::shared_ptr<Engine::AsyncOperation> operation = Engine::SceneManager::LoadSceneAsync(levelSceneName);
    if (!operation) co_return;
    while (!operation->isDone) {
        OnLoadingProgress.Invoke(operation->progress * SceneLoadingProgressMax);
        co_await Engine::Wait::NextFrame();
    }
    // The load stays in progress until the new scene's initializer is done (OnSceneInitialized).
}

void ScenesController::OnSceneInitProgress(float p) {
    // With p = 0.5 the bar shows 0.9 + 0.1 * 0.5 = 0.95.
    OnLoadingProgress.Invoke(SceneLoadingProgressMax + (1 - SceneLoadingProgressMax) * p);
}

void ScenesController::OnSceneInitialized(const Engine::GameObject& initializerObject) {
    // Disconnected first, so a late progress report cannot pull the bar back below 1.
    _initProgress.Disconnect();
    Brimlark::ProfileSaver::SaveLocalProfile();
    OnLoadingProgress.Invoke(1);
    OnLoadingFinish.Invoke(initializerObject.scene() ? initializerObject.scene()->name() : std::string());
    // Cleared last: a GoTo made by an OnLoadingFinish listener still counts as during the load and
    // is dropped.
    loadRoutine.reset();
}

void ScenesController::SaveIfProfileLoaded() {
    // Pause, focus loss or quit can arrive before a profile is loaded; nothing is saved then.
    if (Brimlark::ProfileSaver::IsProfileLoaded()) Brimlark::ProfileSaver::SaveLocalProfile();
}

void ScenesController::OnApplicationPause(bool paused) {
    if (paused) SaveIfProfileLoaded();
}

void ScenesController::OnApplicationFocus(bool focused) {
    if (!focused) SaveIfProfileLoaded();
}

void ScenesController::OnApplicationQuit() {
    SingletonBehaviour::OnApplicationQuit();
    SaveIfProfileLoaded();
}

}  // namespace Scenes
