// The gameplay scene: the match controllers and the map. The controllers that are not placed here are created by
// their first lookup during initialisation.
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "match/gameplay_controller.h"
#include "match/map_info.h"
#include "match/players_controller.h"
#include "scenes/scenes.h"

namespace Scenes {
namespace {

void BuildGameplayScene() {
    using Engine::GameObject;
    GameObject::Create("GameplayController")->AddComponent<Gameplay::GameplayController>();
    GameObject::Create("PlayersController")->AddComponent<Gameplay::PlayersController>();
}

}  // namespace

void RegisterGameplayScene() { Engine::SceneManager::Register(kGameplayScene, BuildGameplayScene); }

}  // namespace Scenes
