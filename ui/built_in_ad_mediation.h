#pragma once
// The game's own advertisement provider: it promotes the game's skins with a banner strip (ui/ad_banner_strip.h) and
// full-screen cards (ui/ad_card.h) drawn in the game's canvas. Its fill rate, load time and failures come from
// config/ads.json (services/built_in_ads_settings.h), so that every "not ready" and error path of the game can be
// tried; by default every kind is always ready. Only one card is up at a time: while one is, no interstitial or
// video is ready. Its fill draws and its choice of skin come from a generator of its own, so the seeded game never
// sees them.
//
//   Services::AdMediation::Install(UI::MakeBuiltInAdMediation(Services::BuiltInAdsSettings::ReadConfig()));
#include <memory>

#include "services/ad_mediation.h"
#include "services/built_in_ads_settings.h"

namespace UI {

class AdCard;
class AdBannerStrip;

/// The provider; the card and the banner it shows are found with these while they are up.
std::unique_ptr<Services::AdMediation> MakeBuiltInAdMediation(const Services::BuiltInAdsSettings& settings);
/// The card on the screen, or nullptr.
AdCard* ShownAdCard();
/// The banner strip on the screen, or nullptr.
AdBannerStrip* ShownAdBanner();

}  // namespace UI
