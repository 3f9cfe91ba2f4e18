// The gameplay scene: the match controllers, the main camera, and the city map with its looks. The controllers that
// are not placed here are created by their first lookup during initialisation.
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "match/city_builder.h"
#include "match/city_generator.h"
#include "match/city_map.h"
#include "match/city_view.h"
#include "match/crowd_controller.h"
#include "match/gameplay_camera.h"
#include "match/gameplay_controller.h"
#include "match/players_controller.h"
#include "match/sight_zone.h"
#include "scenes/scenes.h"
#include "ui/hud_controller.h"
#include "ui/review_script.h"
#include "ui/screen_controller.h"

namespace Scenes {
namespace {

using Engine::GameObject;

/// The interface's screen controller, made once for the run (it survives loads). The HUD opens the first screen when
/// the match is ready, so the controller opens none itself. On the desktop, back (Escape) from the menu quits.
void MakeScreenController() {
    if (UI::ScreenController::GetInstance()) return;
    GameObject* object = GameObject::Create("ScreenController");
    object->SetActive(false);
    auto* controller = object->AddComponent<UI::ScreenController>();
    controller->FirstScreen.clear();
    controller->ExitFromAppAtBackPressed = true;
    object->SetActive(true);
}

void BuildGameplayScene() {
    auto* gameplay = GameObject::Create("GameplayController")->AddComponent<Gameplay::GameplayController>();
    gameplay->initHUD = [](Gameplay::GameplayController& controller) {
        if (UI::HUDController* hud = UI::HUDController::Instance()) hud->Init(controller);
    };
    MakeScreenController();
    // Each load of the scene is one start of its menu for the rating prompt's count.
    GameObject::Create("reviewScript")->AddComponent<UI::reviewScript>();
    GameObject::Create("PlayersController")->AddComponent<Gameplay::PlayersController>();
    GameObject::Create("CrowdController")->AddComponent<Gameplay::CrowdController>();
    Gameplay::CreateGameplayCamera();
    Gameplay::CreateSightZone();
    try {
        const Gameplay::CityMap& map = CurrentCity();
        const Gameplay::CityObjects city = Gameplay::BuildCity(map);
        Gameplay::BuildCityView(map, city.buildings, Gameplay::GenerateSurroundings(map));
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

}  // namespace

namespace {

std::optional<uint64_t> citySeed;
std::optional<Gameplay::CityMap> city;

}  // namespace

void ChooseCity(std::optional<uint64_t> seed) {
    if (seed != citySeed) city.reset();
    citySeed = seed;
}

const Gameplay::CityMap& CurrentCity() {
    if (city) return *city;
    if (!citySeed) {
        city = Gameplay::CityMap::Load(Engine::Resources::PathOf(kDefaultMapPath));
        return *city;
    }
    Gameplay::CityOptions options;
    options.seed = *citySeed;
    // Through the loader's checks as well, as a committed map would go.
    const std::string source = "the city of seed " + std::to_string(*citySeed);
    Gameplay::CityMap generated = Gameplay::CityMap::FromJson(Gameplay::GenerateCity(options).ToJson(), source);
    if (const std::string problem = Gameplay::FindPlayProblem(generated); !problem.empty())
        throw std::runtime_error(source + " cannot be played: " + problem);
    city = std::move(generated);
    return *city;
}

void RegisterGameplayScene() { Engine::SceneManager::Register(kGameplayScene, BuildGameplayScene); }

}  // namespace Scenes
