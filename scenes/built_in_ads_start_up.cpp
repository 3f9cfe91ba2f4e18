// The start-up step that puts the game's own advertisement provider in place.
#include <stdexcept>

#include "scenes/scenes.h"
#include "services/ad_mediation.h"
#include "services/built_in_ads_settings.h"
#include "ui/built_in_ad_mediation.h"

namespace Scenes {

std::string InstallBuiltInAds() {
    Services::BuiltInAdsSettings settings;
    try {
        settings = Services::BuiltInAdsSettings::ReadConfig();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    if (settings.enabled)
        Services::AdMediation::Install(UI::MakeBuiltInAdMediation(settings));
    else
        Services::AdMediation::Install(nullptr);
    return {};
}

}  // namespace Scenes
