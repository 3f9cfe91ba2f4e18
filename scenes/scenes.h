#pragma once
// The scenes of the game and the templates they use, registered by name with the engine.
#include <string>

namespace Gameplay {
struct CityMap;
}

namespace Scenes {

/// The gameplay scene: menu and arena.
inline const std::string kGameplayScene = "Gameplay";

/// The city map the gameplay scene builds, under resources/.
inline const std::string kDefaultMapPath = "maps/default.json";

/// Configures the game's physics layers and registers every scene and template of the game (call at start-up and
/// after Engine::EngineContext::Reset in tests).
void RegisterAll();

/// The default city map, read on first use and kept for the run. A missing or broken file throws
/// std::runtime_error naming the file and what is wrong (and is read again on the next call).
const Gameplay::CityMap& DefaultMap();

}  // namespace Scenes
