/*
 * Runs all the registrations of scenes, screens and templates in one pass, after the physics
 * layers are configured.
 */
#include "match/bonus_ability_recharge.h"
#include "match/fx_controller.h"
#include "match/project_layers.h"
#include "match/unit_view.h"
#include "scenes/loading_scene.h"
#include "scenes/scenes.h"
#include "ui/hud_screens.h"
#include "ui/menu_screens.h"
#include "ui/screen_classes.h"
#include "ui/screen_files.h"
#include "ui/skins_screen.h"

namespace Scenes {

// Declared here because scenes/scenes.h does not offer them; the signatures must match the
// definitions in the scene and template sources, or linking fails.
void RegisterGameplayScene();
void RegisterUnitTemplates();

void RegisterAll() {
    Gameplay::ProjectLayers::Configure();
    UI::RegisterHUDScreens();
    UI::ScreenClasses::Register<UI::Screens::SkinsScreen>();
    UI::RegisterMenuScreens();
    // Besides naming the scene, this installs the profile saver and ties the end of loads to
    // GameplayController.
    RegisterLoadingScene();
    RegisterGameplayScene();
    Gameplay::Bonuses::RegisterBonusTemplates();
    Gameplay::Units::RegisterUnitViewTemplates();
    RegisterUnitTemplates();
    Gameplay::RegisterFXTemplates();
    // After the screen classes: each screen file names the class it builds.
    UI::RegisterScreenTemplates();
}

}  // namespace Scenes
