#pragma once
// The scenes of the game and the templates they use, registered by name with the engine.
#include <string>

namespace Scenes {

/// The gameplay scene: menu and arena.
inline const std::string kGameplayScene = "Gameplay";

/// Registers every scene and template of the game (call once at start-up and after Runtime::Reset in tests).
void RegisterAll();

}  // namespace Scenes
