#pragma once
// The scenes of the game and the templates they use, registered by name with the engine.
#include <cstdint>
#include <optional>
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

/// Installs the game's own advertisement provider with the settings of config/ads.json (on unless the file switches
/// it off). Returns the one-line error of a file or value that cannot be used (nothing is installed then), else "".
std::string InstallBuiltInAds();

/// Chooses the city the gameplay scene builds from now on: the generator's city of `seed`, or without one the
/// committed default map. Call before the scene loads; the default is the committed map.
void ChooseCity(std::optional<uint64_t> seed);

/// The chosen city, made on first use and kept for the run. A missing or broken map file, or a generated city that
/// cannot be played, throws std::runtime_error naming the file or seed and what is wrong (and is tried again on the
/// next call).
const Gameplay::CityMap& CurrentCity();

}  // namespace Scenes
