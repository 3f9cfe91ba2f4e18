#pragma once
// ScenesController: the scene loader. It loads a scene by name over several frames and reports one progress value
// from 0 to 1: the engine's loading fills it to 0.9, the new scene's initialisation (its GameplayController) from 0.9
// to 1. A load counts as in progress from GoTo until that initializer reports it is done; requests in between are
// dropped. It survives every scene load and saves the profile when a scene is up and when the application is paused,
// loses focus or quits.
//
// Start-up: the program calls FinishLoadsWith<Gameplay::GameplayController>() once (the scenes layer does it when it
// registers the loading scene), so that the loader hears of every new gameplay initializer.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "foundation/event.h"
#include "foundation/singleton_behaviour.h"

namespace Scenes {

class ScenesController : public Brimlark::SingletonBehaviour<ScenesController> {
public:
    /// The share of the progress bar given to the engine's scene loading.
    static constexpr float SceneLoadingProgressMax = 0.9f;

    /// Overall progress of the load, 0..1: 0 at the start, the engine's progress x 0.9 while it loads, then 0.9 + 0.1 x
    /// the initializer's progress, then exactly 1.
    Brimlark::Event<float> OnLoadingProgress;
    /// A load began; the argument is the scene name asked for.
    Brimlark::Event<std::string> OnLoadingStart;
    /// The new scene finished initialising; the argument is the name of the scene that holds its initializer.
    Brimlark::Event<std::string> OnLoadingFinish;

    /// Loads `sceneName` (a registered scene), replacing the open one. Ignored while a load is in progress (nothing is
    /// queued). A name no scene is registered under is logged as an error and leaves the loader idle.
    void GoTo(const std::string& sceneName);
    /// GoTo with the name of the currently active scene: a new match on a fresh gameplay scene.
    void Restart();
    /// True from GoTo until the new scene's initializer reports that it is initialised.
    bool IsLoading() const { return loadRoutine.has_value(); }

    /// Names the initializer class whose instances end a load (the gameplay scene's GameplayController, a
    /// SceneInitializer<T>): from now on every new instance of it reports its progress and its end to the loader. Holds
    /// for the rest of the run, also for loaders created later; a live loader starts listening at once.
    template <class TInitializer>
    static void FinishLoadsWith();

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    using InitializerWatch = std::function<Brimlark::Connection(ScenesController&)>;
    /// The watch FinishLoadsWith set: a slot of the game state, so a new run has none until start-up sets it.
    struct WatchSlot {
        InitializerWatch watch;
        bool IsFresh() const { return !watch; }
    };
    static InitializerWatch& Watch() { return Brimlark::GameSlot<WatchSlot>().watch; }
    void StartWatching();

    Engine::Routine LoadRoutine(std::string levelSceneName);
    template <class TInitializer>
    void OnSceneInitializerInstanced(TInitializer* instance);
    void OnSceneInitProgress(float p);
    void OnSceneInitialized(const Engine::GameObject& initializerObject);
    void SaveIfProfileLoaded();

    /// The load in progress; none when idle. It stays set after the engine's part ends, until the initializer is done.
    std::optional<Engine::RoutineHandle> loadRoutine;
    Brimlark::ScopedConnection _startLog, _finishLog, _watchConnection, _initProgress, _initialized;
};

template <class TInitializer>
void ScenesController::FinishLoadsWith() {
    Watch() = [](ScenesController& self) {
        return Brimlark::SingletonBehaviour<TInitializer>::OnInstanceChanged().AddListener(
            [&self](TInitializer* instance) { self.OnSceneInitializerInstanced(instance); });
    };
    if (IsInstanced()) Instance()->StartWatching();
}

template <class TInitializer>
void ScenesController::OnSceneInitializerInstanced(TInitializer* instance) {
    if (!instance) return;
    _initProgress = instance->OnInitProgress.AddListener([this](float p) { OnSceneInitProgress(p); });
    _initialized = instance->OnInitialized.AddListener([this](TInitializer* initialized) {
        if (initialized) OnSceneInitialized(initialized->gameObject());
    });
}

}  // namespace Scenes
