// The loading scene and the loader's connections to the gameplay scene and the local profile.
#include "scenes/loading_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "foundation/loading_scene_initializer.h"
#include "foundation/profile_saver.h"
#include "foundation/scenes_controller.h"
#include "foundation/timed_updates.h"
#include "match/display_initializer.h"
#include "match/fixed_delta_time_tuner.h"
#include "match/gameplay_controller.h"
#include "profile/user.h"
#include "profile/user_statistics.h"
#include "profile/users.h"
#include "scenes/house_ads.h"
#include "scenes/scenes.h"
#include "services/ad_manager.h"
#include "services/my_script.h"
#include "services/policy_checker.h"
#include "ui/loading.h"
#include "ui/loading_panel.h"

namespace Scenes {
namespace {

using Engine::GameObject;

void BuildLoadingScene() {
    // The loader first: the overlay looks it up when it is created.
    GameObject::Create("ScenesController")->AddComponent<ScenesController>();
    GameObject::Create("Loading")->AddComponent<UI::Loading>();
    GameObject::Create("FixedDeltaTimeTunner")->AddComponent<Utils::FixedDeltaTimeTunner>();

    // Fields are set before the object is activated, so the display is set up with them.
    GameObject* display = GameObject::Create("DisplayInitializer");
    display->SetActive(false);
    auto* initializer = display->AddComponent<Utils::DisplayInitializer>();
    initializer->sleepMode = Utils::DisplayInitializer::SleepMode::NeverSleep;
    initializer->frameRate = Utils::DisplayInitializer::FrameRate::FPS_60;
    display->SetActive(true);

    // The advertisements' manager survives every load from here on (a copy made by a later load removes itself).
    GameObject::Create("AdManager")->AddComponent<Services::AdManager>();
    // It starts the analytics service the ad events go to (once per run, like the manager).
    GameObject::Create("MyScript")->AddComponent<Services::MyScript>();
    GameObject::Create("TimedUpdates")->AddComponent<Brimlark::TimedUpdates>();
    // The consent answer is read (or asked for) at the start: until it is 1, analytics keeps nothing.
    GameObject::Create("PolicyChecker")->AddComponent<Services::PolicyChecker>();
    // The panel makes its own look in the canvas, its tip included (ui/loading_look.h).
    GameObject::Create("LoadingPanel")->AddComponent<GameUI::LoadingPanel>();

    AddHouseAds();

    GameObject::Create("LoadingSceneInitializer")->AddComponent<LoadingSceneInitializer>()->defaultScene =
        kGameplayScene;
}

void ConnectSceneLoader() {
    ScenesController::FinishLoadsWith<Gameplay::GameplayController>();
    Brimlark::ProfileSaver::Install(
        [] {
            if (Data::Users* users = Data::Users::Instance(); users && users->Local())
                users->Local()->Statistics().Save();
        },
        [] { return Data::Users::IsInstanced(); });
}

}  // namespace

void RegisterLoadingScene() {
    ConnectSceneLoader();
    Engine::SceneManager::Register(kLoadingScene, BuildLoadingScene);
}

}  // namespace Scenes
