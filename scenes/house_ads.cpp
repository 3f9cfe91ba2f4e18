#include "scenes/house_ads.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/game_state.h"
#include "scenes/loading_scene.h"
#include "scenes/scenes.h"
#include "services/cross_prom_options.h"
#include "services/house_ad_loader.h"
#include "services/house_ad_settings.h"
#include "ui/cross_prom_controller.h"
#include "ui/store_page.h"

namespace Scenes {
namespace {

/// The promoted games the house ads' objects share: a slot of the game state, so a new run starts with none.
struct PromotedGames {
    std::unique_ptr<Services::CrossPromOptions> options;
    bool operator==(const PromotedGames&) const = default;
};

}  // namespace

void AddHouseAds() {
    const Services::HouseAdSettings settings = Services::HouseAdSettings::FromConfig();
    if (settings.databaseAddress.empty()) {
        Engine::Log::Info(std::string("house ads are off: no databaseAddress in config/") +
                          Services::HouseAdSettings::kFileName);
        return;
    }
    // The promoted games live as long as the run, like the objects that use them (both survive loads).
    std::unique_ptr<Services::CrossPromOptions>& held = Brimlark::GameSlot<PromotedGames>().options;
    if (!held) held = std::make_unique<Services::CrossPromOptions>();
    Services::CrossPromOptions* const options = held.get();
    options->m_PromoGamesList.clear();

    UI::CrossPromController* controller = UI::CrossPromController::Instance();
    if (!controller) return;
    controller->m_OptionsAsset = options;
    controller->settings = settings;
    // The menu that opens the panel lives in the gameplay scene, so that scene's load shows it; the loading scene
    // (where no menu is) hides it.
    controller->hiddenInScene = kLoadingScene;
    std::string error;
    if (const auto store =
            UI::StorePage::ReadSettings(Engine::Resources::ConfigDir() / UI::StorePage::kFileName, error))
        controller->ownPackageId = store->packageId;

    auto* loader = Engine::GameObject::Create("HouseAdLoader")->AddComponent<Services::HouseAdLoader>();
    loader->m_option = options;
    loader->settings = settings;
    loader->onBuilt = [loader = Engine::Ref<Services::HouseAdLoader>(loader)] {
        UI::CrossPromController* panel = UI::CrossPromController::Instance();
        if (!panel) return;
        panel->networkAvailable = loader.Get() && loader.Get()->DatabaseRead();
        panel->Init();
        panel->CheckForUpdates();
    };
}

}  // namespace Scenes
