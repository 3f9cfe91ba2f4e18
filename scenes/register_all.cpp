#include "match/bonus_ability_recharge.h"
#include "match/fx_controller.h"
#include "match/unit_view.h"
#include "scenes/loading_scene.h"
#include "scenes/scenes.h"

namespace Scenes {

void RegisterGameplayScene();

void RegisterAll() {
    RegisterLoadingScene();
    RegisterGameplayScene();
    Gameplay::Bonuses::RegisterBonusTemplates();
    Gameplay::Units::RegisterUnitViewTemplates();
    Gameplay::RegisterFXTemplates();
}

}  // namespace Scenes
