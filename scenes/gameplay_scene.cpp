// The gameplay scene: the match controllers, the main camera, and the city map with its looks. The controllers that
// are not placed here are created by their first lookup during initialisation.
#include <exception>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "match/city_builder.h"
#include "match/city_map.h"
#include "match/city_view.h"
#include "match/crowd_controller.h"
#include "match/gameplay_camera.h"
#include "match/gameplay_controller.h"
#include "match/players_controller.h"
#include "scenes/scenes.h"

namespace Scenes {
namespace {

void BuildGameplayScene() {
    using Engine::GameObject;
    GameObject::Create("GameplayController")->AddComponent<Gameplay::GameplayController>();
    GameObject::Create("PlayersController")->AddComponent<Gameplay::PlayersController>();
    GameObject::Create("CrowdController")->AddComponent<Gameplay::CrowdController>();
    Gameplay::CreateGameplayCamera();
    try {
        const Gameplay::CityMap& map = DefaultMap();
        const Gameplay::CityObjects city = Gameplay::BuildCity(map);
        Gameplay::BuildCityView(map, city.buildings);
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

}  // namespace

const Gameplay::CityMap& DefaultMap() {
    static std::optional<Gameplay::CityMap> map;
    if (!map) map = Gameplay::CityMap::Load(Engine::Resources::PathOf(kDefaultMapPath));
    return *map;
}

void RegisterGameplayScene() { Engine::SceneManager::Register(kGameplayScene, BuildGameplayScene); }

}  // namespace Scenes
