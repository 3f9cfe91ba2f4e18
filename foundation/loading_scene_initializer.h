#pragma once
// LoadingSceneInitializer: the loading scene's initializer. On the scene's first frame it waits 3 seconds (the
// loading panel's bar fills in step), then asks the scene loader for the default scene.
#include <string>

#include "engine/core/routine.h"
#include "foundation/scene_initializer.h"

namespace Scenes {

class LoadingSceneInitializer : public Brimlark::SceneInitializer<LoadingSceneInitializer> {
public:
    /// Seconds of scaled game time the loading scene shows before the default scene is asked for.
    static constexpr float kWaitSeconds = 3;

    /// The scene to load after start-up (set in the scene; the gameplay scene).
    std::string defaultScene;

    /// Waits kWaitSeconds, calls ScenesController::GoTo(defaultScene), then fires OnInitialized with itself.
    Engine::Routine InitRoutine() override;
};

}  // namespace Scenes
