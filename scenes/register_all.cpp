#include "scenes/scenes.h"

namespace Scenes {

void RegisterGameplayScene();

void RegisterAll() { RegisterGameplayScene(); }

}  // namespace Scenes
