#pragma once
// SceneInitializer<T>: the base of every scene's initializer. Its routine runs once, on the component's first frame,
// after every creation hook of the scene has run; it reports progress 0..1 and fires OnInitialized when done.
#include "engine/core/routine.h"
#include "foundation/event.h"
#include "foundation/singleton_behaviour.h"

namespace Brimlark {

/// Initialises the preferences store for a scene that is coming up (safe to call more than once).
void InitScenePreferences();

template <class T>
class SceneInitializer : public SingletonBehaviour<T> {
public:
    /// Initialisation progress, 0 to 1.
    Event<float> OnInitProgress;
    /// Fired once with the initializer when initialisation is complete.
    Event<T*> OnInitialized;
    /// Count of progress notifications so far, in steps of 0.25.
    float initCount = 0;

    bool Destroyable() const override { return true; }

    /// The singleton registration, then the preferences store is initialised.
    void Awake() override {
        if (!this->SingletonAwake()) return;
        InitScenePreferences();
    }
    void Start() override { this->StartCoroutine(InitRoutine()); }

    /// The scene's initialisation: a routine that waits across frames.
    virtual Engine::Routine InitRoutine() = 0;

    /// Adds 0.25 to initCount and reports 1 - 1 / (initCount + 1): 0.2, 0.333, 0.4286, 0.5, ... never 1.
    void NotifyInfiniteInitProgress() {
        initCount += 0.25f;
        OnInitProgress.Invoke(1.0f - 1.0f / (initCount + 1.0f));
    }
};

}  // namespace Brimlark
