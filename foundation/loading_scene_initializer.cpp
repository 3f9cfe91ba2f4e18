/*
 * Waits, then asks the scene loader, if there is one, for defaultScene; OnInitialized fires in
 * both cases.
 */
#include "foundation/loading_scene_initializer.h"

#include "foundation/scenes_controller.h"

namespace Scenes {

Engine::Routine LoadingSceneInitializer::InitRoutine() {
    co_await Engine::Wait::Seconds(kWaitSeconds);
    if (ScenesController* loader = ScenesController::Instance()) loader->GoTo(defaultScene);
    OnInitialized.Invoke(this);
}

}  // namespace Scenes
