// The gameplay scene: the match controllers and the city map. The controllers that are not placed here are created by
// their first lookup during initialisation.
#include <exception>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "match/city_builder.h"
#include "match/city_map.h"
#include "match/crowd_controller.h"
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
    try {
        Gameplay::BuildCity(DefaultMap());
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
