#include "scenes/loading_scene.h"
#include "scenes/scenes.h"

namespace Scenes {

void RegisterGameplayScene();

void RegisterAll() {
    RegisterLoadingScene();
    RegisterGameplayScene();
}

}  // namespace Scenes
